/*
 * Blocks the calling thread until a picture is loaded: both load functions build a PictureRun, and
 * waitFor drives it with poll until it holds a result. The rest makes the Russian texts for
 * failures and the file dialog.
 */
#include "pictures/picture_loader.h"

#include <poll.h>

#include <QDir>
#include <cerrno>

#include "pictures/picture_run.h"

namespace vopralis {

PictureResult PictureFailure(const QString& path, const QString& reason) {
    // Both values go in with one arg call, so a "%2" inside the path stays as it is.
    return {{},
            QStringLiteral("Не удается загрузить рисунок %1: %2.")
                .arg(QDir::toNativeSeparators(path), reason),
            {},
            reason};
}

QString PictureDamagedReason() {
    return QStringLiteral("файл поврежден или имеет неверный формат");
}

namespace {

PictureResult waitFor(PictureRun& run) {
    while (!run.done()) {
        pollfd reader{run.readFd(), POLLIN, 0};
        // The time left is asked anew each round, so signals and partial answers do not extend the
        // limit.
        const int ready = poll(&reader, 1, run.remainingMs());
        if (ready > 0)
            run.readAvailable();
        else if (ready == 0 || errno != EINTR)
            run.checkTime();
    }
    return run.result();
}

}  // namespace

PictureResult LoadPicture(const QString& path, int maxSide, int timeoutMs) {
    PictureRun run(path, maxSide, timeoutMs);
    return waitFor(run);
}

PictureResult LoadPictureData(const QByteArray& data, PictureFormat format, const QString& name,
                              int maxSide, int timeoutMs) {
    PictureRun run(data, format, name, maxSide, timeoutMs);
    return waitFor(run);
}

QString PictureDialogFilter() {
    QStringList all;
    for (const QString& extension : PictureExtensions()) all << QStringLiteral("*.") + extension;
    return QStringLiteral("Все рисунки|") + all.join(u';') +
           QStringLiteral(
               "|Рисунки JPEG|*.jpg;*.jpeg|Точечные рисунки|*.bmp|Значки|*.ico|"
               "Расширенные метафайлы|*.emf|Метафайлы|*.wmf");
}

}  // namespace vopralis

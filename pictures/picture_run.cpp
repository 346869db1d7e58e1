#include "pictures/picture_run.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "pictures/picture_request.h"
#include "pictures/picture_server.h"

namespace vopralis {

namespace {

QString damaged() { return PictureDamagedReason(); }
QString tooLarge() { return QStringLiteral("рисунок слишком велик"); }

bool writeWhole(int fd, const QByteArray& data) {
    for (qsizetype at = 0; at < data.size();) {
        const ssize_t written = write(fd, data.constData() + at, size_t(data.size() - at));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        at += written;
    }
    return true;
}

int runTimeoutMs(int asked) {
    return asked > 0 ? std::min(asked, PictureTimeoutMs()) : PictureTimeoutMs();
}

}  // namespace

QString PictureTookTooLong(int timeoutMs) {
    QString seconds = QString::number(timeoutMs / 1000.0, 'g', 3);
    seconds.replace(u'.', u',');
    return QStringLiteral("рисунок читается слишком долго (больше %1 с)").arg(seconds);
}

PictureRun::PictureRun(const QString& path, int maxSide, int timeoutMs)
    : m_path(path), m_timeoutMs(runTimeoutMs(timeoutMs)) {
    m_clock.start();
    const std::optional<PictureFormat> format = PictureFormatOf(path);
    if (!format) {
        finish(PictureFailure(path, QStringLiteral("неизвестное расширение файла")));
        return;
    }
    m_format = *format;
    // Without blocking: a FIFO named like a picture would otherwise wait for a writer.
    const int fileFd = open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (fileFd < 0 || fstat(fileFd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool noAccess = fileFd < 0 && errno == EACCES;
        if (fileFd >= 0) close(fileFd);
        finish(PictureFailure(path, noAccess ? QStringLiteral("нет доступа к файлу")
                                             : QStringLiteral("файл не найден")));
        return;
    }
    if (info.st_size > MaxPictureFileBytes(m_format)) {
        close(fileFd);
        finish(PictureFailure(path, QStringLiteral("файл слишком велик")));
        return;
    }
    // The helper reads the file itself, which must block like any file would.
    fcntl(fileFd, F_SETFL, fcntl(fileFd, F_GETFL) & ~O_NONBLOCK);
    start(fileFd, maxSide);
    close(fileFd);
}

PictureRun::PictureRun(const QByteArray& data, PictureFormat format, const QString& name,
                       int maxSide, int timeoutMs)
    : m_path(name), m_format(format), m_timeoutMs(runTimeoutMs(timeoutMs)) {
    m_clock.start();
    if (data.size() > MaxPictureFileBytes(format)) {
        finish(PictureFailure(name, QStringLiteral("файл слишком велик")));
        return;
    }
    // A file of memory alone: the helper reads it as any picture file, and no name of it
    // lies in a folder.
    const int fileFd = memfd_create("picture", MFD_CLOEXEC);
    if (fileFd < 0 || !writeWhole(fileFd, data) || lseek(fileFd, 0, SEEK_SET) != 0) {
        if (fileFd >= 0) close(fileFd);
        finish(PictureFailure(name, QStringLiteral("недостаточно системных ресурсов")));
        return;
    }
    start(fileFd, maxSide);
    close(fileFd);
}

PictureRun::~PictureRun() {
    if (m_rasterFd >= 0) close(m_rasterFd);
}

void PictureRun::start(int fileFd, int maxSide) {
    // An idle helper may have ended since its last picture; a new one is asked once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        m_server = PictureServer::take();
        if (!m_server) break;
        if (m_server->ask(fileFd, m_format, maxSide, m_timeoutMs)) return;
        m_server.reset();
    }
    finish(PictureFailure(m_path, QStringLiteral("не найдена программа %1 для чтения рисунков")
                                      .arg(QStringLiteral("vopralis-picture"))));
}

int PictureRun::readFd() const { return m_server ? m_server->socketFd() : -1; }

int PictureRun::remainingMs() const {
    return int(std::max<qint64>(0, m_timeoutMs - m_clock.elapsed()));
}

void PictureRun::readAvailable() {
    while (!m_done) {
        const qsizetype at = m_header.size();
        m_header.resize(kPictureHeaderBytes);
        const ssize_t got = ReceiveAnswerPart(readFd(), m_header.data() + at,
                                              size_t(kPictureHeaderBytes - at), &m_rasterFd);
        m_header.resize(at + std::max<ssize_t>(got, 0));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && errno == EAGAIN) return;
        if (got <= 0) {
            endOfAnswer(got);
            return;
        }
        if (m_header.size() == kPictureHeaderBytes) finishFromHeader();
    }
}

void PictureRun::checkTime() {
    if (!m_done && remainingMs() == 0)
        finish(PictureFailure(m_path, PictureTookTooLong(m_timeoutMs)));
}

void PictureRun::endOfAnswer(ssize_t got) {
    // The helper ended before its answer was whole (its end of the socket closes only with
    // it): it crashed, or the processor time it was given ran out.
    const bool outOfTime = got == 0 && m_server->reapRanOutOfTime();
    finish(PictureFailure(m_path, outOfTime ? PictureTookTooLong(m_timeoutMs) : damaged()));
}

void PictureRun::finishFromHeader() {
    QSize raster;
    std::optional<PictureMessage> message =
        StartPictureMessage(m_header, kMaxRasterPixels, &raster);
    if (message && message->outcome == PictureOutcome::Decoded)
        message->image = MapAnsweredRaster(m_rasterFd, raster);
    if (m_rasterFd >= 0) close(m_rasterFd);
    m_rasterFd = -1;
    // A picture without its pixels is no sound answer, as is any other header.
    if (!message || (message->outcome == PictureOutcome::Decoded && message->image.isNull()))
        finish(PictureFailure(m_path, damaged()));
    else if (message->outcome == PictureOutcome::TooLarge)
        finish(PictureFailure(m_path, tooLarge()), true);
    else if (message->outcome != PictureOutcome::Decoded)
        finish(PictureFailure(m_path, damaged()), true);
    else
        finish({message->image, {}, message->fullSize}, true);
}

void PictureRun::finish(const PictureResult& result, bool helperSound) {
    m_result = result;
    m_done = true;
    // A helper that answered whole serves the next picture; any other is killed.
    if (helperSound && m_server)
        PictureServer::giveBack(std::move(m_server));
    else
        m_server.reset();
}

}  // namespace vopralis

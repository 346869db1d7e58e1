#include "document/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <optional>

#include "core/file_permissions.h"
#include "core/planted_links.h"
#include "core/system_reasons.h"

namespace vopralis {

namespace {

bool failed(const QString& fileName, const QString& reason, QString* error) {
    if (error) {
        *error = QStringLiteral("Не удалось сохранить файл «%1»: %2")
                     .arg(QDir::toNativeSeparators(fileName), reason);
    }
    return false;
}

// Why a write failed: the system's reason as a teacher can act on it where we have one, read
// at once after the failing call (Qt reports a write that failed in its buffer as unknown).
QString writeFailure(int error, const QFileDevice& file) {
    return WriteFailureReason(error).value_or(file.errorString());
}

// Why the temporary file beside the target could not be made: a folder closed for writing
// is named as such (the file itself may well be writable).
QString openFailure(const QString& fileName, int error, const QSaveFile& file) {
    const QString folder = QFileInfo(fileName).absolutePath();
    if (FolderRefusesWriting(folder))
        return QStringLiteral("в папку «%1» нельзя записывать")
            .arg(QDir::toNativeSeparators(folder));
    return writeFailure(error, file);
}

// The replacement takes over the old file's group, permissions and (for root) owner, so that
// a teacher who saves a colleague's test in a shared folder leaves it to the group as it was.
// Returns what could not be kept, in Russian; empty when everything was.
QString keepOwnership(QFileDevice& file, const QString& fileName, const FileOwnership& old) {
    const OwnershipHandOver kept = HandOverOwnership(file, old);
    QStringList lost;
    if (!kept.ownerKept) lost << QStringLiteral("владельца");
    if (!kept.modeKept) lost << QStringLiteral("права доступа");
    QString notice;
    if (!kept.groupKept) {
        notice = QStringLiteral(
                     "Файл «%1» сохранен, но его группа «%2» не сохранилась: теперь "
                     "он принадлежит группе «%3», и другие пользователи группы «%2» "
                     "могут потерять доступ к нему.")
                     .arg(QDir::toNativeSeparators(fileName), kept.oldGroupName, kept.newGroupName);
    }
    if (!lost.isEmpty()) {
        if (!notice.isEmpty()) notice += u' ';
        notice += QStringLiteral("У файла «%1» не сохранились %2 прежнего файла.")
                      .arg(QDir::toNativeSeparators(fileName), lost.join(QStringLiteral(" и ")));
    }
    return notice;
}

}  // namespace

bool SaveFileAtomically(const QString& fileName,
                        const std::function<bool(QIODevice&, QString*)>& writeContent,
                        QString* error, QString* notice) {
    if (notice) notice->clear();
    if (const std::optional<PlantedLink> link = PlantedLinkOnTheWay(fileName))
        return failed(fileName, PlantedLinkReason(*link), error);
    const std::optional<FileOwnership> old = OwnershipOf(fileName);
    QSaveFile file(fileName);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return failed(fileName, openFailure(fileName, errno, file), error);
    if (!writeContent(file, nullptr)) {
        const QString reason = writeFailure(errno, file);
        file.cancelWriting();
        return failed(fileName, reason, error);
    }
    errno = 0;
    const bool flushed = file.flush();
    const int flushError = errno;
    const QString lost = old && flushed ? keepOwnership(file, fileName, *old) : QString();
    errno = 0;
    if (!file.commit())
        return failed(fileName, writeFailure(flushed ? errno : flushError, file), error);
    if (notice) *notice = lost;
    return true;
}

}  // namespace vopralis

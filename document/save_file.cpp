#include "document/save_file.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <optional>

namespace vopralis {

namespace {

bool failed(const QString& fileName, const QString& reason, QString* error) {
    if (error) {
        *error = QStringLiteral("Не удалось сохранить файл «%1»: %2")
                     .arg(QDir::toNativeSeparators(fileName), reason);
    }
    return false;
}

// Why the temporary file beside the target could not be made: a folder closed for writing
// is named as such (the file itself may well be writable).
QString openFailure(const QString& fileName, const QSaveFile& file) {
    const QString folder = QFileInfo(fileName).absolutePath();
    if (access(QFile::encodeName(folder).constData(), W_OK) != 0 && errno == EACCES)
        return QStringLiteral("в папку «%1» нельзя записывать")
            .arg(QDir::toNativeSeparators(folder));
    return file.errorString();
}

// Reentrant: recovery copies are saved on a thread of their own.
QString groupName(gid_t gid) {
    group entry{};
    group* found = nullptr;
    char buffer[4096];
    if (getgrgid_r(gid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->gr_name);
    return QString::number(gid);
}

std::optional<struct stat> existingFile(const QString& fileName) {
    struct stat info {};
    if (stat(QFile::encodeName(fileName).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return info;
}

// The replacement takes over the old file's group, permissions and (for root) owner, so that
// a teacher who saves a colleague's test in a shared folder leaves it to the group as it was.
// Returns what could not be kept, in Russian; empty when everything was.
QString keepOwnership(int fd, const QString& fileName, const struct stat& old) {
    struct stat now {};
    if (fstat(fd, &now) != 0) return {};
    QStringList lost;
    if (geteuid() == 0 && now.st_uid != old.st_uid && fchown(fd, old.st_uid, -1) != 0)
        lost << QStringLiteral("владельца");
    bool groupKept = now.st_gid == old.st_gid || fchown(fd, -1, old.st_gid) == 0;
    // A change of group clears the set-group bit; the permissions go on last.
    const bool modeKept = fchmod(fd, old.st_mode & 07777) == 0;
    if (!modeKept) lost << QStringLiteral("права доступа");
    QString notice;
    if (!groupKept) {
        notice = QStringLiteral(
                     "Файл «%1» сохранен, но его группа «%2» не сохранилась: теперь "
                     "он принадлежит группе «%3», и другие пользователи группы «%2» "
                     "могут потерять доступ к нему.")
                     .arg(QDir::toNativeSeparators(fileName), groupName(old.st_gid),
                          groupName(now.st_gid));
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
    const std::optional<struct stat> old = existingFile(fileName);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return failed(fileName, openFailure(fileName, file), error);
    if (!writeContent(file, nullptr)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failed(fileName, reason, error);
    }
    const QString lost =
        old && file.flush() ? keepOwnership(file.handle(), fileName, *old) : QString();
    if (!file.commit()) return failed(fileName, file.errorString(), error);
    if (notice) *notice = lost;
    return true;
}

}  // namespace vopralis

#include "document/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>

#include "core/file_permissions.h"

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
    if (FolderRefusesWriting(folder))
        return QStringLiteral("в папку «%1» нельзя записывать")
            .arg(QDir::toNativeSeparators(folder));
    return file.errorString();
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
    const std::optional<FileOwnership> old = OwnershipOf(fileName);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return failed(fileName, openFailure(fileName, file), error);
    if (!writeContent(file, nullptr)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failed(fileName, reason, error);
    }
    const QString lost = old && file.flush() ? keepOwnership(file, fileName, *old) : QString();
    if (!file.commit()) return failed(fileName, file.errorString(), error);
    if (notice) *notice = lost;
    return true;
}

}  // namespace vopralis

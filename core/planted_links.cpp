#include "core/planted_links.h"

#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace vopralis {

namespace {

// As many links as the kernel follows on one path; a longer chain fails to open anyway.
constexpr int MaxLinksOnAPath = 40;

// Reentrant: recovery copies are saved on a thread of their own.
QString userName(uid_t uid) {
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

bool sharedAndSticky(const struct stat& folder) {
    return (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
}

QString joined(const QString& folder, const QString& name) {
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

}  // namespace

std::optional<PlantedLink> PlantedLinkOnTheWay(const QString& path) {
    // The path is walked as the kernel walks it, one name at a time, with every link's
    // target put in place of the link.
    QStringList rest = QFileInfo(path).absoluteFilePath().split(u'/', Qt::SkipEmptyParts);
    QString walked = QStringLiteral("/");
    int links = 0;
    while (!rest.isEmpty()) {
        const QString name = rest.takeFirst();
        if (name == u'.') continue;
        if (name == QLatin1String("..")) {
            walked = QFileInfo(walked).path();
            continue;
        }
        const QString next = joined(walked, name);
        const QByteArray nextBytes = QFile::encodeName(next);
        struct stat entry {};
        if (lstat(nextBytes.constData(), &entry) != 0) return std::nullopt;
        if (!S_ISLNK(entry.st_mode)) {
            walked = next;
            continue;
        }
        struct stat folder {};
        if (stat(QFile::encodeName(walked).constData(), &folder) == 0 && sharedAndSticky(folder) &&
            entry.st_uid != geteuid() && entry.st_uid != folder.st_uid)
            return PlantedLink{next, userName(entry.st_uid), walked};
        if (++links > MaxLinksOnAPath) return std::nullopt;
        QByteArray target(PATH_MAX, '\0');
        const ssize_t length = readlink(nextBytes.constData(), target.data(), target.size());
        if (length <= 0) return std::nullopt;
        const QString targetPath = QFile::decodeName(target.left(length));
        if (targetPath.startsWith(u'/')) walked = QStringLiteral("/");
        rest = targetPath.split(u'/', Qt::SkipEmptyParts) + rest;
    }
    return std::nullopt;
}

QString PlantedLinkReason(const PlantedLink& link) {
    return QStringLiteral(
               "«%1» — символьная ссылка пользователя «%2» в общей папке «%3»; через чужую "
               "ссылку программа не записывает, чтобы не заменить файл, который вы не "
               "выбирали. Выберите другое имя файла")
        .arg(QDir::toNativeSeparators(link.link), link.owner,
             QDir::toNativeSeparators(link.folder));
}

}  // namespace vopralis

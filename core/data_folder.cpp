/*
 * Picks the folder for the program's data and finds files in it. The program's own folder serves
 * if it is writable and not the installed one; otherwise a documents subfolder is made, with
 * samples on first use.
 */
#include "core/data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace vopralis {

namespace {

const QString kInstalledData = QStringLiteral(VOPRALIS_INSTALLED_DATA);

void copyMissingFiles(const QString& from, const QString& to) {
    const QFileInfoList files = QDir(from).entryInfoList(QDir::Files);
    // QFile::copy refuses a target that exists.
    for (const QFileInfo& file : files) QFile::copy(file.filePath(), to + u'/' + file.fileName());
}

}  // namespace

QString ProgramDataFolder() {
    const QString programDir = QCoreApplication::applicationDirPath();
    // The installed location is passed over even when it is writable, as for root.
    const bool installed = programDir == QLatin1String(VOPRALIS_INSTALLED_PROGRAMS);
    if (!installed && QFileInfo(programDir).isWritable()) return programDir + u'/';
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                           QStringLiteral("/Vopralis/");
    MakeDataFolder(folder, kInstalledData + QStringLiteral("/samples"));
    return folder;
}

// `folder` must end with a slash, since the subfolder names are appended directly.
bool MakeDataFolder(const QString& folder, const QString& samples) {
    // Asked before mkpath creates the folder; later it would always exist and no samples would be
    // copied. Samples deleted from an existing folder stay deleted.
    const bool isNew = !QFileInfo::exists(folder);
    bool made = true;
    for (const QString& sub : {QStringLiteral("Answer"), QStringLiteral("Picture")}) {
        // mkpath stands first so that a failure on Answer does not skip Picture.
        made = QDir().mkpath(folder + sub) && made;
        if (isNew) copyMissingFiles(samples + u'/' + sub, folder + sub);
    }
    return made;
}

QString ShippedFile(const QString& folder, const QString& name) {
    const QString inFolder = folder + name;
    if (QFileInfo::exists(inFolder)) return inFolder;
    const QString installed = kInstalledData + u'/' + name;
    // With neither file present, the result is the path in `folder`, which does not exist.
    return QFileInfo::exists(installed) ? installed : inFolder;
}

}  // namespace vopralis

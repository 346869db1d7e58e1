/*
 * Returns the path beside the program if the file exists there, else an unchecked path in the
 * build's folder when one is set, or in the installed one.
 */
#include "core/program_folder.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vopralis {

namespace {

// A local static is made on first use, so another file's static initializer can already set it.
QString& folderOfBuild() {
    static QString folder;
    return folder;
}

}  // namespace

void UseProgramFolderOfBuild(const QString& folder) { folderOfBuild() = folder; }

QString ProgramFolderFile(const QString& name) {
    const QString beside = QCoreApplication::applicationDirPath() + u'/' + name;
    if (QFileInfo::exists(beside)) return beside;
    if (!folderOfBuild().isEmpty()) return folderOfBuild() + u'/' + name;
    return QStringLiteral(VOPRALIS_INSTALLED_LIBRARIES) + u'/' + name;
}

}  // namespace vopralis

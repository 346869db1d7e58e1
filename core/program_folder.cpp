#include "core/program_folder.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vopralis {

namespace {

bool runsFromBuildTree() {
    const QString tree = QFileInfo(QStringLiteral(VOPRALIS_BUILD_TREE)).canonicalFilePath();
    const QString programDir = QCoreApplication::applicationDirPath();
    return !tree.isEmpty() && (programDir == tree || programDir.startsWith(tree + u'/'));
}

}  // namespace

QString ProgramFolderFile(const QString& name, const QString& built) {
    const QString beside = QCoreApplication::applicationDirPath() + u'/' + name;
    if (QFileInfo::exists(beside)) return beside;
    if (runsFromBuildTree()) return built;
    return QStringLiteral(VOPRALIS_INSTALLED_LIBRARIES) + u'/' + name;
}

}  // namespace vopralis

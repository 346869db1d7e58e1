#include "core/program_folder.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vopralis {

QString ProgramFolderFile(const QString& name, const QString& built) {
    const QString beside = QCoreApplication::applicationDirPath() + u'/' + name;
    return QFileInfo::exists(beside) ? beside : built;
}

}  // namespace vopralis

#include "editor/print_dialog_library.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace vopralis {

namespace {

QString libraryPath() {
    const QString beside =
        QCoreApplication::applicationDirPath() + u'/' + QLatin1String(PrintDialogLibraryName);
    if (QFileInfo::exists(beside)) return beside;
#ifdef VOPRALIS_PRINT_DIALOG_BUILT
    return QStringLiteral(VOPRALIS_PRINT_DIALOG_BUILT);
#else
    return beside;
#endif
}

}  // namespace

RunPrintDialog LoadPrintDialog(QString* error) {
    static QLibrary library;  // stays loaded for the rest of the run
    if (library.fileName().isEmpty()) library.setFileName(libraryPath());
    const auto entry = reinterpret_cast<RunPrintDialog>(library.resolve(RunPrintDialogSymbol));
    if (!entry && error) *error = library.errorString();
    return entry;
}

}  // namespace vopralis

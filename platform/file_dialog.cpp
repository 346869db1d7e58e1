/*
 * Keeps a file dialog's settings and passes them to Modal() as one request, taking the confirmed
 * path and filter back for the next use.
 */
#include "platform/file_dialog.h"

namespace vopralis {

FileDialog::FileDialog(FileDialogKind kind, QObject* parent) : QObject(parent), m_kind(kind) {}

QStringList FileDialog::qtFilters() const {
    const QStringList parts = m_filter.split(QLatin1Char('|'));
    QStringList filters;
    // "Text|*.txt;*.log" gives "Text (*.txt *.log)"; a last part without a partner is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i],
                                                 QString(parts[i + 1]).replace(u';', u' '));
    return filters;
}

bool FileDialog::Execute(QWidget* parent) {
    FileDialogRequest request;
    request.kind = m_kind;
    request.filters = qtFilters();
    request.filterIndex = m_filterIndex;
    request.defaultSuffix = m_defaultExt;
    request.directory = m_initialDir;
    request.fileName = m_fileName;
    const std::optional<FileDialogAnswer> answer = Modal().fileDialog(parent, request);
    // After a cancelled dialog the earlier file name and filter remain.
    if (!answer) return false;
    m_fileName = answer->path;
    m_filterIndex = answer->filterIndex;
    return true;
}

}  // namespace vopralis

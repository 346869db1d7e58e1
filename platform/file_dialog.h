#pragma once

#include <QObject>
#include <QString>

#include "platform/modal.h"

class QWidget;

namespace vopralis {

// A file dialog object of the main window. It keeps its settings between uses: the filter
// ("Description|*.ext|Description|*.ext"), the default extension, the initial folder and
// the file name and filter last confirmed in it.
class FileDialog : public QObject {
    Q_OBJECT
public:
    FileDialog(FileDialogKind kind, QObject* parent = nullptr);

    void setFilter(const QString& filter) { m_filter = filter; }
    void setDefaultExt(const QString& ext) { m_defaultExt = ext; }
    void setInitialDir(const QString& dir) { m_initialDir = dir; }
    void setFileName(const QString& name) { m_fileName = name; }
    void setFilterIndex(int index) { m_filterIndex = index; }  // 0-based
    QString fileName() const { return m_fileName; }
    int filterIndex() const { return m_filterIndex; }  // 0-based

    // The filter in Qt's form, one "Description (*.ext)" entry a pair.
    QStringList qtFilters() const;

    // Runs the dialog modally; true when the user confirmed a file, which is then fileName().
    bool Execute(QWidget* parent);

private:
    FileDialogKind m_kind;
    QString m_filter;
    QString m_defaultExt;
    QString m_initialDir;
    QString m_fileName;
    int m_filterIndex = 0;
};

}  // namespace vopralis

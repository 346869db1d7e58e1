#pragma once

#include <QDialog>
#include <QPrinter>

#include "print/print_options.h"

class QCheckBox;
class QLabel;
class QPrintPreviewWidget;
class QPushButton;
class QSpinBox;

namespace vopralis {

// The print preview of a test (Qt's preview widget) beside the options: the answer key, the
// number of shuffled variants and the seed that shuffles them. Every change shows the new
// pages at once. "Печать..." prints through the printer dialog, "Сохранить в PDF..." writes
// the same pages as a PDF file; both dialogs, and the error reports, go through Modal(), which
// the library's entry makes the program's driver (the dialog lives in a library of its own).
class PrintTestDialog : public QDialog {
    Q_OBJECT
public:
    // pdfFolder: where the PDF save dialog starts.
    PrintTestDialog(PrintSource source, QString pdfFolder, QWidget* parent = nullptr);

    PrintOptions options() const;
    int previewPageCount() const;

    void printOnPrinter();
    void saveAsPdf();

private:
    void paintPreview(QPrinter* printer);
    void showProblems(const QStringList& problems);

    PrintSource m_source;
    QString m_pdfFolder;
    QPrinter m_printer;
    QPrintPreviewWidget* m_preview = nullptr;
    QCheckBox* m_withKey = nullptr;
    QSpinBox* m_variants = nullptr;
    QSpinBox* m_seed = nullptr;
    QLabel* m_problems = nullptr;
};

}  // namespace vopralis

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

// The print preview of a test (Qt's preview widget, with zoom and the page shown of how many)
// beside the options: the key after the sheets, the number of shuffled variants and the
// number of their set, AskCount questions a sheet, the compact layout, two columns and the
// answer sheet. Every change shows the new pages at once. "Печать..." prints through the
// printer dialog, "Сохранить в PDF..." writes the same pages as a PDF file and "Сохранить ключ
// в PDF..." the key alone, "Экспорт в документ..." the sheets as ODT or DOCX; the dialogs, and the
// error reports, go through Modal(), which the library's entry makes the program's driver (the
// dialog lives in a library of its own).
class PrintTestDialog : public QDialog {
    Q_OBJECT
public:
    // pdfFolder: where the PDF save dialog starts.
    PrintTestDialog(PrintSource source, QString pdfFolder, QWidget* parent = nullptr);

    PrintOptions options() const;
    int previewPageCount() const;

    void printOnPrinter();
    void saveAsPdf();
    void saveKeyAsPdf();
    // "Экспорт в документ...": the same sheets as OpenDocument Text or DOCX.
    void exportDocument();

private:
    void paintPreview(QPrinter* printer);
    void showProblems(const QStringList& problems);
    void showPageNumber();
    bool savePdf(const QString& proposedName, const PrintOptions& options);

    PrintSource m_source;
    QString m_pdfFolder;
    QPrinter m_printer;
    QPrintPreviewWidget* m_preview = nullptr;
    QLabel* m_pageNumber = nullptr;
    QCheckBox* m_withKey = nullptr;
    QSpinBox* m_variants = nullptr;
    QSpinBox* m_seed = nullptr;
    QCheckBox* m_askCount = nullptr;
    QCheckBox* m_compact = nullptr;
    QCheckBox* m_twoColumns = nullptr;
    QCheckBox* m_answerSheet = nullptr;
    QLabel* m_problems = nullptr;
};

}  // namespace vopralis

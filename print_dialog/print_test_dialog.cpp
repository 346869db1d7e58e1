#include "print_dialog/print_test_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

#include "platform/messages.h"
#include "platform/modal.h"
#include "platform/widgets/keyboard_focus.h"
#include "print/pdf_output.h"
#include "print/sheet_pages.h"

namespace vopralis {

namespace {

template <typename T>
T* named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

}  // namespace

PrintTestDialog::PrintTestDialog(PrintSource source, QString pdfFolder, QWidget* parent)
    : QDialog(parent),
      m_source(std::move(source)),
      m_pdfFolder(std::move(pdfFolder)),
      m_printer(QPrinter::HighResolution) {
    setObjectName(QStringLiteral("PrintTestDialog"));
    setWindowTitle(QStringLiteral("Печать теста"));
    UseSheetPageLayout(m_printer);
    m_printer.setDocName(m_source.title);

    m_withKey = named(new QCheckBox(QStringLiteral("Ключ ответов")), "withKey");
    m_variants = named(new QSpinBox, "variants");
    m_variants->setRange(0, MaxVariants);
    m_variants->setSpecialValueText(QStringLiteral("нет"));
    m_seed = named(new QSpinBox, "seed");
    m_seed->setRange(0, std::numeric_limits<int>::max());
    m_seed->setValue(static_cast<int>(DefaultSeed));
    m_seed->setEnabled(false);
    m_problems = named(new QLabel, "problems");
    m_problems->setWordWrap(true);
    m_problems->setTextFormat(Qt::PlainText);

    auto* options = new QFormLayout;
    options->addRow(m_withKey);
    options->addRow(QStringLiteral("Варианты:"), m_variants);
    options->addRow(QStringLiteral("Число перемешивания:"), m_seed);

    auto* print = named(new QPushButton(QStringLiteral("Печать...")), "print");
    auto* pdf = named(new QPushButton(QStringLiteral("Сохранить в PDF...")), "savePdf");
    auto* close = named(new QPushButton(QStringLiteral("Закрыть")), "close");
    auto* side = new QVBoxLayout;
    side->addLayout(options);
    side->addWidget(m_problems);
    side->addStretch();
    side->addWidget(print);
    side->addWidget(pdf);
    side->addWidget(close);

    m_preview = named(new QPrintPreviewWidget(&m_printer), "preview");
    m_preview->setZoomMode(QPrintPreviewWidget::FitToWidth);
    // The pages are a graphics view inside Qt's preview, which takes the focus (the keys
    // scroll it): it is read out by the preview's name.
    const QString previewName = QStringLiteral("Просмотр страниц");
    m_preview->setAccessibleName(previewName);
    for (QGraphicsView* pages : m_preview->findChildren<QGraphicsView*>())
        pages->setAccessibleName(previewName);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_preview, 1);
    layout->addLayout(side);
    ShowKeyboardFocus(*this);
    resize(900, 640);
    // On a small screen (800 x 600) the dialog, frame and title bar included, stays within the
    // work area, so that its buttons can be reached.
    if (const QScreen* shownOn = parent ? parent->screen() : screen())
        resize(size().boundedTo(shownOn->availableGeometry().size() - QSize(40, 60)));

    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &PrintTestDialog::paintPreview);
    connect(m_withKey, &QCheckBox::toggled, m_preview, &QPrintPreviewWidget::updatePreview);
    connect(m_variants, &QSpinBox::valueChanged, this, [this](int variants) {
        m_seed->setEnabled(variants > 0);
        m_preview->updatePreview();
    });
    connect(m_seed, &QSpinBox::valueChanged, m_preview, &QPrintPreviewWidget::updatePreview);
    connect(print, &QPushButton::clicked, this,
            [this] { RunCommand(this, [this] { printOnPrinter(); }); });
    connect(pdf, &QPushButton::clicked, this,
            [this] { RunCommand(this, [this] { saveAsPdf(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The preview paints once it is shown; a dialog driven without showing it paints now.
    m_preview->updatePreview();
}

PrintOptions PrintTestDialog::options() const {
    return PrintOptions{m_withKey->isChecked(), m_variants->value(),
                        static_cast<std::uint64_t>(m_seed->value())};
}

int PrintTestDialog::previewPageCount() const { return m_preview->pageCount(); }

void PrintTestDialog::paintPreview(QPrinter* printer) {
    showProblems(PaintTest(*printer, m_source, options()).problems);
}

void PrintTestDialog::printOnPrinter() {
    QPrintDialog dialog(&m_printer, this);
    if (Modal().runDialog(dialog) != QDialog::Accepted) return;
    const PrintOutcome outcome = PaintTest(m_printer, m_source, options());
    if (!outcome.ok)
        ReportError(this, QStringLiteral("Не удалось начать печать на принтере «%1».")
                              .arg(m_printer.printerName()));
}

void PrintTestDialog::saveAsPdf() {
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.filters = {QStringLiteral("Документ PDF (*.pdf)")};
    request.defaultSuffix = QStringLiteral("pdf");
    request.directory = m_pdfFolder;
    request.fileName = m_source.title;
    const std::optional<FileDialogAnswer> answer = Modal().fileDialog(this, request);
    if (!answer) return;
    QString error;
    QStringList problems;
    if (!WriteTestPdf(answer->path, m_source, options(), &problems, &error))
        ReportError(this, error);
}

void PrintTestDialog::showProblems(const QStringList& problems) {
    m_problems->setText(problems.isEmpty()
                            ? QString()
                            : QStringLiteral("Не напечатаны рисунки:\n") + problems.join(u'\n'));
}

}  // namespace vopralis

/*
 * Shows a test's printed pages beside the controls that shape them, and sends the test to a
 * printer, a PDF or a text document. The controls hold the state: options() reads them afresh for
 * the preview, printing and saving, so no second copy can fall behind. A changed control makes
 * m_preview update and emit paintRequested; paintPreview then paints the test and fills the
 * problems panel, and previewChanged refreshes the page number. Preview and printing share
 * m_printer, so its page layout is set before the first paint. The printer and file dialogs run
 * through Modal().
 */
#include "print_dialog/print_test_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

#include "platform/messages.h"
#include "platform/modal.h"
#include "platform/widgets/keyboard_focus.h"
#include "print/document_export.h"
#include "print/pdf_output.h"
#include "print/sheet_pages.h"

namespace vopralis {

namespace {

// Gives back the same pointer with its own type, so that a widget can be created, named and
// assigned in one expression. The object name is what findChild looks for, so renaming one can
// break a lookup.
template <typename T>
T* named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// One text for the seed's tooltip, its accessible description and the label under it, so that the
// three cannot differ.
const QString kSeedHint = QStringLiteral("тот же номер даёт те же варианты");

// The button is made without a parent; the dialog takes it over through the layout it is added to.
// The tip doubles as the accessible name, because a sign such as "+" says little when read out.
QToolButton* zoomButton(const char* name, const QString& text, const QString& tip) {
    auto* button = named(new QToolButton, name);
    button->setText(text);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    return button;
}

}  // namespace

PrintTestDialog::PrintTestDialog(PrintSource source, QString pdfFolder, QWidget* parent)
    : QDialog(parent),
      m_source(std::move(source)),
      m_pdfFolder(std::move(pdfFolder)),
      m_printer(QPrinter::HighResolution) {
    setObjectName(QStringLiteral("PrintTestDialog"));
    setWindowTitle(QStringLiteral("Печать теста"));
    // Set before the preview is made from the same printer, so that the first pages are already
    // laid out for this page.
    UseSheetPageLayout(m_printer);
    m_printer.setDocName(m_source.title);

    m_withKey = named(new QCheckBox(QStringLiteral("Ключ после листов")), "withKey");
    m_variants = named(new QSpinBox, "variants");
    m_variants->setRange(0, MaxVariants);
    // A spin box shows this text in place of its minimum, so 0 reads "нет" while value() still
    // returns 0.
    m_variants->setSpecialValueText(QStringLiteral("нет"));
    m_seed = named(new QSpinBox, "seed");
    // The spin box holds an int, so the largest int is the upper limit. The lower limit of 0 keeps
    // the conversion to an unsigned number in options() from wrapping a negative one.
    m_seed->setRange(0, std::numeric_limits<int>::max());
    m_seed->setValue(static_cast<int>(DefaultSeed));
    m_seed->setEnabled(false);
    m_seed->setToolTip(QStringLiteral("Номер набора вариантов: ") + kSeedHint);
    m_seed->setAccessibleDescription(kSeedHint);
    auto* seedHint = named(new QLabel(kSeedHint), "seedHint");
    seedHint->setWordWrap(true);

    const int count = static_cast<int>(m_source.questions.size());
    const int asked = m_source.settings.AskCount;
    m_askCount =
        named(new QCheckBox(QStringLiteral("Задавать вопросов: %1 из %2").arg(asked).arg(count)),
              "askCount");
    // As the program puts the test to pupils: on when it asks fewer than the test has.
    const bool fewer = asked > 0 && asked < count;
    m_askCount->setChecked(fewer);
    // With 10 asked of 25 the box starts ticked and can be changed; with 0 or 25 asked of 25 it
    // stays off and grey, so options() leaves askCount at its default.
    m_askCount->setEnabled(fewer);
    m_compact = named(new QCheckBox(QStringLiteral("Компактно: ответы в строку")), "compact");
    m_twoColumns = named(new QCheckBox(QStringLiteral("Две колонки")), "twoColumns");
    m_answerSheet = named(new QCheckBox(QStringLiteral("Бланк ответов")), "answerSheet");

    auto* options = new QFormLayout;
    options->addRow(m_withKey);
    options->addRow(QStringLiteral("Варианты:"), m_variants);
    options->addRow(QStringLiteral("Номер набора вариантов:"), m_seed);
    options->addRow(seedHint);
    options->addRow(m_askCount);
    options->addRow(m_compact);
    options->addRow(m_twoColumns);
    options->addRow(m_answerSheet);

    // The problems have a place of their own that never changes its size, so that the
    // buttons stay where they are when a picture is reported.
    m_problems = named(new QLabel, "problems");
    m_problems->setWordWrap(true);
    // Plain text, so that a "<" in a reported name is shown and not read as markup.
    m_problems->setTextFormat(Qt::PlainText);
    m_problems->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* problemsArea = named(new QScrollArea, "problemsArea");
    problemsArea->setWidget(m_problems);
    // The label takes the width of the area, so its long lines wrap and only the height has to
    // scroll.
    problemsArea->setWidgetResizable(true);
    problemsArea->setFrameShape(QFrame::NoFrame);
    problemsArea->setAccessibleName(QStringLiteral("Замечания к печати"));
    problemsArea->setFocusPolicy(Qt::NoFocus);  // the label is read out; the keys stay on controls
    problemsArea->setFixedHeight(fontMetrics().lineSpacing() * 5);

    auto* print = named(new QPushButton(QStringLiteral("Печать...")), "print");
    auto* pdf = named(new QPushButton(QStringLiteral("Сохранить в PDF...")), "savePdf");
    auto* keyPdf = named(new QPushButton(QStringLiteral("Сохранить ключ в PDF...")), "saveKeyPdf");
    auto* document =
        named(new QPushButton(QStringLiteral("Экспорт в документ...")), "exportDocument");
    auto* close = named(new QPushButton(QStringLiteral("Закрыть")), "close");
    auto* sidePanel = named(new QWidget, "options");
    auto* side = new QVBoxLayout(sidePanel);
    side->setContentsMargins(0, 0, 0, 0);
    side->addLayout(options);
    side->addWidget(problemsArea);
    side->addStretch();
    side->addWidget(print);
    side->addWidget(pdf);
    side->addWidget(keyPdf);
    side->addWidget(document);
    side->addWidget(close);
    // The width is fixed at no less than 260, so the preview takes all the change when the dialog
    // is resized.
    sidePanel->setFixedWidth(std::max(sidePanel->sizeHint().width(), 260));

    m_preview = named(new QPrintPreviewWidget(&m_printer), "preview");
    m_preview->setZoomMode(QPrintPreviewWidget::FitToWidth);
    // The pages are a graphics view inside Qt's preview, which takes the focus (the keys
    // scroll it): it is read out by the preview's name.
    const QString previewName = QStringLiteral("Просмотр страниц");
    m_preview->setAccessibleName(previewName);
    for (QGraphicsView* pages : m_preview->findChildren<QGraphicsView*>())
        pages->setAccessibleName(previewName);

    auto* zoomOut = zoomButton("zoomOut", QStringLiteral("−"), QStringLiteral("Уменьшить"));
    auto* zoomIn = zoomButton("zoomIn", QStringLiteral("+"), QStringLiteral("Увеличить"));
    auto* fitWidth =
        zoomButton("fitWidth", QStringLiteral("По ширине"), QStringLiteral("По ширине страницы"));
    auto* fitPage = zoomButton("fitPage", QStringLiteral("Страница целиком"),
                               QStringLiteral("Страница целиком"));
    m_pageNumber = named(new QLabel, "pageNumber");
    auto* bar = new QHBoxLayout;
    bar->addWidget(zoomOut);
    bar->addWidget(zoomIn);
    bar->addWidget(fitWidth);
    bar->addWidget(fitPage);
    bar->addStretch();
    bar->addWidget(m_pageNumber);
    auto* previewColumn = new QVBoxLayout;
    previewColumn->addLayout(bar);
    previewColumn->addWidget(m_preview, 1);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(previewColumn, 1);
    layout->addWidget(sidePanel);
    ShowKeyboardFocus(*this);
    // Most of the screen, so that a page can be read, but within the work area with its frame
    // and title bar on any screen, so that the buttons can be reached.
    QSize wanted(900, 640);
    if (const QScreen* shownOn = parent ? parent->screen() : screen()) {
        // The 40 by 60 taken off leave room for the frame and title bar. An area of 1920x1040
        // gives 1880x980, and 85% of it is 1598x833, the size used. An area of 1024x600 gives
        // 984x540: 900x640 is wanted, and the bound cuts it to 900x540.
        const QSize available = shownOn->availableGeometry().size() - QSize(40, 60);
        wanted = wanted.expandedTo(available * 0.85).boundedTo(available);
    }
    resize(wanted);

    // Connected before the updatePreview() at the end of the constructor: that call emits
    // paintRequested, and without a receiver nothing would be painted.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &PrintTestDialog::paintPreview);
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this,
            &PrintTestDialog::showPageNumber);
    // Scrolling moves to another page without a new paint, so the scroll bar refreshes the page
    // number too.
    for (QGraphicsView* pages : m_preview->findChildren<QGraphicsView*>())
        connect(pages->verticalScrollBar(), &QScrollBar::valueChanged, this,
                &PrintTestDialog::showPageNumber);
    connect(zoomIn, &QToolButton::clicked, m_preview, [this] { m_preview->zoomIn(); });
    connect(zoomOut, &QToolButton::clicked, m_preview, [this] { m_preview->zoomOut(); });
    connect(fitWidth, &QToolButton::clicked, m_preview, &QPrintPreviewWidget::fitToWidth);
    connect(fitPage, &QToolButton::clicked, m_preview, &QPrintPreviewWidget::fitInView);
    // The signal's bool is dropped, as updatePreview takes no argument; the repaint reads every
    // control through options().
    for (QCheckBox* box : {m_withKey, m_askCount, m_compact, m_twoColumns, m_answerSheet})
        connect(box, &QCheckBox::toggled, m_preview, &QPrintPreviewWidget::updatePreview);
    // The seed can be edited while there are variants or the asked count is on. This slot and the
    // one for m_askCount keep the same rule, each taking its own new value from the signal and the
    // other from its control, so change them together. With the box off, going from 0 to 3
    // variants enables the seed and going back to 0 disables it.
    connect(m_variants, &QSpinBox::valueChanged, this, [this](int variants) {
        m_seed->setEnabled(variants > 0 || m_askCount->isChecked());
        m_preview->updatePreview();
    });
    connect(m_askCount, &QCheckBox::toggled, this,
            [this](bool on) { m_seed->setEnabled(on || m_variants->value() > 0); });
    // m_askCount was ticked before its slot was connected, so the first state is set by hand. The
    // variants start at 0, which leaves only the asked count to decide.
    m_seed->setEnabled(fewer);
    connect(m_seed, &QSpinBox::valueChanged, m_preview, &QPrintPreviewWidget::updatePreview);
    // The command buttons run their methods inside RunCommand; calling printOnPrinter() or the
    // save methods directly goes without that wrapper.
    connect(print, &QPushButton::clicked, this,
            [this] { RunCommand(this, [this] { printOnPrinter(); }); });
    connect(pdf, &QPushButton::clicked, this,
            [this] { RunCommand(this, [this] { saveAsPdf(); }); });
    connect(keyPdf, &QPushButton::clicked, this,
            [this] { RunCommand(this, [this] { saveKeyAsPdf(); }); });
    connect(document, &QPushButton::clicked, this,
            [this] { RunCommand(this, [this] { exportDocument(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The preview paints once it is shown; a dialog driven without showing it paints now.
    m_preview->updatePreview();
}

// The first three values are given by position, so they depend on the order of the fields in
// PrintOptions: key, variants, seed. The seed is passed on even while its control is disabled.
// Boxes that are off leave askCount, layout and columns at the struct's defaults.
PrintOptions PrintTestDialog::options() const {
    PrintOptions options{m_withKey->isChecked(), m_variants->value(),
                         static_cast<std::uint64_t>(m_seed->value())};
    if (m_askCount->isChecked()) options.askCount = m_source.settings.AskCount;
    if (m_compact->isChecked()) options.layout = SheetLayout::Compact;
    if (m_twoColumns->isChecked()) options.columns = 2;
    options.answerSheet = m_answerSheet->isChecked();
    return options;
}

int PrintTestDialog::previewPageCount() const { return m_preview->pageCount(); }

// Runs on every update of the preview. The problems replace those of the paint before, so an empty
// list clears the panel.
void PrintTestDialog::paintPreview(QPrinter* printer) {
    showProblems(PaintTest(*printer, m_source, options()).problems);
}

void PrintTestDialog::showPageNumber() {
    const int pages = m_preview->pageCount();
    // The test for pages also guards std::clamp, which needs its upper bound to be no less than 1.
    // With 4 pages, a current page of 0 shows as 1 of 4; with no pages the label is emptied.
    m_pageNumber->setText(pages > 0 ? QStringLiteral("Стр. %1 из %2")
                                          .arg(std::clamp(m_preview->currentPage(), 1, pages))
                                          .arg(pages)
                                    : QString());
}

// The dialog writes the user's choices into m_printer, which keeps them for the next print. A
// cancelled dialog returns before anything is painted.
void PrintTestDialog::printOnPrinter() {
    QPrintDialog dialog(&m_printer, this);
    if (Modal().runDialog(dialog) != QDialog::Accepted) return;
    const PrintOutcome outcome = PaintTest(m_printer, m_source, options());
    if (!outcome.ok)
        ReportError(this, QStringLiteral("Не удалось начать печать на принтере «%1».")
                              .arg(m_printer.printerName()));
}

// False means either a cancelled dialog, which stays silent, or a failed write, already reported
// here, so a caller must not report it again. The parameter hides the method options(): the caller
// decides what is written. Each save starts in m_pdfFolder, as the folder chosen last is not
// remembered.
bool PrintTestDialog::savePdf(const QString& proposedName, const PrintOptions& options) {
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.filters = {QStringLiteral("Документ PDF (*.pdf)")};
    request.defaultSuffix = QStringLiteral("pdf");
    request.directory = m_pdfFolder;
    request.fileName = proposedName;
    const std::optional<FileDialogAnswer> answer = Modal().fileDialog(this, request);
    if (!answer) return false;
    QString error;
    QStringList problems;
    if (!WriteTestPdf(answer->path, m_source, options, &problems, &error)) {
        ReportError(this, error);
        return false;
    }
    return true;
}

void PrintTestDialog::saveAsPdf() { savePdf(m_source.title, options()); }

void PrintTestDialog::saveKeyAsPdf() {
    // Starting from the current options keeps the variants, seed and asked count, so that the key
    // answers the same sheets as the preview shows. A title "Алгебра" proposes the name "Алгебра —
    // ключ".
    PrintOptions key = options();
    key.keyOnly = true;
    key.withKey = false;
    savePdf(m_source.title.isEmpty() ? QStringLiteral("Ключ")
                                     : m_source.title + QStringLiteral(" — ключ"),
            key);
}

void PrintTestDialog::exportDocument() {
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    // The order matters: filterIndex 1 below means the Word filter. A path ending in ".DOCX" gives
    // DOCX under either filter, one ending in ".odt" gives ODT even under the Word filter, and
    // with another ending the filter decides.
    request.filters = {QStringLiteral("Документ OpenDocument (*.odt)"),
                       QStringLiteral("Документ Word (*.docx)")};
    request.defaultSuffix = QStringLiteral("odt");
    request.directory = m_pdfFolder;
    request.fileName = m_source.title;
    const std::optional<FileDialogAnswer> answer = Modal().fileDialog(this, request);
    if (!answer) return;
    // The type chosen, or the one the typed name ends with.
    const bool docx = answer->path.endsWith(QStringLiteral(".docx"), Qt::CaseInsensitive) ||
                      (answer->filterIndex == 1 &&
                       !answer->path.endsWith(QStringLiteral(".odt"), Qt::CaseInsensitive));
    QString error;
    QStringList problems;
    if (!WriteTestDocument(answer->path, docx ? DocumentFormat::Docx : DocumentFormat::Odt,
                           m_source, options(), &problems, &error))
        ReportError(this, error);
}

// Empty text, not a bare heading, when there are no problems; otherwise the heading and one
// problem a line.
void PrintTestDialog::showProblems(const QStringList& problems) {
    m_problems->setText(problems.isEmpty()
                            ? QString()
                            : QStringLiteral("Не напечатаны рисунки:\n") + problems.join(u'\n'));
}

}  // namespace vopralis

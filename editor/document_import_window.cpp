/*
 * Shows the questions recognized in a document as a checkable tree and lets the caller read back
 * which ones stay ticked. The constructor builds one top-level line per question from the document
 * and the trial conversion in `preview`, and queues the picture lines. Pictures then load one at a
 * time: each callback fills its line and starts the next. Questions the preview left out get no
 * usable check box, so chosen() cannot return them, and the accept button follows chosen().
 */
#include "editor/document_import_window.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtMath>

#include "document_import/question_recognizer.h"
#include "exchange/import_conversion.h"
#include "pictures/background_picture_loader.h"
#include "platform/widgets/keyboard_focus.h"

namespace vopralis {

namespace {

constexpr int kNumberRole = Qt::UserRole;
constexpr int kPictureRole = Qt::UserRole + 1;  // the question's number on its picture's line
// The side of a picture in the list, in the window's own pixels: enough to tell it.
constexpr int kPictureSide = 96;

// Gives the first message the trial conversion recorded for this question. An empty string means
// it was not left out, and questionItem() decides by that emptiness whether the question can be
// ticked.
QString reasonOf(const ReadQuestion& q, const ImportOutcome& preview) {
    for (const ReportEntry& entry : preview.report.leftOut)
        if (entry.question == q.number) return entry.message;
    return {};
}

// The child belongs to `item` and is enabled only: without the selectable and checkable flags,
// only question lines can be selected or ticked.
QTreeWidgetItem* addDetail(QTreeWidgetItem* item, const QString& text) {
    auto* child = new QTreeWidgetItem(item, {text});
    child->setFlags(Qt::ItemIsEnabled);
    return child;
}

QTreeWidgetItem* questionItem(const ReadQuestion& q, const ImportOutcome& preview) {
    auto* item = new QTreeWidgetItem({QStringLiteral("%1. %2").arg(q.number).arg(q.text)});
    // chosen() reads this number back, so the result does not depend on the line's position in the
    // list.
    item->setData(0, kNumberRole, q.number);
    const QString reason = reasonOf(q, preview);
    if (reason.isEmpty()) {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(0, Qt::Checked);
    } else {
        // Left out whatever the teacher ticks: the box shows it is not loaded.
        item->setFlags(Qt::ItemIsSelectable);
        item->setCheckState(0, Qt::Unchecked);
        addDetail(item, QStringLiteral("Не войдёт: %1").arg(reason));
    }
    for (int i = 0; i < q.answers.size(); ++i) {
        // value() gives false past the end, so an answer with no entry in `correct` counts as not
        // marked.
        const bool right = q.correct.value(i);
        // The answer and the mark go in through one two-argument arg(), so a "%3" inside the
        // teacher's answer stays as text. For i = 0 a correct answer "Да" becomes "1) Да  —
        // правильный".
        addDetail(item,
                  QStringLiteral("%1) %2%3")
                      .arg(i + 1)
                      .arg(q.answers[i], right ? QStringLiteral("  — правильный") : QString()));
    }
    // Only for a question that can be loaded; one left out already shows its reason.
    if (reason.isEmpty() && !q.correct.contains(true))
        addDetail(item, QStringLiteral("Правильный ответ не отмечен"));
    // The role marks this child as the one that will carry the icon; the constructor looks for it
    // to queue the picture.
    if (!q.pictureData.isEmpty())
        addDetail(item, QStringLiteral("Рисунок: %1").arg(q.pictureName))
            ->setData(0, kPictureRole, q.number);
    if (!q.pictureNote.isEmpty()) addDetail(item, QStringLiteral("Рисунок: %1").arg(q.pictureNote));
    return item;
}

// Collects what the report box shows. A note with question 0 concerns no single question and is
// printed without a number. The heading about replaced characters appears only when entries follow
// it, so with nothing to tell the list is empty and the constructor hides the box.
QStringList reportLines(const RecognizedDocument& document, const ImportOutcome& preview) {
    QStringList lines;
    for (const ReportEntry& note : document.notes)
        lines << (note.question == 0
                      ? note.message
                      : QStringLiteral("Вопрос %1: %2").arg(note.question).arg(note.message));
    if (!preview.report.unholdable.isEmpty()) {
        lines << QStringLiteral(
            "Символы, которых нет в кодировке Windows-1251, будут заменены "
            "знаком «?»:");
        for (const ReportEntry& entry : preview.report.unholdable)
            lines << QStringLiteral("  Вопрос %1: %2").arg(entry.question).arg(entry.message);
    }
    return lines;
}

}  // namespace

DocumentImportWindow::DocumentImportWindow(QWidget* owner, const QString& fileName,
                                           const RecognizedDocument& document,
                                           const ImportOutcome& preview)
    : QDialog(owner) {
    setObjectName(QStringLiteral("DocumentImportWindow"));
    setWindowTitle(QStringLiteral("Импорт из документа"));
    auto* caption = new QLabel(
        QStringLiteral("Вопросы из файла «%1». Снимите отметку с тех, что не нужны, и нажмите "
                       "«Загрузить».")
            .arg(QDir::toNativeSeparators(fileName)),
        this);
    // Plain text keeps a file name with characters such as "<" or "&" from being read as rich
    // text.
    caption->setTextFormat(Qt::PlainText);
    caption->setWordWrap(true);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("QuestionList"));
    m_list->setAccessibleName(QStringLiteral("Найденные вопросы"));
    m_list->setHeaderHidden(true);
    m_list->setColumnCount(1);
    m_list->setIconSize(QSize(kPictureSide, kPictureSide));
    for (const ReadQuestion& q : document.questions) {
        QTreeWidgetItem* item = questionItem(q, preview);
        m_list->addTopLevelItem(item);
        // The queue keeps a raw pointer to the line, which the list owns, so question lines must
        // not be removed while pictures are pending. The bytes and the name are held by value, so
        // `document` need not outlive the constructor.
        for (int i = 0; i < item->childCount(); ++i)
            if (item->child(i)->data(0, kPictureRole).isValid())
                m_pictures.append({item->child(i), q.pictureData, q.pictureName});
    }
    // Needs the lines to be in the tree already: it expands what is there at the time of the call.
    m_list->expandAll();
    caption->setBuddy(m_list);

    m_report = new QPlainTextEdit(this);
    m_report->setObjectName(QStringLiteral("ReportText"));
    m_report->setAccessibleName(QStringLiteral("Пропущенное и замечания"));
    m_report->setReadOnly(true);
    m_report->setPlainText(reportLines(document, preview).join(u'\n'));
    m_report->setVisible(!m_report->toPlainText().isEmpty());

    auto* buttons = new QDialogButtonBox(this);
    m_load = buttons->addButton(QStringLiteral("Загрузить"), QDialogButtonBox::AcceptRole);
    m_load->setObjectName(QStringLiteral("LoadButton"));
    m_load->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected after the tree is filled and m_load exists, since the slot uses both. The signal
    // also comes when showPicture() changes a line's text or icon; the slot then merely counts the
    // ticks again.
    connect(m_list, &QTreeWidget::itemChanged, this, &DocumentImportWindow::updateLoadButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_list, 3);
    layout->addWidget(m_report, 1);
    layout->addWidget(buttons);
    resize(640, 480);
    // No itemChanged has reached the slot yet, so the first state is set here. If every question
    // was left out, the button starts disabled.
    updateLoadButton();
    ShowKeyboardFocus(*this);
    m_loader = new BackgroundPictureLoader(this);
    loadNextPicture();
}

DocumentImportWindow::~DocumentImportWindow() {
    // The list's lines go before the loader: no call may come to them.
    m_loader->cancel();
}

// Takes one picture off the queue and asks for the next only from the callback, so at most one
// request from this window is running. A picture that fails goes the same way and does not stop
// the rest; an empty queue ends the chain.
void DocumentImportWindow::loadNextPicture() {
    if (m_pictures.isEmpty()) return;
    const PendingPicture next = m_pictures.takeFirst();
    // The side in device pixels, rounded up: 96 at a ratio of 1.5 asks for 144.
    const int side = qCeil(kPictureSide * devicePixelRatioF());
    // The callback runs after `next` is gone, so it keeps its own copies of the line pointer and
    // the name.
    m_loader->loadDataAhead(
        next.data, next.name, side,
        [this, line = next.line, name = next.name](const PictureResult& result) {
            showPicture(line, name, result);
            loadNextPicture();
        });
}

void DocumentImportWindow::showPicture(QTreeWidgetItem* line, const QString& name,
                                       const PictureResult& result) {
    if (!result.ok()) {
        line->setText(0, QStringLiteral("Рисунок: %1 (не показан: %2)").arg(name, result.reason));
        return;
    }
    QPixmap pixmap = QPixmap::fromImage(result.image);
    // Tells Qt that the pixels are device pixels: 144 of them at a ratio of 1.5 take 96 in the
    // list, not 144.
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    line->setIcon(0, QIcon(pixmap));
}

// Built anew from the tree on each call, with no second record of the ticks to keep in step. The
// flag is tested as well as the state, so a left-out question stays out whatever its box holds.
QSet<int> DocumentImportWindow::chosen() const {
    QSet<int> numbers;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_list->topLevelItem(i);
        if ((item->flags() & Qt::ItemIsUserCheckable) && item->checkState(0) == Qt::Checked)
            numbers.insert(item->data(0, kNumberRole).toInt());
    }
    return numbers;
}

void DocumentImportWindow::updateLoadButton() { m_load->setEnabled(!chosen().isEmpty()); }

}  // namespace vopralis

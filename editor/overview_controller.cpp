/*
 * Adds four question commands to the service menu and, when first asked, builds a window that
 * lists the test's questions beside the editor. List rows count from 0 and questions from 1, so
 * numbers are converted wherever the two meet. Moves, copies and deletions go to the session, and
 * its signals, with those of the model, bring the list's selection back into step. The functions
 * that set the selection do nothing while the window is hidden, so opening shows it first and
 * selects afterwards.
 */
#include "editor/overview_controller.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include "editor/beside_window.h"
#include "editor/command_table.h"
#include "editor/form.h"
#include "pictures/picture_probe.h"
#include "platform/messages.h"
#include "platform/widgets/keyboard_focus.h"
#include "session/question_overview.h"

namespace vopralis {

namespace {

// Enter on a row shows its question; the list's own Enter would only move the selection.
// A click shows it too, unless Ctrl or Shift only changes the selection.
class QuestionList : public QTableView {
public:
    using QTableView::QTableView;
    // Called with a question number and without a check for emptiness, so it must be set before
    // the list can take keys; calling an empty std::function throws.
    std::function<void(int)> chosen;
    // The clicked() signal carries only an index, so its handler asks here which keys were held at
    // the press.
    Qt::KeyboardModifiers clickModifiers() const { return m_pressModifiers; }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        m_pressModifiers = event->modifiers();
        QTableView::mousePressEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        // Enter on the number pad arrives with KeypadModifier set, which is masked out so that
        // both Enter keys work. Ctrl+Enter, or Enter with no current row, goes to the base class.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            currentIndex().isValid()) {
            chosen(currentIndex().row() + 1);
            return;
        }
        QTableView::keyPressEvent(event);
    }

private:
    Qt::KeyboardModifiers m_pressModifiers;
};

}  // namespace

OverviewController::OverviewController(TTestForm& form) : QObject(&form), m_form(form) {
    setObjectName(QStringLiteral("OverviewController"));
    // Every command here has a single key; the text is a narrow literal and is therefore read as
    // UTF-8.
    const auto row = [](const char* name, const char* text, QKeySequence key) {
        return CommandRow{name, QString::fromUtf8(text), {key}};
    };
    m_open = MakeCommand(&form, row("mnuOverview", "Список вопросов", Qt::Key_F8),
                         [this] { openWindow(); });
    m_up = MakeCommand(
        &form, row("mnuMoveUp", "Переместить вопрос выше", Qt::ALT | Qt::SHIFT | Qt::Key_Up),
        [this] { move(-1); });
    m_down = MakeCommand(
        &form, row("mnuMoveDown", "Переместить вопрос ниже", Qt::ALT | Qt::SHIFT | Qt::Key_Down),
        [this] { move(1); });
    m_copy = MakeCommand(
        &form, row("mnuCopyQuestion", "Копировать вопрос", Qt::CTRL | Qt::SHIFT | Qt::Key_D),
        [this] { copyQuestion(); });
    QMenu* menu = form.serviceMenu();
    menu->addSeparator();
    menu->addActions({m_open, m_up, m_down, m_copy});
}

// Defined here, where the probe that m_pictures owns is a complete type, as deleting it requires.
OverviewController::~OverviewController() = default;

// Runs once, from openWindow(), and leaves the window hidden. The probe is made before the model,
// which is given a reference to it; the window belongs to the form, the model to this controller.
void OverviewController::makeWindow() {
    m_pictures = std::make_unique<KeptPictureFolderProbe>(m_form.session().picturesFolder());
    m_window = new QWidget(&m_form, Qt::Window);
    m_window->setObjectName(QStringLiteral("OverviewWindow"));
    m_window->setWindowTitle(QStringLiteral("Список вопросов"));
    m_window->setAccessibleName(m_window->windowTitle());

    m_model = new QuestionOverviewModel(m_form.session(), *m_pictures, this);
    auto* view = new QuestionList(m_window);
    m_view = view;
    view->chosen = [this](int n) { choose(n); };
    view->setObjectName(QStringLiteral("OverviewList"));
    view->setAccessibleName(QStringLiteral("Вопросы теста"));
    view->setAccessibleDescription(
        QStringLiteral("Enter или щелчок показывает вопрос; перетаскивание переставляет вопросы"));
    view->setModel(m_model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setDragDropMode(QAbstractItemView::DragDrop);
    view->setDefaultDropAction(Qt::MoveAction);
    // With overwriting off, a dropped row is inserted between rows instead of replacing the one
    // under it.
    view->setDragDropOverwriteMode(false);
    view->setDropIndicatorShown(true);
    view->setWordWrap(false);
    // Tab leaves the list for the next control instead of stepping through its cells.
    view->setTabKeyNavigation(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Widths from the headings, set once: sizing to the contents would read every row at
    // every change of the test.
    QHeaderView* header = view->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    const QFontMetrics metrics = header->fontMetrics();
    for (int column : {QuestionOverviewModel::NumberColumn, QuestionOverviewModel::AnswerColumn,
                       QuestionOverviewModel::PictureColumn}) {
        const QString heading = m_model->headerData(column, Qt::Horizontal).toString();
        // Room for the wider of the heading and three digits, plus three average characters: a
        // heading of 40 pixels, "100" of 21 and a character of 7 give 40 + 21 = 61.
        header->resizeSection(column, std::max(metrics.horizontalAdvance(heading),
                                               metrics.horizontalAdvance(QStringLiteral("100"))) +
                                          metrics.averageCharWidth() * 3);
    }
    header->resizeSection(QuestionOverviewModel::TextColumn, metrics.averageCharWidth() * 30);
    connect(view, &QTableView::clicked, this, [this, view](const QModelIndex& index) {
        if (view->clickModifiers() == Qt::NoModifier) choose(index.row() + 1);
    });
    connect(m_model, &QuestionOverviewModel::questionsMoved, this, &OverviewController::select);

    // Delete (or the editor's own Ctrl+Shift+Del) removes the selected questions.
    m_delete = MakeCommand(
        m_window,
        {"mnuDeleteQuestions",
         QStringLiteral("Удалить выбранные вопросы"),
         {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)}},
        [this] { deleteChosen(); });
    // The editor's commands and their keys, also while this window is active.
    for (QAction* action : {m_up, m_down, m_copy}) m_window->addAction(action);
    AddUndoKeys(m_form, *m_window);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    view->addActions({m_up, m_down, m_copy, m_delete});

    auto* hint =
        new QLabel(QStringLiteral("Щелчок или Enter — показать вопрос. Перетащите строки, чтобы "
                                  "переставить вопросы; Delete удаляет выбранные."),
                   m_window);
    hint->setObjectName(QStringLiteral("OverviewHint"));
    hint->setWordWrap(true);
    hint->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(m_window);
    layout->addWidget(view, 1);
    layout->addWidget(hint);
    // Focus given to the window itself lands in the list.
    m_window->setFocusProxy(view);
    ShowKeyboardFocus(*m_window);

    const EditSession* session = &m_form.session();
    // Both signals may come while the window is hidden; selectCurrent() then returns at once, and
    // openWindow() catches up.
    connect(session, &EditSession::currentChanged, this, &OverviewController::selectCurrent);
    connect(session, &EditSession::countChanged, this, &OverviewController::selectCurrent);

    // Beside the editor at the right of the screen, where the teacher may move it: it stays
    // there for the run.
    m_window->resize(460, 420);
    if (const QScreen* screen = m_form.screen()) {
        const QRect area = screen->availableGeometry();
        // QRect::right() is the last pixel inside, hence the + 1: an area from 0 to 1919 and a
        // width of 460 put the window at 1460, flush with the edge.
        m_window->move(area.right() - m_window->width() + 1, area.top() + area.height() / 8);
    }
}

void OverviewController::openWindow() {
    if (!m_window) makeWindow();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    selectCurrent();
    m_view->setFocus();
}

// The questions a command works on, in ascending order: the rows selected in a visible list, else
// the current question, else none. Rows 4 and 1 selected give 2 and 5. A hidden window's selection
// is ignored, so a command from the editor cannot act on rows the teacher no longer sees.
QList<int> OverviewController::chosenQuestions() const {
    QList<int> numbers;
    if (m_window && m_window->isVisible())
        for (const QModelIndex& row : m_view->selectionModel()->selectedRows())
            numbers.append(row.row() + 1);
    if (numbers.isEmpty() && m_form.session().currentQuestion() >= 1 &&
        m_form.session().questionCount() > 0)
        numbers.append(m_form.session().currentQuestion());
    // selectedRows() promises no order.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void OverviewController::move(int step) {
    // An empty result leaves the selection as it is; otherwise the numbers returned are selected.
    const QList<int> moved = m_form.session().moveQuestionsBy(chosenQuestions(), step);
    if (!moved.isEmpty()) select(moved);
}

void OverviewController::copyQuestion() {
    // Takes no selection, unlike moving and deleting; of the results only a full test is answered
    // here.
    if (m_form.session().copyQuestion() == EditSession::Copied::TestFull) m_form.refuseFullTest();
}

void OverviewController::deleteChosen() {
    const int removed = m_form.session().deleteQuestions(chosenQuestions());
    // Removing a single question gives no notice.
    if (removed > 1)
        m_form.showNotice(
            QStringLiteral("Удалено вопросов: %1. Вернуть их: «Отменить».").arg(removed));
}

void OverviewController::choose(int n) {
    RunCommand(&m_form, [this, n] { m_form.showQuestionNumber(n); });
    // The teacher may have stayed with the question on screen.
    selectCurrent();
}

void OverviewController::selectCurrent() {
    if (!m_window || !m_window->isVisible()) return;
    const int n = m_form.session().currentQuestion();
    // Guards the row index made below: an empty test has no current row, and a number past the
    // model's rows has none either.
    if (n < 1 || n > m_model->rowCount()) return;
    const QModelIndex index = m_model->index(n - 1, QuestionOverviewModel::TextColumn);
    QItemSelectionModel* selection = m_view->selectionModel();
    // A selection of several that holds the current question stays.
    const auto flags = selection->isRowSelected(n - 1)
                           ? QItemSelectionModel::NoUpdate
                           : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    // Set through the selection model, since the view's own setCurrentIndex() would choose the
    // selection flags by itself.
    selection->setCurrentIndex(index, flags);
    m_view->scrollTo(index);
}

// Selects the given questions in place of the earlier selection. Each range spans the full width
// of its row, because selectedRows(), which chosenQuestions() reads, reports only rows selected in
// all columns.
void OverviewController::select(const QList<int>& numbers) {
    if (!m_window || !m_window->isVisible() || numbers.isEmpty()) return;
    QItemSelection rows;
    for (int n : numbers)
        rows.select(m_model->index(n - 1, 0),
                    m_model->index(n - 1, QuestionOverviewModel::ColumnCount - 1));
    QItemSelectionModel* selection = m_view->selectionModel();
    selection->select(rows, QItemSelectionModel::ClearAndSelect);
    const int current = m_form.session().currentQuestion();
    // The current row follows the session's current question without touching the selection just
    // made, so the next Enter shows that question.
    if (current >= 1 && current <= m_model->rowCount())
        selection->setCurrentIndex(m_model->index(current - 1, QuestionOverviewModel::TextColumn),
                                   QItemSelectionModel::NoUpdate);
}

}  // namespace vopralis

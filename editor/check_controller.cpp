/*
 * Adds the menu command that opens a window of findings about the test, and keeps that window in
 * step with the editor. Session signals start a timer whose timeout recomputes the findings; a
 * finding chosen in the window moves the focus back to a control of the form. The window, the
 * picture probe and the timer are created together on the first opening and reused afterwards.
 */
#include "editor/check_controller.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "editor/check_window.h"
#include "editor/command_table.h"
#include "editor/form.h"
#include "pictures/picture_probe.h"
#include "platform/messages.h"

namespace vopralis {

// The form is also the QObject parent, so it deletes the controller and the m_form reference does
// not outlive it.
CheckController::CheckController(TTestForm& form) : QObject(&form), m_form(form) {
    setObjectName(QStringLiteral("CheckController"));
    QAction* check =
        MakeCommand(&form, {"mnuCheck", QStringLiteral("Проверить тест"), {Qt::Key_F7}, true, true},
                    [this] { openWindow(); });
    form.serviceMenu()->addAction(check);
}

CheckController::~CheckController() = default;

void CheckController::openWindow() {
    // Runs once, so the signals are connected only once; later openings just refresh and raise the
    // same window.
    if (!m_window) {
        m_window = new CheckWindow(&m_form);
        m_pictures = std::make_unique<KeptPictureFolderProbe>(m_form.session().picturesFolder());
        // Changes come in bursts (a command, every key typed): one refresh after them.
        m_refresh = new QTimer(this);
        m_refresh->setSingleShot(true);
        // A zero interval fires when control returns to the event loop, and start() on a pending
        // timer only restarts it, which merges a burst into one refresh.
        m_refresh->setInterval(0);
        connect(m_refresh, &QTimer::timeout, this, [this] {
            // A hidden window is left stale, since openWindow() refreshes before showing it.
            if (m_window->isVisible()) refresh();
        });
        const EditSession* session = &m_form.session();
        const auto later = [this] { m_refresh->start(); };
        connect(session, &EditSession::contentChanged, m_refresh, later);
        connect(session, &EditSession::currentChanged, m_refresh, later);
        connect(session, &EditSession::countChanged, m_refresh, later);
        connect(session, &EditSession::draftChanged, m_refresh, later);
        connect(m_window, &CheckWindow::questionChosen, this, [this](int n) {
            // The question is shown before the focus moves. With no boxes, value(0) is null and
            // the focus stays where it is.
            RunCommand(&m_form, [this, n] { m_form.showQuestionNumber(n); });
            // The teacher goes on typing where the finding is.
            if (QWidget* box = m_form.questionBoxes().value(0)) focusInEditor(box);
        });
        connect(m_window, &CheckWindow::testFindingChosen, this, [this](const Finding& f) {
            if (QWidget* field = settingField(f)) focusInEditor(field);
        });
        placeBesideTheEditor();
    }
    refresh();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void CheckController::focusInEditor(QWidget* control) {
    // A control receives keys only while its window is active, so setting the focus alone would
    // leave the typing in the check window.
    m_form.activateWindow();
    control->setFocus(Qt::OtherFocusReason);
}

// Matches the start of the finding's message, so rewording a message without changing this table
// makes the choice do nothing. Field names run one below the grade: «5» belongs to EdBall4, «4» to
// EdBall3.
QWidget* CheckController::settingField(const Finding& finding) const {
    // The checker names a setting by its field's label, a grade by its number.
    static const std::pair<const char16_t*, const char*> fields[] = {
        {u"«Задавать вопросов»", "EdNumAns"}, {u"«Время»", "EdTime"},
        {u"процент оценки «5»", "EdBall4"},   {u"процент оценки «4»", "EdBall3"},
        {u"процент оценки «3»", "EdBall2"},
    };
    for (const auto& [start, name] : fields)
        if (finding.message.startsWith(QStringView(start)))
            return m_form.findChild<QWidget*>(QLatin1String(name));
    return nullptr;
}

namespace {

// How much of the editor's visible controls a window at `place` would cover: the area over
// the controls that hold no others.
qint64 coveredArea(const TTestForm& form, const QRect& place) {
    qint64 area = 0;
    for (const QWidget* w : form.findChildren<QWidget*>()) {
        // findChildren() also returns windows owned by the form, which are not part of its
        // surface.
        if (!w->isVisible() || w->isWindow()) continue;
        const QList<QWidget*> inner = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // A container is counted through its visible children; adding its own area would count the
        // same pixels twice.
        if (std::any_of(inner.begin(), inner.end(), [](QWidget* c) { return c->isVisible(); }))
            continue;
        // Rectangles that do not meet give an empty one of width and height 0, which adds nothing.
        const QRect covered = QRect(w->mapToGlobal(QPoint(0, 0)), w->size()) & place;
        area += qint64(covered.width()) * covered.height();
    }
    return area;
}

}  // namespace

void CheckController::placeBesideTheEditor() {
    // Beside the editor where the screen has room, else in the corner of the screen where it
    // covers least of the editor's controls. Later it stays where the teacher put it.
    const QScreen* screen = m_form.screen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    const QRect editor = m_form.frameGeometry();
    const QSize size = m_window->frameGeometry().size();
    // The order is the preference on equal coverage: right of the editor, then left, then the
    // corners.
    const QList<QPoint> places = {
        {editor.right() + 1, editor.top()},
        {editor.left() - size.width(), editor.top()},
        room.topRight() - QPoint(size.width() - 1, 0),
        room.bottomRight() - QPoint(size.width() - 1, size.height() - 1),
        room.topLeft(),
        room.bottomLeft() - QPoint(0, size.height() - 1),
    };
    QPoint best = places.last();
    qint64 least = -1;
    for (QPoint at : places) {
        // Pulls a place off the screen back into the room, possibly over the editor, where its
        // coverage then counts against it. For a room of 0 to 1919 and a width of 400, x = 1801
        // becomes 1519. The inner max keeps the upper bound from falling below the lower one when
        // the window is larger than the room, as std::clamp requires.
        at.setX(
            std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - size.width())));
        at.setY(
            std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - size.height())));
        const qint64 covered = coveredArea(m_form, QRect(at, size));
        // The value -1 means nothing is measured yet; the strict comparison keeps the earlier
        // place on a tie.
        if (least < 0 || covered < least) {
            least = covered;
            best = at;
        }
    }
    m_window->move(best);
}

// Needs the window and the probe, so it may run only after openWindow() has created them.
void CheckController::refresh() {
    m_window->setFindings(m_form.session().checkFindings(*m_pictures));
}

}  // namespace vopralis

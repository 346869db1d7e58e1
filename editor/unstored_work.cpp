/*
 * Guards edits on screen that the session has not stored, and a test with unsaved changes.
 * leaveQuestion, leaveTest and storeBeforeWriting ask the user and act through two callbacks, one
 * storing the question and one saving the test. Apart from them, session signals restart a timer
 * whose timeout shows or hides the mark beside the question label. A tick given in leaveQuestion
 * lets later questions be stored unasked while this object lives.
 */
#include "editor/unstored_work.h"

#include <QLabel>
#include <QTimer>

#include "platform/messages.h"
#include "session/edit_session.h"

namespace vopralis {

namespace {

const QString kStoreWithoutAsking = QStringLiteral("Запоминать без вопроса до закрытия программы");

// Typing goes on without the mark's check: it looks once the teacher pauses.
constexpr int kMarkPauseMs = 150;

}  // namespace

UnstoredWork::UnstoredWork(QWidget* window, EditSession& session, QLabel* questionLabel,
                           std::function<void()> storeOnScreen, std::function<bool()> save)
    : QObject(window),
      m_window(window),
      m_session(session),
      m_questionLabel(questionLabel),
      m_mark(new QLabel(questionLabel->parentWidget())),
      m_markUpdate(new QTimer(this)),
      m_storeOnScreen(std::move(storeOnScreen)),
      m_save(std::move(save)) {
    setObjectName(QStringLiteral("UnstoredWork"));
    m_mark->setObjectName(QStringLiteral("LbUnstored"));
    m_mark->setTextFormat(Qt::PlainText);
    m_mark->setText(QStringLiteral("не запомнен"));
    m_mark->setAccessibleName(QStringLiteral("Вопрос не запомнен"));
    m_mark->setAccessibleDescription(
        QStringLiteral("Вопрос на экране изменён и ещё не запомнен в тесте"));
    m_mark->hide();
    m_markUpdate->setSingleShot(true);
    m_markUpdate->setInterval(kMarkPauseMs);
    connect(m_markUpdate, &QTimer::timeout, this, &UnstoredWork::updateMark);
    // start() on a running timer begins the wait anew: changes at 0, 100 and 200 ms lead to one
    // check, at 350 ms.
    const auto later = [this] { m_markUpdate->start(); };
    for (auto signal : {&EditSession::contentChanged, &EditSession::draftChanged})
        connect(&session, signal, this, later);
    connect(&session, &EditSession::currentChanged, this, later);
    connect(&session, &EditSession::countChanged, this, later);
}

void UnstoredWork::placeMark() {
    // Right of the label's own text, where no control of the window stands.
    QFont font = m_questionLabel->font();
    // A 12-point label gives an 8-point mark. A font sized in pixels reports -1, which ends as 1,
    // since a point size must be above zero.
    font.setPointSize(std::max(1, font.pointSize() * 2 / 3));
    m_mark->setFont(font);
    m_mark->adjustSize();
    const QRect label = m_questionLabel->geometry();
    // right() is the label's last pixel column, so the mark starts one past it. The label and the
    // mark share a parent, hence the same coordinates.
    m_mark->move(label.right() + 1, label.top() + (label.height() - m_mark->height()) / 2);
}

void UnstoredWork::updateMark() {
    const bool unstored = m_session.draftDiffers() || m_session.typedIntoEmptyTest();
    if (unstored == m_mark->isVisible()) return;
    if (unstored) placeMark();
    m_mark->setVisible(unstored);
}

// Not a plain question: once the tick is set, this stores the question itself and returns false.
// Call it only when there is something to store.
bool UnstoredWork::askingWanted() {
    if (!m_storeWithoutAsking) return true;
    m_storeOnScreen();
    return false;
}

UnstoredWork::Leave UnstoredWork::leaveQuestion() {
    const bool typedIntoEmpty = m_session.typedIntoEmptyTest();
    if (!typedIntoEmpty && !m_session.draftDiffers()) return Leave::Unchanged;
    if (!askingWanted()) return Leave::Stored;
    const QString text =
        typedIntoEmpty
            ? QStringLiteral(
                  "На экране набран вопрос, которого ещё нет в тесте. Сделать его "
                  "вопросом 1?")
            : QStringLiteral("Вопрос %1 изменён на экране, но не запомнен. Запомнить его?")
                  .arg(m_session.currentQuestion());
    const CheckedAnswer answer = AskYesNoCancel(m_window, text, kStoreWithoutAsking);
    // Cancel is handled before the tick is read, so a tick given with it changes nothing.
    if (answer.answer == MessageAnswer::Cancel) return Leave::Stay;
    if (answer.ticked) m_storeWithoutAsking = true;
    if (answer.answer == MessageAnswer::Yes) {
        m_storeOnScreen();
        return Leave::Stored;
    }
    m_session.discardDraft();
    return Leave::Discarded;
}

bool UnstoredWork::leaveTest() {
    // The question comes first: storing it can modify the test, and the check for unsaved changes
    // below has to see that.
    if (leaveQuestion() == Leave::Stay) return false;
    if (!m_session.hasUnsavedChanges()) return true;
    const QString title =
        m_session.title().isEmpty() ? QStringLiteral("без названия") : m_session.title();
    switch (
        AskYesNoCancel(m_window, QStringLiteral("Сохранить изменения в тесте «%1»?").arg(title))) {
        case MessageAnswer::Yes:
            // A save that did not happen returns false, so the caller keeps the test.
            return m_save();
        case MessageAnswer::No:
            return true;
        default:
            return false;
    }
}

bool UnstoredWork::storeBeforeWriting() {
    if (m_session.typedIntoEmptyTest()) return leaveQuestion() != Leave::Stay;
    // draftDiffers() is tested first because askingWanted() may store at once.
    if (!m_session.draftDiffers() || !askingWanted()) return true;
    const QString text = QStringLiteral(
                             "Вопрос %1 изменён на экране, но не запомнен. Запомнить "
                             "его перед сохранением?")
                             .arg(m_session.currentQuestion());
    switch (AskYesNoCancel(m_window, text)) {
        case MessageAnswer::Yes:
            m_storeOnScreen();
            return true;
        case MessageAnswer::No:
            // Unlike No in leaveQuestion, this discards nothing: the edits stay on screen and the
            // write goes ahead without them.
            return true;
        default:
            return false;
    }
}

}  // namespace vopralis

/*
 * Walks a search through the test and keeps the find window, the selection in the boxes and the
 * session in step. The window's signals lead to find, replaceOne and replaceAll, and each builds a
 * TextSearch from the options as they stand at that moment. m_last links one call to the next:
 * show sets it, startingPoint goes on from it and replaceOne acts on it. It is dropped when
 * nothing is found, after replacing all, and when the session reports another test.
 */
#include "editor/find_controller.h"

#include <QAction>
#include <QMenu>
#include <QTextBlock>

#include "core/ansi.h"
#include "editor/beside_window.h"
#include "editor/command_table.h"
#include "editor/find_window.h"
#include "editor/form.h"
#include "platform/messages.h"
#include "platform/widgets/plain_text_box.h"

namespace vopralis {

namespace {

// Where a byte of a stored text stands in its box, which shows CR LF as one line break.
int boxPosition(const QByteArray& text, qsizetype position) {
    qsizetype pairs = 0;
    // Starts at 1 because each step looks back one byte. In the text a, CR, LF, b the b is byte 3;
    // one pair lies before it, so it stands at 2 in the box.
    for (qsizetype i = 1; i < position && i < text.size(); ++i)
        if (text[i] == '\n' && text[i - 1] == '\r') ++pairs;
    return static_cast<int>(position - pairs);
}

const QByteArray& fieldText(const Question& q, int field) {
    return field == 0 ? q.question : q.answers[field - 1];
}

// Orders hits by question, then field, then position. Length is left out, so of two hits at one
// place neither is before the other, which is how find recognises the same place.
bool before(const TextHit& a, const TextHit& b) {
    return std::tie(a.question, a.field, a.position) < std::tie(b.question, b.field, b.position);
}

}  // namespace

FindController::FindController(TTestForm& form) : QObject(&form), m_form(form) {
    setObjectName(QStringLiteral("FindController"));
    QAction* find = MakeCommand(
        &form, {"mnuFind", QStringLiteral("Найти..."), {QKeySequence(Qt::CTRL | Qt::Key_F)}},
        [this] { openWindow(false); });
    QAction* replace = MakeCommand(
        &form, {"mnuReplace", QStringLiteral("Заменить..."), {QKeySequence(Qt::CTRL | Qt::Key_H)}},
        [this] { openWindow(true); });
    QMenu* menu = form.serviceMenu();
    menu->addSeparator();
    menu->addActions({find, replace});
}

void FindController::openWindow(bool replacing) {
    // The window and its connections are made once and reused; connecting again would run each
    // handler twice.
    if (!m_window) {
        m_window = new FindWindow(&m_form);
        AddUndoKeys(m_form, *m_window);
        const auto guarded = [this](auto run) {
            return [this, run] { RunCommand(&m_form, [this, run] { (this->*run)(); }); };
        };
        connect(m_window, &FindWindow::findNext, this, [this] { find(true); });
        connect(m_window, &FindWindow::findPrevious, this, [this] { find(false); });
        connect(m_window, &FindWindow::replaceOne, this, guarded(&FindController::replaceOne));
        connect(m_window, &FindWindow::replaceAll, this, guarded(&FindController::replaceAll));
        // Another test or question: the search starts again where the teacher is.
        connect(&m_form.session(), &EditSession::testReplaced, this, [this] { m_last.reset(); });
    }
    m_window->open(replacing);
}

QString FindController::notFound(const SearchOptions& options) const {
    if (options.pattern.isEmpty()) return QStringLiteral("Введите текст, который нужно найти.");
    return QStringLiteral("Не найдено: «%1».").arg(FromAnsi(options.pattern));
}

TextHit FindController::startingPoint(bool forward) const {
    const int current = m_form.session().currentQuestion();
    // The last hit counts while its question is still on screen; after a move to another question
    // the search starts from that one.
    if (m_last && m_last->question == current) return *m_last;
    // From the start of the question on screen, or back from its end.
    if (forward) return {current, 0, 0, 0};
    // A place far past the end of the last field, so that a backward search takes in the whole
    // question.
    return {current, SearchFields - 1, std::numeric_limits<int>::max() / 2, 0};
}

void FindController::find(bool forward) {
    const TextSearch search(m_window->options());
    const TestDocument shown = m_form.session().snapshot();
    const TextHit from = startingPoint(forward);
    const std::optional<TextHit> hit = search.next(shown.table, shown.QuestionCount, from, forward);
    if (!hit) {
        m_last.reset();
        m_window->setStatus(notFound(search.options()));
        return;
    }
    // A zero length marks a bare starting point, a longer one a hit already shown. Forward from
    // {3, 0, 0, 0}, a hit at that same place is a first find; from {3, 0, 0, 4} it means the
    // search has come all the way round. Going back, a hit that is not before the start has
    // wrapped.
    const bool samePlace = !before(from, *hit) && !before(*hit, from);
    const bool wrapped =
        forward ? before(*hit, from) || (samePlace && from.length > 0) : !before(*hit, from);
    // Set before show, which may put its own message about a too long text in its place.
    m_window->setStatus(wrapped ? (forward ? QStringLiteral("Поиск продолжен с начала теста.")
                                           : QStringLiteral("Поиск продолжен с конца теста."))
                                : QStringLiteral("Вопрос %1").arg(hit->question));
    // The teacher stayed with the question on screen: nothing was shown.
    if (!show(*hit)) m_window->setStatus({});
}

bool FindController::show(const TextHit& hit) {
    // Cleared first, so that a refused move leaves no hit for replaceOne to act on.
    m_last.reset();
    m_form.showQuestionNumber(hit.question);
    // showQuestionNumber returns nothing, so a refusal is seen by the session still being at
    // another question.
    if (m_form.session().currentQuestion() != hit.question) return false;
    m_last = hit;
    auto* box = static_cast<PlainTextBox*>(m_form.questionBoxes().at(hit.field));
    // A text too long to show whole shows only its beginning: nothing to select there.
    if (box->holdsLongText()) {
        m_window->setStatus(QStringLiteral("Найдено в вопросе %1, но текст слишком длинный, "
                                           "чтобы показать его целиком.")
                                .arg(hit.question));
        return true;
    }
    const QByteArray& text =
        fieldText(m_form.session().snapshot().table.slot(hit.question), hit.field);
    const int start = boxPosition(text, hit.position);
    QTextCursor cursor(box->document());
    cursor.setPosition(start);
    cursor.setPosition(start + static_cast<int>(hit.length), QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    box->ensureCursorVisible();
    return true;
}

void FindController::replaceOne() {
    const TextSearch search(m_window->options());
    // The hit shown last, when it is still on screen; else the next one is found first.
    if (!m_last || m_last->question != m_form.session().currentQuestion()) {
        find(true);
        return;
    }
    // Copied because m_last is overwritten below, while the status still needs the number of the
    // question changed.
    const TextHit hit = *m_last;
    const QByteArray replacement = m_window->replacement();
    if (!m_form.session().replaceHit(search, hit, replacement)) {
        find(true);
        return;
    }
    // On from the end of the text put in.
    m_last = TextHit{hit.question, hit.field, hit.position + replacement.size(), 0};
    // After a hit at byte 4 and 2 bytes put in, this starts at byte 6, so a replacement that
    // itself holds the pattern is not matched again there.
    find(true);
    if (!m_window->isVisible()) return;
    // Takes the place of the status that find has just written.
    m_window->setStatus(QStringLiteral("Заменено в вопросе %1.").arg(hit.question));
}

void FindController::replaceAll() {
    const TextSearch search(m_window->options());
    const int replaced = m_form.session().replaceAll(search, m_window->replacement());
    // The old position may no longer fit the changed texts.
    m_last.reset();
    m_window->setStatus(replaced == 0 ? notFound(search.options())
                                      : QStringLiteral("Заменено: %1.").arg(replaced));
}

}  // namespace vopralis

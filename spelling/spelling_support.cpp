/*
 * Loads a dictionary on a worker thread, keeps a cache of answers about words, and builds the
 * spelling part of the boxes' context menus. Highlighters ask lookUp, which queues words without
 * an answer; a timer gathers them into a batch for the worker, and answersIn stores the results
 * and tells the highlighters. The cache, the queue and the state flags are touched only on the
 * object's own thread, as the worker posts its results back through invokeMethod. Checking starts
 * only after a successful load, since checkPending needs the checker.
 */
#include "spelling/spelling_support.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMutex>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTextBlock>
#include <algorithm>

#include "core/ansi.h"
#include "spelling/spell_checker.h"
#include "spelling/spelling_highlighter.h"
#include "spelling/word_scanner.h"

namespace vopralis {

namespace {

constexpr int kBatchDelayMs = 150;
constexpr int kMaxSuggestions = 7;
constexpr qsizetype kMaxKnownWords = 200000;

QString g_dictionary;

// The first folder that holds the .aff file wins. With none found the first folder's path is
// returned anyway, so the result is never empty.
QString defaultDictionary() {
    const QString folders[] = {QStringLiteral("/usr/share/hunspell"),
                               QStringLiteral("/usr/share/myspell"),
                               QStringLiteral("/usr/share/myspell/dicts")};
    for (const QString& folder : folders) {
        const QString aff = folder + QStringLiteral("/ru_RU.aff");
        if (QFileInfo::exists(aff)) return aff;
    }
    return QStringLiteral("/usr/share/hunspell/ru_RU.aff");
}

// One checker a process for each dictionary and list, kept for the process: a window made
// later (and every test) finds it loaded.
std::shared_ptr<SpellChecker> sharedChecker(const QString& aff, const QString& personal,
                                            QString* error) {
    // Held during the load as well, so a second caller waits and then finds the finished checker
    // instead of loading it again. A failed load isn't stored, and a later call tries afresh.
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<SpellChecker>> loaded;
    QMutexLocker lock(&mutex);
    const QString key = aff + u'\n' + personal;
    if (std::shared_ptr<SpellChecker> checker = loaded.value(key)) return checker;
    std::shared_ptr<SpellChecker> checker = SpellChecker::Load(aff, personal, error);
    if (checker) loaded.insert(key, checker);
    return checker;
}

struct WordAt {
    int start = -1;  // in the document
    int length = 0;
    QString text;
};

// Finds the word that touches the cursor, both ends included, and turns its block offset into a
// document position: in a block at 100, a word at offset 4 gets start 104. Off any word, start
// stays -1.
WordAt wordAt(const QTextCursor& cursor) {
    const QTextBlock block = cursor.block();
    const QString text = block.text();
    const int offset = cursor.positionInBlock();
    WordAt word;
    ScanWords(text, [&](qsizetype start, qsizetype length) {
        if (offset >= start && offset <= start + length) {
            word.start = block.position() + static_cast<int>(start);
            word.length = static_cast<int>(length);
            word.text = text.mid(start, length);
        }
    });
    return word;
}

}  // namespace

void SetSpellingDictionary(const QString& affPath) { g_dictionary = affPath; }

QString SpellingDictionary() { return g_dictionary.isEmpty() ? defaultDictionary() : g_dictionary; }

QString PersonalWordListPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/personal-words.txt");
}

SpellingSupport::SpellingSupport(const QList<QPlainTextEdit*>& boxes, QObject* parent)
    : QObject(parent),
      m_boxes(boxes.cbegin(), boxes.cend()),
      m_dictionary(SpellingDictionary()),
      m_personalList(PersonalWordListPath()) {
    // With one thread, the load and the batches run one after another.
    m_pool.setMaxThreadCount(1);
    m_batchTimer.setSingleShot(true);
    m_batchTimer.setInterval(kBatchDelayMs);
    connect(&m_batchTimer, &QTimer::timeout, this, &SpellingSupport::checkPending);
    // Paint and context menu events of a scroll area reach its viewport, not the box itself.
    for (QPlainTextEdit* box : boxes) box->viewport()->installEventFilter(this);
}

void SpellingSupport::startLoading() {
    // Several paints may each schedule this call before the first one runs; the flag lets only one
    // load through.
    if (m_loadStarted) return;
    m_loadStarted = true;
    m_pool.start([this, aff = m_dictionary, personal = m_personalList] {
        QString error;
        std::shared_ptr<SpellChecker> checker = sharedChecker(aff, personal, &error);
        // The destructor waits for this task; a call queued to a deleted object is dropped.
        QMetaObject::invokeMethod(this, [this, checker, error] { loaded(checker, error); });
    });
}

SpellingSupport::~SpellingSupport() {
    // The tasks capture this, so they must finish before any member goes. The highlighters follow
    // while the object they refer to still exists.
    m_pool.waitForDone();
    detachHighlighters();
}

void SpellingSupport::loaded(std::shared_ptr<SpellChecker> checker, const QString& error) {
    if (!checker) {
        // This state is final for the object: m_loadStarted stays set, so no second load is tried.
        m_state = State::Missing;
        emit dictionaryMissing(error);
        return;
    }
    m_checker = std::move(checker);
    m_state = State::Ready;
    if (m_enabled) attachHighlighters();
    emit ready();
}

void SpellingSupport::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // Before the load ends only the flag changes; loaded() reads it to decide whether to attach.
    if (m_state != State::Ready) return;
    if (enabled)
        attachHighlighters();
    else
        detachHighlighters();
}

void SpellingSupport::attachHighlighters() {
    // At once rather than on the next turn of the event loop, so that the words are queued
    // for checking now.
    for (QPlainTextEdit* box : m_boxes) {
        if (!box) continue;
        auto* highlighter = new SpellingHighlighter(*this, *box);
        highlighter->rehighlight();
        m_highlighters << highlighter;
    }
}

void SpellingSupport::detachHighlighters() {
    // A highlighter takes its underlines with it.
    for (SpellingHighlighter* highlighter : m_highlighters) delete highlighter;
    m_highlighters.clear();
}

void SpellingSupport::rehighlightAll() {
    for (SpellingHighlighter* highlighter : m_highlighters)
        if (highlighter) highlighter->rehighlight();
}

// Never asks the checker itself. A running timer isn't restarted, so a batch leaves about 150 ms
// after its first new word even if typing goes on. During a check the word just waits, and
// answersIn starts the timer for it.
SpellingSupport::Word SpellingSupport::lookUp(QStringView word) {
    const QString key = word.toString();
    const auto found = m_known.constFind(key);
    if (found != m_known.constEnd()) return found.value() ? Word::Known : Word::Unknown;
    m_pending.insert(key);
    if (!m_checking && !m_batchTimer.isActive()) m_batchTimer.start();
    return Word::Pending;
}

void SpellingSupport::checkPending() {
    if (m_checking || m_pending.isEmpty() || !m_checker) return;
    m_checking = true;
    QStringList words(m_pending.cbegin(), m_pending.cend());
    // Emptied as the batch leaves, so words that arrive during the check collect for the next one.
    m_pending.clear();
    m_pool.start([this, words = std::move(words), checker = m_checker] {
        QHash<QString, bool> answers;
        answers.reserve(words.size());
        for (const QString& word : words) answers.insert(word, checker->isCorrect(word));
        QMetaObject::invokeMethod(this, [this, answers] { answersIn(answers); });
    });
}

void SpellingSupport::answersIn(const QHash<QString, bool>& answers) {
    // Reset before the highlighters redraw, because their lookUp calls start the timer only when
    // no check is running. The answers must be in m_known by then too, or the same words would be
    // queued again.
    m_checking = false;
    // The size is tested before the insert, so 200000 entries still stay and 200001 are dropped.
    // Dropped words are queued again when their block is next drawn.
    if (m_known.size() > kMaxKnownWords) m_known.clear();
    m_known.insert(answers);
    const bool anyUnknown =
        std::any_of(answers.cbegin(), answers.cend(), [](bool correct) { return !correct; });
    for (SpellingHighlighter* highlighter : m_highlighters)
        if (highlighter) highlighter->answersArrived(anyUnknown);
    if (!m_pending.isEmpty()) m_batchTimer.start();
}

// Works without a running event loop: each pass waits for the worker, then delivers the posted
// loaded or answersIn call by hand. Batches are started directly rather than by the timer.
// Redrawing may queue more words, hence the loop; a missing dictionary ends it.
void SpellingSupport::waitUntilChecked() {
    startLoading();
    while (m_state == State::Loading || m_checking || !m_pending.isEmpty()) {
        if (m_state == State::Missing) return;
        if (!m_checking && !m_pending.isEmpty()) checkPending();
        m_pool.waitForDone();
        QCoreApplication::sendPostedEvents(this);
    }
}

void SpellingSupport::addToPersonal(const QString& word) {
    QString error;
    if (!m_checker->addToPersonal(word, &error)) emit personalListFailed(error);
    // Stored as correct without a new check, so the redraw removes the underline at once, even if
    // the list reported an error.
    m_known.insert(word, true);
    rehighlightAll();
}

void SpellingSupport::removeFromPersonal(const QString& word) {
    QString error;
    if (!m_checker->removeFromPersonal(word, &error)) emit personalListFailed(error);
    // Asked again: the dictionary itself may know the word.
    m_known.remove(word);
    // The redraw is what queues the word again: lookUp finds no answer and treats it as pending.
    rehighlightAll();
}

QMenu* SpellingSupport::contextMenuFor(QPlainTextEdit* box, const QPoint& viewportPos) {
    QMenu* menu = box->createStandardContextMenu(viewportPos);
    if (m_state != State::Ready || !m_enabled) return menu;
    const WordAt word = wordAt(box->cursorForPosition(viewportPos));
    if (word.start < 0) return menu;
    // Tested before isCorrect, which would otherwise end the method early for a personal word that
    // the checker accepts.
    if (m_checker->isPersonal(word.text)) {
        // A word added by mistake goes out of the list as it came in.
        auto* remove = new QAction(QStringLiteral("Удалить из словаря"), menu);
        remove->setObjectName(QStringLiteral("RemoveFromDictionary"));
        connect(remove, &QAction::triggered, this,
                [this, text = word.text] { removeFromPersonal(text); });
        // Null for an empty menu, in which case Qt appends the new items instead of inserting
        // them.
        QAction* first = menu->actions().value(0);
        menu->insertAction(first, remove);
        menu->insertSeparator(first);
        return menu;
    }
    // Put to the checker directly, so a word still waiting for its batch gets its items too.
    if (m_checker->isCorrect(word.text)) return menu;
    QAction* first = menu->actions().value(0);
    QList<QAction*> items;
    // Counts only the suggestions offered: of ten with two that ToAnsi rejects, seven of the
    // remaining eight are shown.
    int shown = 0;
    for (const QString& suggestion : m_checker->suggestions(word.text)) {
        // Only what the test file can hold is offered.
        if (!ToAnsi(suggestion) || shown == kMaxSuggestions) continue;
        ++shown;
        auto* replace = new QAction(suggestion, menu);
        QFont bold = replace->font();
        bold.setBold(true);
        replace->setFont(bold);
        connect(replace, &QAction::triggered, box, [box, word, suggestion] {
            // A separate cursor selects the word by document position, such as 104 to 109 for five
            // letters, and insertText replaces that selection.
            QTextCursor cursor(box->document());
            cursor.setPosition(word.start);
            cursor.setPosition(word.start + word.length, QTextCursor::KeepAnchor);
            cursor.insertText(suggestion);
        });
        items << replace;
    }
    if (items.isEmpty()) {
        auto* none = new QAction(QStringLiteral("Нет вариантов"), menu);
        none->setEnabled(false);
        items << none;
    }
    auto* add = new QAction(QStringLiteral("Добавить в словарь"), menu);
    add->setObjectName(QStringLiteral("AddToDictionary"));
    connect(add, &QAction::triggered, this, [this, text = word.text] { addToPersonal(text); });
    items << add;
    menu->insertActions(first, items);
    // Goes in before the old first action, and so lands between the spelling items and the
    // standard ones.
    menu->insertSeparator(first);
    return menu;
}

bool SpellingSupport::eventFilter(QObject* watched, QEvent* event) {
    // Loading the dictionary takes longer than the whole start of the window: it begins
    // once a box is on the screen, in the turn of the event loop after that paint.
    if (event->type() == QEvent::Paint && !m_loadStarted)
        QTimer::singleShot(0, this, &SpellingSupport::startLoading);
    // Until the dictionary is ready, or while checking is off, the box handles the event and shows
    // its own menu.
    if (event->type() != QEvent::ContextMenu || m_state != State::Ready || !m_enabled)
        return QObject::eventFilter(watched, event);
    for (QPlainTextEdit* box : m_boxes) {
        if (!box || box->viewport() != watched) continue;
        auto* e = static_cast<QContextMenuEvent*>(event);
        std::unique_ptr<QMenu> menu(contextMenuFor(box, e->pos()));
        menu->exec(e->globalPos());
        // Stops the event here, or the box would open its standard menu as well.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vopralis

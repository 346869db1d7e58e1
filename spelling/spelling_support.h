#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QThreadPool>
#include <QTimer>
#include <memory>

class QMenu;
class QPlainTextEdit;

namespace vopralis {

class SpellChecker;
class SpellingHighlighter;

// The dictionary used from now on: a Hunspell .aff with its .dic beside it. Empty (the
// default) means Russian from the system's Hunspell folders.
void SetSpellingDictionary(const QString& affPath);
QString SpellingDictionary();
// The personal word list: in QStandardPaths::AppDataLocation.
QString PersonalWordListPath();

// Spelling in a set of text boxes: the dictionary is loaded on a thread of its own (one
// load a process) once the boxes are first drawn or a caller waits for it, words are checked there
// in batches, never while a key is handled; the boxes' highlighters only look up answers already
// known. The box's context menu gets the suggestions for the word under the pointer and "Добавить в
// словарь" at its top, or "Удалить из словаря" for a word of the personal list. Nothing of this
// changes a box's text unless the user picks a suggestion.
class SpellingSupport : public QObject {
    Q_OBJECT
public:
    enum class State { Loading, Ready, Missing };
    enum class Word { Known, Unknown, Pending };

    SpellingSupport(const QList<QPlainTextEdit*>& boxes, QObject* parent = nullptr);
    // Waits for the load and the batch in progress.
    ~SpellingSupport() override;

    State state() const { return m_state; }
    bool isEnabled() const { return m_enabled; }
    // Switches checking on or off; off removes every underline.
    void setEnabled(bool enabled);

    // For the highlighters: what is known of a word; an unknown one is queued for checking.
    Word lookUp(QStringView word);

    // The box's context menu at a point of its viewport, with the spelling items on top
    // when the word there is unknown. The caller owns the menu.
    QMenu* contextMenuFor(QPlainTextEdit* box, const QPoint& viewportPos);

    // Waits until the dictionary is loaded and every word queued so far is checked and
    // drawn (for tests and benchmarks).
    void waitUntilChecked();

signals:
    void ready();
    void dictionaryMissing(const QString& message);
    void personalListFailed(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startLoading();
    void loaded(std::shared_ptr<SpellChecker> checker, const QString& error);
    void attachHighlighters();
    void detachHighlighters();
    void checkPending();
    void answersIn(const QHash<QString, bool>& answers);
    void addToPersonal(const QString& word);
    void removeFromPersonal(const QString& word);
    void rehighlightAll();

    // Either may go before this object: the boxes with their window, the highlighters with
    // their boxes' documents.
    QList<QPointer<QPlainTextEdit>> m_boxes;
    QList<QPointer<SpellingHighlighter>> m_highlighters;
    QString m_dictionary;  // as chosen when this object was made
    QString m_personalList;
    std::shared_ptr<SpellChecker> m_checker;
    State m_state = State::Loading;
    bool m_loadStarted = false;
    bool m_enabled = true;
    QHash<QString, bool> m_known;  // word -> correct
    QSet<QString> m_pending;
    bool m_checking = false;
    QTimer m_batchTimer;
    QThreadPool m_pool;
};

}  // namespace vopralis

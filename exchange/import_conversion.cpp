/*
 * Turns questions read from a file into Windows-1251 questions of a test, in two stages that share
 * the candidate list and one report. take() judges questions one by one, keeps those that fit and
 * returns false once there is no room. finish() then settles the characters the encoding cannot
 * hold and, unless they block the import, stores the pictures and builds the result. It belongs
 * after the last take(), since it moves the report out and empties the candidates.
 */
#include "exchange/import_conversion.h"

#include <QDir>
#include <QSet>

#include "core/ansi.h"

namespace vopralis {

namespace {

// Where a text sits in its question, for the report.
QString placeName(int field) {
    if (field == 0) return QStringLiteral("в тексте вопроса");
    return QStringLiteral("в ответе %1").arg(field);
}

QString describe(const QString& character) {
    // A surrogate pair comes out of toUcs4 as one code. Short codes are padded to four digits: 3B1
    // is shown as U+03B1, while 1F600 stays as it is.
    const char32_t code = character.toUcs4().value(0);
    const QString hex = QString::number(quint32(code), 16).toUpper().rightJustified(4, u'0');
    return QStringLiteral("«%1» (U+%2)").arg(character, hex);
}

// The characters of `text` that Windows-1251 cannot hold, each once, in order; a pair of
// surrogates is one character. With `replace` they become '?' in *text.
QStringList unholdable(QString* text, bool replace) {
    if (ToAnsi(*text)) return {};  // the usual case, in one pass
    QStringList found;
    QSet<QString> seen;
    QString kept;
    for (qsizetype i = 0; i < text->size(); ++i) {
        QString character(text->at(i));
        if (text->at(i).isHighSurrogate() && i + 1 < text->size() &&
            text->at(i + 1).isLowSurrogate())
            character += text->at(++i);
        // A surrogate pair has size 2, so it is never holdable and becomes one '?', not two.
        const bool holdable =
            character.size() == 1 &&
            (IsAnsiChar(character[0]) || character[0] == u'\r' || character[0] == u'\n');
        if (holdable) {
            kept += character;
            continue;
        }
        if (!seen.contains(character)) {
            seen.insert(character);
            found << character;
        }
        kept += u'?';
    }
    if (replace) *text = kept;
    return found;
}

qsizetype withText(const ReadQuestion& q) {
    qsizetype n = 0;
    // An answer of white space alone counts as empty.
    for (const QString& a : q.answers) n += !a.trimmed().isEmpty();
    return n;
}

// The characters of the question's texts that Windows-1251 cannot hold, with their places.
QStringList unholdableIn(const ReadQuestion& q) {
    QStringList found;
    for (int field = 0; field <= q.answers.size(); ++field) {
        // Worked on as a copy, because unholdable() takes a pointer to a text it may change and q
        // is const here.
        QString text = field == 0 ? q.text : q.answers[field - 1];
        for (const QString& character : unholdable(&text, false))
            found << describe(character) + u' ' + placeName(field);
    }
    return found;
}

}  // namespace

QuestionIntake::QuestionIntake(const ImportOptions& options) : m_options(options) {}

// The first check that fails gives the only reason reported, so their order matters. Room is
// checked last: an unusable question met when the test is already full still gets its own reason
// and does not stop the reading.
bool QuestionIntake::take(ReadQuestion&& q) {
    const qsizetype answers = q.answers.size() + q.answersNotKept;
    const qsizetype rights = q.correct.count(true);
    const QStringList unholdableHere = m_options.skipUnholdable ? unholdableIn(q) : QStringList();
    if (!q.unsupported.isEmpty()) {
        m_report.leaveOut(q.number, q.unsupported);
    } else if (withText(q) < 2 && q.answersNotKept == 0) {
        // When some answers were counted but not kept, the kept ones cannot show how many have
        // text, so such a question goes on to the next check.
        m_report.leaveOut(q.number, QStringLiteral("меньше двух непустых ответов"));
    } else if (answers > AnswersPerQuestion) {
        m_report.leaveOut(q.number, QStringLiteral("больше пяти ответов (%1)").arg(answers));
    } else if (rights > 1) {
        m_report.leaveOut(q.number,
                          QStringLiteral("несколько правильных ответов (%1)").arg(rights));
    } else if (!unholdableHere.isEmpty()) {
        m_report.leaveOut(q.number,
                          QStringLiteral("символы, которых нет в кодировке Windows-1251: ") +
                              unholdableHere.join(QStringLiteral(", ")));
    } else if (m_candidates.size() >= m_options.room) {
        // The test is full: the rest of the file is not read.
        m_report.leaveOut(
            q.number,
            QStringLiteral("в тесте нет места: в нём не больше %1 вопросов").arg(MaxQuestions));
        return false;
    } else {
        // indexOf gives -1 when no answer is marked, which makes right 0; for false, true, false
        // it is 1 + 1 = 2. This and the place in the test are worked out before q is moved into
        // the list.
        const int right = int(q.correct.indexOf(true)) + 1;
        m_report.placeInTest.insert(q.number, int(m_candidates.size()) + 1);
        m_candidates.append({std::move(q), right});
    }
    return true;
}

ImportOutcome QuestionIntake::finish(PictureConverter& pictures) {
    ImportOutcome outcome;
    outcome.report = std::move(m_report);
    ExchangeReport& report = outcome.report;
    const ImportOptions& options = m_options;
    QList<Candidate>& candidates = m_candidates;

    // Every candidate is checked before any is converted, so a blocked import names the characters
    // of all of them and has stored no picture.
    for (Candidate& c : candidates) {
        for (int field = 0; field <= c.read.answers.size(); ++field) {
            QString* text = field == 0 ? &c.read.text : &c.read.answers[field - 1];
            for (const QString& character : unholdable(text, options.replaceUnholdable)) {
                const QString where = describe(character) + u' ' + placeName(field);
                if (options.replaceUnholdable)
                    report.note(c.read.number, where + QStringLiteral(" заменён на «?»"));
                else
                    report.cannotHold(c.read.number, where);
            }
        }
    }
    if (!report.unholdable.isEmpty()) {
        outcome.blocked = true;
        candidates.clear();
        return outcome;
    }

    for (const Candidate& c : candidates) {
        Question q;
        // The result of ToAnsi is used without a check: this relies on the loop above having
        // replaced what does not fit, or on the early return.
        q.question = *ToAnsi(c.read.text);
        // take() lets through at most AnswersPerQuestion answers, which bounds k.
        for (int k = 0; k < c.read.answers.size(); ++k) q.answers[k] = *ToAnsi(c.read.answers[k]);
        q.rightAnswer = c.right;
        if (c.right == 0) report.note(c.read.number, QStringLiteral("правильный ответ не отмечен"));
        for (const QString& note : c.read.notes) report.note(c.read.number, note);
        if (!c.read.pictureNote.isEmpty()) report.note(c.read.number, c.read.pictureNote);
        if (!c.read.pictureData.isEmpty()) {
            QString why;
            std::optional<QString> name;
            // Without a folder store() is not called and name stays empty; the question is still
            // imported, with a note in place of its picture.
            if (options.picturesFolder.isEmpty())
                why = QStringLiteral("не указана папка рисунков");
            else
                name = pictures.store(c.read.pictureData, c.read.pictureName,
                                      options.picturesFolder, &why);
            if (name) {
                q.picture = name->toLatin1();
                outcome.picturesWritten << QDir(options.picturesFolder).filePath(*name);
            } else {
                report.note(
                    c.read.number,
                    QStringLiteral("рисунок «%1» не загружен: %2").arg(c.read.pictureName, why));
            }
        }
        outcome.questions.append(q);
    }
    candidates.clear();
    report.done = int(outcome.questions.size());
    return outcome;
}

ImportOutcome ConvertForTest(const QList<ReadQuestion>& read, PictureConverter& pictures,
                             const ImportOptions& options) {
    QuestionIntake intake(options);
    // take() may move from its argument, so each question of the const list is copied first. After
    // a false the questions already taken are still converted.
    for (const ReadQuestion& q : read)
        if (!intake.take(ReadQuestion(q))) break;
    return intake.finish(pictures);
}

}  // namespace vopralis

/*
 * Turns paragraphs into questions in two passes. The first tries the possible readings of each
 * paragraph in a fixed order, from table row and key to answer, question and continuation, and the
 * first that fits wins; it builds raw questions and gathers the answer key. The second settles the
 * correct answers once everything is read, so a key at the document's end still serves the
 * questions before it. The numbering seen first is remembered and decides how later list items and
 * digits are read.
 */
#include "document_import/question_recognizer.h"

#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include "document_import/answer_key.h"
#include "document_import/picture_size.h"

namespace vopralis {

namespace {

constexpr auto kPattern =
    QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption;

// "Вопрос 1.", "№1", "1." or "1)", then the text.
const QRegularExpression& questionLabel() {
    // One of groups 2, 4 and 5 holds the number, 6 the dot or bracket after a bare number, 7 the
    // text. A bare number needs a space or the end after its mark, so "1.5 кг" is no label.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(?:(вопрос)\s*№?\s*(\d{1,3})\s*[.:)]?|(№)\s*(\d{1,3})\s*[.:)]?|)"
                       R"((\d{1,3})\s*([.)])(?=\s|$))\s*(.*)$)"),
        kPattern);
    return re;
}

// "а)", "А)", "a)", "1)", with a "*" or "+" before it; letters and digits beyond five are
// taken too, so that a question of too many answers is reported rather than broken up.
const QRegularExpression& answerLabel() {
    // Groups 1 to 3 tell the alphabet of the label, and group 4 is the answer's text.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(?:[*+]\s*)?(?:([а-жё])|([a-h])|([1-9]))\s*\)\s*(.*)$)"), kPattern);
    return re;
}

const QRegularExpression& dashLabel() {
    // A digit right after the dash is refused, so "-5" stays a negative number, while "- 5" is an
    // answer.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(?:[*+]\s*)?[-–—•](?!\d)\s*(.*\S.*)$)"), kPattern);
    return re;
}

// "Ответ: б", "Правильный ответ: 2", maybe followed by the answer's text.
const QRegularExpression& answerLine() {
    // After the letter only a mark, a space or the end may come, so "Ответ: белый" does not name
    // answer "б".
    static const QRegularExpression re(
        QStringLiteral(
            R"(^\s*(?:правильный\s+)?ответ\s*[:\-–—]?\s*([а-дa-eсе1-5])(?:\s*[).,;]?(?:\s.*)?)?$)"),
        kPattern);
    return re;
}

// How the questions are numbered, set once by the first list item or question label; TextParen is
// the form "1)".
enum class Numbering { None, Text, TextParen, List };
enum class LabelKind { None, Letter, Digit, Dash };

// A star always makes an answer correct; emphasis does so only when it sets the answer apart from
// others, which finish() decides.
struct Answer {
    QString text;
    bool starred = false;
    bool emphasized = false;
};

// A question as collected, before its correct answers are settled.
struct Building {
    int ownNumber = 0;  // as the document numbers it, for the key
    QString text;
    QList<Answer> answers;
    LabelKind labels = LabelKind::None;
    QStringList pictures;
    int keyed = -1;  // by a line "Ответ: ..."
};

QString shortened(const QString& text) {
    const QString line = text.simplified();
    // A text of 81 characters is cut to 77 and three dots, 80 in all.
    return line.size() > 80 ? line.left(77) + QStringLiteral("...") : line;
}

// The answer's text from `from` on, without the marks of the correct one.
Answer makeAnswer(const DocParagraph& p, qsizetype from) {
    Answer a;
    const QString raw = p.text.mid(from);
    // A mark before the label is taken as one before the text.
    static const QRegularExpression leadingMark(QStringLiteral(R"(^\s*(?:\*|\+(?=\s|\D)))"));
    // The part before `from` holds the label with its mark, as "*б) " does. A plus directly before
    // a digit is not taken as a mark.
    const bool markedBeforeLabel = leadingMark.match(p.text.left(from)).hasMatch();
    a.starred = markedBeforeLabel;
    QString text = raw.trimmed();
    // "+ да" loses its plus, while "+5" keeps it as part of the number.
    static const QRegularExpression starts(QStringLiteral(R"(^(?:\*|\+(?=\s|\D))\s*)"));
    // A plus at the end needs a space before it, so "C++" stays whole.
    static const QRegularExpression ends(QStringLiteral(R"(\s*(?:\*|\s\+)$)"));
    if (const auto m = starts.match(text); m.hasMatch()) {
        a.starred = true;
        text = text.mid(m.capturedLength());
    }
    if (const auto m = ends.match(text); m.hasMatch()) {
        a.starred = true;
        text.chop(m.capturedLength());
    }
    a.text = text.trimmed();
    // A star that is all the answer says ("2) *", the sign of multiplication) is its text.
    if (a.text.isEmpty()) {
        a.text = raw.trimmed();
        a.starred = markedBeforeLabel;
    }
    qsizetype marked = 0;
    qsizetype letters = 0;
    for (qsizetype i = from; i < p.text.size(); ++i) {
        const QChar c = p.text[i];
        // Spaces and punctuation are not weighed, so a comma left unmarked between bold words does
        // not spoil the answer's emphasis.
        if (c.isSpace() || c == u'*' || c == u'+' || c.isPunct()) continue;
        ++letters;
        if (i < p.emphasis.size() && p.emphasis[i]) ++marked;
    }
    // An answer with nothing to weigh, such as "...", is not emphasized.
    a.emphasized = letters > 0 && marked == letters;
    return a;
}

class Recognizer {
public:
    explicit Recognizer(const DocumentContent& content) : m_content(content) {}

    RecognizedDocument run() {
        for (const DocParagraph& p : m_content.paragraphs) take(p);
        // The number given out is the place in the document from 1, which may differ from the
        // document's own number.
        for (int i = 0; i < m_building.size(); ++i) finish(m_building[i], i + 1);
        // With 130 skipped lines, 100 get a note each and one last note tells of the other 30.
        if (m_skipped > kSkippedShown)
            m_out.notes.append(
                {0, QStringLiteral("Пропущено ещё строк: %1").arg(m_skipped - kSkippedShown)});
        return std::move(m_out);
    }

private:
    static constexpr int kSkippedShown = 100;

    // The pointer holds only until open() appends to the list, so take() fetches it anew for each
    // paragraph.
    Building* current() { return m_building.isEmpty() ? nullptr : &m_building.last(); }

    void skip(const QString& what) {
        // Counting goes on past the limit, for run() to report the rest. The 0 ties the note to no
        // question.
        if (++m_skipped <= kSkippedShown) m_out.notes.append({0, what});
    }

    void open(int ownNumber, const QString& text, const DocParagraph& p) {
        Building q;
        q.ownNumber = ownNumber;
        q.text = text.trimmed();
        q.pictures = p.pictures;
        m_building.append(q);
    }

    // A heading of a key with pairs or nothing after it, and the lines of pairs that follow.
    bool takeKey(const QString& text) {
        if (const std::optional<QString> rest = KeyHeadingRest(text);
            rest && (rest->trimmed().isEmpty() || ReadKeyPairs(*rest, m_key))) {
            m_inKey = true;
            return true;
        }
        // The key goes on line by line until one gives no pairs; that line is then read as
        // ordinary text.
        if (m_inKey && ReadKeyPairs(text, m_key)) return true;
        m_inKey = false;
        return false;
    }

    void take(const DocParagraph& p) {
        if (!p.cells.isEmpty()) {
            // A row is tried as a part of the key first; one with no text is dropped without a
            // note.
            if (!ReadKeyRow(p.cells, m_key) && !p.cells.join(QString()).trimmed().isEmpty())
                skip(QStringLiteral("Пропущена строка таблицы: «%1»")
                         .arg(shortened(p.cells.join(QStringLiteral(" | ")))));
            return;
        }
        const QString text = p.text.trimmed();
        Building* q = current();
        if (text.isEmpty()) {
            // Returning before takeKey() means an empty paragraph does not end a key.
            if (p.pictures.isEmpty()) return;
            if (q)
                q->pictures += p.pictures;
            else
                skip(QStringLiteral("Пропущен рисунок до первого вопроса"));
            return;
        }
        // Goes before the labels, because text like "1) б" also fits questionLabel() and would
        // open a question.
        if (takeKey(text)) return;
        // Before the first answer such a line is left to the readings below, which can join it to
        // the question's text.
        if (q && !q->answers.isEmpty()) {
            if (const auto m = answerLine().match(text); m.hasMatch()) {
                q->keyed = KeyAnswerIndex(m.captured(1));
                return;
            }
        }
        if (p.listLevel >= 0) {
            // The first list met becomes the list of questions, unless typed labels came earlier;
            // then items with a list key become answers of the current question.
            if (m_numbering == Numbering::None) {
                m_numbering = Numbering::List;
                m_questionList = p.listKey;
            }
            // Questions of a list are counted here, 1, 2, 3 and so on, to give the key a number to
            // match.
            if (p.listKey == m_questionList) return open(++m_listed, p.text, p);
            if (q) {
                // A label typed in an automatic item is no part of the answer.
                const auto m = answerLabel().match(p.text);
                return addAnswer(*q, p, m.hasMatch() ? m.capturedStart(4) : 0, LabelKind::None);
            }
        }
        if (q) {
            // Must come before questionLabel(), since "1)" fits both patterns; fitsAnswer()
            // decides between them.
            if (const auto m = answerLabel().match(p.text); m.hasMatch() && fitsAnswer(*q, m)) {
                const LabelKind kind = m.hasCaptured(3) ? LabelKind::Digit : LabelKind::Letter;
                return addAnswer(*q, p, m.capturedStart(4), kind);
            }
            if (const auto m = dashLabel().match(p.text); m.hasMatch())
                return addAnswer(*q, p, m.capturedStart(1), LabelKind::Dash);
        }
        if (const auto m = questionLabel().match(p.text); m.hasMatch()) {
            const bool paren = m.captured(6) == u")";
            if (m_numbering == Numbering::None)
                m_numbering = paren ? Numbering::TextParen : Numbering::Text;
            // At most one of the three groups is filled, so joining them yields the number: "№7"
            // gives "" + "7" + "".
            const QString number = m.captured(2) + m.captured(4) + m.captured(5);
            return open(number.toInt(), m.captured(7), p);
        }
        // Unlabelled text extends the question only until its first answer; after that it is
        // skipped with a note.
        if (q && q->answers.isEmpty()) {
            q->text += u' ' + text;
            q->pictures += p.pictures;
            return;
        }
        skip(QStringLiteral("Пропущен текст: «%1»").arg(shortened(text)));
    }

    // A digit is an answer's label only where questions are not numbered "1)" themselves,
    // and only as the next answer's number: "1)" first, "2)" after it.
    bool fitsAnswer(const Building& q, const QRegularExpressionMatch& m) const {
        // Letters are refused once the answers carry digits, so one question does not mix the two.
        if (!m.hasCaptured(3)) return q.labels != LabelKind::Digit;
        if (m_numbering == Numbering::TextParen) return false;
        const bool digits = q.answers.isEmpty() || q.labels == LabelKind::Digit;
        // After two answers labelled by digits, "3)" is the third, while "5)" is left to open a
        // question.
        return digits && m.captured(3).toInt() == q.answers.size() + 1;
    }

    void addAnswer(Building& q, const DocParagraph& p, qsizetype from, LabelKind kind) {
        q.answers.append(makeAnswer(p, from));
        // The first typed label sets the kind; automatic list items pass None and leave it open.
        if (q.labels == LabelKind::None) q.labels = kind;
        q.pictures += p.pictures;
    }

    void finish(const Building& b, int number) {
        ReadQuestion q;
        q.number = number;
        q.text = b.text.simplified();
        // Emphasis on every answer singles out none, so it is then ignored. A lone answer is not
        // held to this.
        const bool allEmphasized =
            b.answers.size() > 1 && std::all_of(b.answers.cbegin(), b.answers.cend(),
                                                [](const Answer& a) { return a.emphasized; });
        for (const Answer& a : b.answers) {
            q.answers.append(a.text.simplified());
            q.correct.append(a.starred || (a.emphasized && !allEmphasized));
        }
        // Marks in the text win over a key, and the question's own "Ответ" line wins over the
        // document's key.
        if (!q.correct.contains(true)) {
            const int named = b.keyed >= 0 ? b.keyed : m_key.value(b.ownNumber, -1);
            // The index is 0-based: 4 with four answers is out of range and is reported as answer
            // 5 of 4.
            if (named >= 0 && named < q.answers.size())
                q.correct[named] = true;
            else if (named >= 0)
                m_out.notes.append({number, QStringLiteral("ключ называет ответ %1, а ответов %2")
                                                .arg(named + 1)
                                                .arg(q.answers.size())});
        }
        // Such a question still goes to the result, with the reason attached.
        if (q.text.isEmpty())
            q.unsupported = QStringLiteral("нет текста вопроса");
        else if (q.answers.size() < 2)
            q.unsupported = QStringLiteral("меньше двух ответов (%1)").arg(q.answers.size());
        takePicture(b, q);
        m_out.questions.append(q);
    }

    void takePicture(const Building& b, ReadQuestion& q) const {
        if (b.pictures.isEmpty()) return;
        QStringList notes;
        if (b.pictures.size() > 1)
            notes << QStringLiteral("рисунков в вопросе: %1, загружен только первый")
                         .arg(b.pictures.size());
        const QString entry = b.pictures.first();
        q.pictureName = QFileInfo(entry).fileName();
        const QByteArray data = m_content.pictures.value(entry);
        // An unknown size does not stop the picture; only a known one can exceed the limit. The
        // product is taken in qint64, as 50000 × 50000 overflows int.
        const std::optional<QSize> size = PictureSizeByHeader(data);
        if (m_content.pictureProblems.contains(entry)) {
            notes << QStringLiteral("рисунок «%1» не загружен: %2")
                         .arg(q.pictureName, m_content.pictureProblems.value(entry));
        } else if (size && qint64(size->width()) * size->height() > MaxDocumentPicturePixels) {
            notes << QStringLiteral(
                         "рисунок «%1» не загружен: в нём %2 × %3 точек, а "
                         "загружаются рисунки не больше %4 млн точек")
                         .arg(q.pictureName)
                         .arg(size->width())
                         .arg(size->height())
                         .arg(MaxDocumentPicturePixels / 1'000'000);
        } else {
            q.pictureData = data;
        }
        q.pictureNote = notes.join(QStringLiteral("; "));
    }

    // Held by reference, so the content must outlive the recognizer.
    const DocumentContent& m_content;
    RecognizedDocument m_out;
    QList<Building> m_building;
    Numbering m_numbering = Numbering::None;
    // Stays empty when typed labels number the questions.
    QString m_questionList;
    int m_listed = 0;
    bool m_inKey = false;
    QMap<int, int> m_key;  // own number of a question: its answer, 0-based
    int m_skipped = 0;
};

}  // namespace

RecognizedDocument RecognizeQuestions(const DocumentContent& content) {
    return Recognizer(content).run();
}

}  // namespace vopralis

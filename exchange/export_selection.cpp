/*
 * Picks the questions of a test that can be exported and converts them from the test's ANSI bytes
 * to Unicode. Each slot passes a chain of checks; the first that fails puts one reason in the
 * report and the slot is skipped. What passes gets a title and perhaps a picture path, and goes to
 * the writers in slot order. The writers rely on these checks when they drop empty answers and
 * renumber the right one.
 */
#include "exchange/export_selection.h"

#include <QDir>

#include "core/ansi.h"

namespace vopralis {

namespace {

constexpr int TitleLength = 60;
// A tab is shown as this many spaces: learning systems show HTML, which collapses tabs.
constexpr int TabWidth = 4;

bool isControl(QChar c) {
    return (c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n') || c.unicode() == 0x7F;
}

// `controls` is only ever set, never cleared, so one flag can gather the result over a question's
// text and all its answers. The caller must start it at false.
QString unicodeText(const QByteArray& bytes, bool keepLineBreaks, bool* controls) {
    QString text = FromAnsi(bytes);
    text.replace(u'\t', QString(TabWidth, u' '));
    // No format shows them, and XML cannot even hold most of them.
    for (QChar& c : text)
        if (isControl(c)) {
            c = u' ';
            *controls = true;
        }
    if (keepLineBreaks) return text;
    // The test file's rule: each line break is one space.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

}  // namespace

// The index moves down by the empty answers before it: for "A", "", "B" with right = 2, the list
// is "A", "B" and the index 1. If the right answer itself is empty, *rightAmongThem is not
// written, so callers depend on SelectForExport having refused such a question.
QList<QString> ExportQuestion::answersWithText(int* rightAmongThem) const {
    QList<QString> kept;
    for (int k = 0; k < answers.size(); ++k) {
        if (answers[k].trimmed().isEmpty()) continue;
        if (k == right) *rightAmongThem = int(kept.size());
        kept.append(answers[k]);
    }
    return kept;
}

QString QuestionTitle(const QString& text, int number) {
    QString title = text.simplified();
    // A cut title has at most 61 characters, the ellipsis included. Trimming after the cut avoids
    // a space before the ellipsis.
    if (title.size() > TitleLength) title = title.left(TitleLength).trimmed() + u'…';
    if (title.isEmpty()) title = QStringLiteral("Вопрос %1").arg(number);
    return title;
}

// Slots count from 1, and a question keeps its slot as its number even when earlier ones are left
// out: without slot 2 the numbers run 1, 3, 4.
QList<ExportQuestion> SelectForExport(const TestDocument& doc, const QString& picturesFolder,
                                      const QMap<int, QString>& excluded, bool keepLineBreaks,
                                      ExchangeReport& report) {
    QList<ExportQuestion> out;
    for (int slot = 1; slot <= doc.QuestionCount; ++slot) {
        if (excluded.contains(slot)) {
            report.leaveOut(slot, excluded.value(slot));
            continue;
        }
        const Question& q = doc.table.slot(slot);
        ExportQuestion e;
        e.number = slot;
        bool controls = false;
        e.text = unicodeText(q.question, keepLineBreaks, &controls);
        if (e.text.trimmed().isEmpty()) {
            report.leaveOut(slot, QStringLiteral("нет текста вопроса"));
            continue;
        }
        int withText = 0;
        for (int k = 0; k < AnswersPerQuestion; ++k) {
            QString answer = unicodeText(q.answers[k], keepLineBreaks, &controls);
            // Learning systems drop an empty answer, but not one of spaces.
            if (answer.trimmed().isEmpty()) answer.clear();
            e.answers.append(answer);
            if (!answer.isEmpty()) ++withText;
        }
        if (withText < 2) {
            report.leaveOut(slot, QStringLiteral("меньше двух непустых ответов"));
            continue;
        }
        // The test counts answers from 1, so an unset 0 becomes -1 and is refused. This range
        // check must stay ahead of the lookup by e.right below.
        e.right = q.rightAnswer - 1;
        if (e.right < 0 || e.right >= AnswersPerQuestion) {
            report.leaveOut(slot, QStringLiteral("не отмечен правильный ответ"));
            continue;
        }
        if (e.answers[e.right].trimmed().isEmpty()) {
            report.leaveOut(slot, QStringLiteral("правильный ответ пуст"));
            continue;
        }
        e.title = QuestionTitle(e.text, slot);
        // Noted only after the last check, so a left-out question gets its reason and no remark
        // about its characters.
        if (controls) report.note(slot, QStringLiteral("управляющие символы записаны пробелами"));
        // Three cases: a showable name gives a path in the pictures folder, another name gives a
        // remark and no picture, and no name gives neither. The question is exported in each case.
        if (IsShowablePictureName(q.picture))
            e.picturePath = QDir(picturesFolder).filePath(FromAnsi(q.picture));
        else if (HasPictureName(q.picture))
            report.note(slot, QStringLiteral("рисунок «%1» не из папки рисунков, выгружен без него")
                                  .arg(FromAnsi(q.picture)));
        out.append(e);
    }
    return out;
}

}  // namespace vopralis

/*
 * Turns a finished report into Russian lines for a window or terminal. Both public methods build a
 * count line, then sections of left-out questions, remarks and characters, then the guessed
 * format. They differ in numbering: one prints the stored question numbers, the other translates
 * places in the file into slots of the test through placeInTest. Neither changes the report.
 */
#include "exchange/exchange_report.h"

namespace vopralis {

namespace {

// The message is put in last, after the number, so a "%1" inside it is printed as it stands and
// not taken for a placeholder.
QString entryLine(const ReportEntry& entry) {
    if (entry.question == 0) return entry.message;
    return QStringLiteral("Вопрос %1: %2").arg(entry.question).arg(entry.message);
}

// An empty section leaves out its heading too. With 103 entries added, 100 are listed and the last
// line counts the other 3.
void appendSection(QStringList& out, const QString& heading, const QList<ReportEntry>& entries,
                   int unlisted) {
    if (entries.isEmpty()) return;
    out << heading;
    for (const ReportEntry& entry : entries) out << QStringLiteral("  ") + entryLine(entry);
    if (unlisted > 0) out << QStringLiteral("  И ещё %1.").arg(unlisted);
}

// An import's entry numbered as the test will number it, when the question goes into it.
QString testEntryLine(const ReportEntry& entry, const QMap<int, int>& placeInTest, int firstSlot) {
    if (entry.question == 0) return entry.message;
    // A question missing from the map was not taken into the test, so it has no slot and keeps its
    // place in the file.
    if (!placeInTest.contains(entry.question))
        return QStringLiteral("Вопрос %1 из файла: %2").arg(entry.question).arg(entry.message);
    // Both numbers count from 1, hence the minus one: with firstSlot 8, the second question taken
    // becomes 8 - 1 + 2 = 9.
    return QStringLiteral("Вопрос %1 (в файле — %2): %3")
        .arg(firstSlot - 1 + placeInTest.value(entry.question))
        .arg(entry.question)
        .arg(entry.message);
}

}  // namespace

QStringList ExchangeReport::linesForTest(int firstSlot, bool asking) const {
    QStringList out;
    if (!asking) out << QStringLiteral("Загружено вопросов: %1.").arg(done);
    // Works like appendSection, but sends each entry through testEntryLine, which needs the map
    // and the first slot.
    const auto section = [&](const QString& heading, const QList<ReportEntry>& entries,
                             int unlisted) {
        if (entries.isEmpty()) return;
        out << heading;
        for (const ReportEntry& entry : entries)
            out << QStringLiteral("  ") + testEntryLine(entry, placeInTest, firstSlot);
        if (unlisted > 0) out << QStringLiteral("  И ещё %1.").arg(unlisted);
    };
    section(QStringLiteral("Не вошли:"), leftOut, leftOutUnlisted);
    section(QStringLiteral("Замечания:"), notes, notesUnlisted);
    section(QStringLiteral("Символы, которых нет в кодировке Windows-1251:"), unholdable,
            unholdableUnlisted);
    if (!asking && !guessedFormat.isEmpty())
        out << QStringLiteral("Формат файла определён по содержимому: %1.").arg(guessedFormat);
    return out;
}

// `exported` changes only the first line; the sections follow the same order for an export and an
// import.
QStringList ExchangeReport::lines(bool exported) const {
    QStringList out;
    out << (exported ? QStringLiteral("Выгружено вопросов: %1.")
                     : QStringLiteral("Загружено вопросов: %1."))
               .arg(done);
    appendSection(out, QStringLiteral("Не вошли:"), leftOut, leftOutUnlisted);
    appendSection(out, QStringLiteral("Символы, которых нет в кодировке Windows-1251:"), unholdable,
                  unholdableUnlisted);
    appendSection(out, QStringLiteral("Замечания:"), notes, notesUnlisted);
    if (!guessedFormat.isEmpty())
        out << QStringLiteral("Формат файла определён по содержимому: %1.").arg(guessedFormat);
    return out;
}

}  // namespace vopralis

/*
 * Turns attempts that have already been read into the texts of a table, either one cell at a time
 * through AttemptCell or all at once through AttemptsCsv. Both take their headings, dates and
 * notes from the same helpers, so a view and its CSV agree. Free text from a record passes through
 * ShownText before it is shown, while numbers and grades are formatted directly. Nothing here
 * keeps state or changes an attempt.
 */
#include "results/attempt_table.h"

#include "results/csv_text.h"

namespace vopralis {

QString AttemptColumnTitle(AttemptColumn column) {
    switch (column) {
        case AttemptColumn::Class:
            return QStringLiteral("Класс");
        case AttemptColumn::Name:
            return QStringLiteral("Фамилия, имя");
        case AttemptColumn::Test:
            return QStringLiteral("Тест");
        case AttemptColumn::Date:
            return QStringLiteral("Дата");
        case AttemptColumn::Score:
            return QStringLiteral("Правильно");
        case AttemptColumn::Percent:
            return QStringLiteral("Процент");
        case AttemptColumn::Grade:
            return QStringLiteral("Оценка");
        case AttemptColumn::Note:
            return QStringLiteral("Примечание");
    }
    return {};
}

QString ShownText(const QString& text) {
    QString shown = text;
    for (QChar& c : shown) {
        const char16_t u = c.unicode();
        // Covers the control characters below 0x20, DEL with the range up to 0x9F, and the Unicode
        // line and paragraph separators. Each is replaced by one space, so the length stays the
        // same: a CR LF pair becomes two spaces.
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0x2028 || u == 0x2029) c = u' ';
    }
    return shown;
}

QString AttemptDateText(const QDateTime& time) {
    // The record may hold the time in another zone, so it is converted before formatting; an
    // invalid time gives an empty cell.
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"))
                          : QString();
}

QString AttemptNote(const ReadAttempt& attempt) {
    QStringList notes;
    // An attempt has one state, so at most one of these two notes appears, and a finished one adds
    // none. The note on the test is independent and may follow: "прервано, тест не найден".
    if (attempt.record.state == AttemptState::Running) notes << QStringLiteral("прервано");
    if (attempt.record.state == AttemptState::TimeUp) notes << QStringLiteral("время вышло");
    const QString test = TestMatchText(attempt.test);
    if (!test.isEmpty()) notes << test;
    return notes.join(QStringLiteral(", "));
}

QString AttemptCell(const ReadAttempt& attempt, AttemptColumn column) {
    const AttemptRecord& record = attempt.record;
    switch (column) {
        case AttemptColumn::Class:
            return ShownText(record.pupilClass);
        case AttemptColumn::Name:
            return ShownText(record.pupilName);
        case AttemptColumn::Test:
            // A test without a title is shown by its file name. The CSV needs no such fallback, as
            // it has a column for each.
            return ShownText(record.testTitle.isEmpty() ? record.testFileName : record.testTitle);
        case AttemptColumn::Date:
            return AttemptDateText(record.started);
        case AttemptColumn::Score:
            return QStringLiteral("%1 из %2").arg(record.rightCount()).arg(record.askedCount());
        case AttemptColumn::Percent:
            return QStringLiteral("%1 %").arg(record.percent());
        case AttemptColumn::Grade:
            return record.grade();
        case AttemptColumn::Note:
            return AttemptNote(attempt);
    }
    return {};
}

// The heading row and the rows below are matched by position only: a column added to or moved in
// one must be changed in the other. The pointers are dereferenced unchecked, so none may be null.
QByteArray AttemptsCsv(const QList<const ReadAttempt*>& attempts) {
    QList<QStringList> rows;
    rows.reserve(attempts.size() + 1);
    rows.append({AttemptColumnTitle(AttemptColumn::Class), AttemptColumnTitle(AttemptColumn::Name),
                 AttemptColumnTitle(AttemptColumn::Test), QStringLiteral("Файл теста"),
                 AttemptColumnTitle(AttemptColumn::Date), QStringLiteral("Правильных"),
                 QStringLiteral("Вопросов"), AttemptColumnTitle(AttemptColumn::Percent),
                 AttemptColumnTitle(AttemptColumn::Grade),
                 AttemptColumnTitle(AttemptColumn::Note)});
    for (const ReadAttempt* attempt : attempts) {
        const AttemptRecord& record = attempt->record;
        // The percent is written bare, "70" and not the "70 %" of AttemptCell, and the score is
        // split in two, so that these cells stay numeric.
        rows.append({ShownText(record.pupilClass), ShownText(record.pupilName),
                     ShownText(record.testTitle), ShownText(record.testFileName),
                     AttemptDateText(record.started), QString::number(record.rightCount()),
                     QString::number(record.askedCount()), QString::number(record.percent()),
                     record.grade(), AttemptNote(*attempt)});
    }
    return CsvDocument(rows);
}

}  // namespace vopralis

#pragma once
// The table of attempts as every view shows it (vopralis-tool results, the editor's window and
// the CSV they write): one row an attempt, the same columns and texts.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "results/result_folder.h"

namespace vopralis {

enum class AttemptColumn { Class, Name, Test, Date, Score, Percent, Grade, Note };
constexpr int AttemptColumnCount = 8;

QString AttemptColumnTitle(AttemptColumn column);

// A text from a result file as shown: line breaks, tabs and other control characters (which
// could also drive a terminal) become spaces.
QString ShownText(const QString& text);

// The attempt's start, local, to the minute: "25.12.2026 09:30".
QString AttemptDateText(const QDateTime& time);

// "прервано", "время вышло", "тест изменён после попытки", "тест не найден", joined by ", ".
QString AttemptNote(const ReadAttempt& attempt);

// The cell of a column: "7 из 10" for the score, "70 %" for the percent.
QString AttemptCell(const ReadAttempt& attempt, AttemptColumn column);

// The attempts as CSV (csv_text.h), a heading row first; the score in two numeric columns
// ("Правильных", "Вопросов") and the percent as a number, for a spreadsheet to count with.
QByteArray AttemptsCsv(const QList<const ReadAttempt*>& attempts);

}  // namespace vopralis

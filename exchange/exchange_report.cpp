#include "exchange/exchange_report.h"

namespace vopralis {

namespace {

QString entryLine(const ReportEntry& entry) {
    if (entry.question == 0) return entry.message;
    return QStringLiteral("Вопрос %1: %2").arg(entry.question).arg(entry.message);
}

void appendSection(QStringList& out, const QString& heading, const QList<ReportEntry>& entries,
                   int unlisted) {
    if (entries.isEmpty()) return;
    out << heading;
    for (const ReportEntry& entry : entries) out << QStringLiteral("  ") + entryLine(entry);
    if (unlisted > 0) out << QStringLiteral("  И ещё %1.").arg(unlisted);
}

}  // namespace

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

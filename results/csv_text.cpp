/*
 * Builds CSV text by passing each cell through CsvField and joining the results into rows, encoded
 * as UTF-8 at the end.
 */
#include "results/csv_text.h"

namespace vopralis {

QString CsvField(const QString& text) {
    QString field = text;
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    // This comes before the quoting so that the apostrophe lands inside the quotes: =1;2 becomes
    // "'=1;2".
    if (!field.isEmpty() && formulaStarts.contains(field.front())) field.prepend(u'\'');
    const bool quoted = field.contains(u';') || field.contains(u'"') || field.contains(u'\n') ||
                        field.contains(u'\r');
    if (!quoted) return field;
    // Inner quotes are doubled before the outer pair is added, or that pair would be doubled too.
    field.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + field + u'"';
}

QByteArray CsvDocument(const QList<QStringList>& rows) {
    QString text;
    for (const QStringList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0) text += u';';
            text += CsvField(row.at(i));
        }
        text += QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

}  // namespace vopralis

/*
 * Converts between the header line of a test file and TestSettings. Parsing cuts the line into
 * views at its spaces and then turns them into numbers in order, stopping at the first fault with
 * a message. Formatting writes the numbers in the same order, so its line parses back to equal
 * settings.
 */
#include "document/file_header.h"

#include <QList>
#include <algorithm>

#include "core/ansi.h"
#include "core/str_to_int.h"

namespace vopralis {

namespace {

constexpr int HeaderFields = SettingCount;
constexpr qsizetype QuotedFieldLength = 20;

void setError(QString* error, const QString& message) {
    if (error) *error = message;
}

// Shortens a field for a message: 21 bytes give the first 20 characters and an ellipsis. The cut
// cannot split a character, as the text has one byte for each.
QString quoted(QByteArrayView field) {
    QString text = FromAnsi(field.first(std::min(field.size(), QuotedFieldLength)));
    if (field.size() > QuotedFieldLength) text += QChar(0x2026);
    return QStringLiteral("«%1»").arg(text);
}

}  // namespace

std::optional<TestSettings> ParseTestHeader(QByteArrayView line, QString* error) {
    if (line.isEmpty()) {
        setError(error, QStringLiteral("Первая строка файла пуста: нет заголовка теста"));
        return std::nullopt;
    }
    // Trailing spaces collapse: cut them in one pass instead of deleting them one by one.
    qsizetype length = line.size();
    while (length > 0 && line[length - 1] == ' ') --length;
    // A line of spaces alone leaves an empty body, from which the loop below still makes one empty
    // field, so the message names field 1 as empty.
    const QByteArrayView body = line.first(length);

    // One more field than the header holds is enough to tell that there are too many.
    QList<QByteArrayView> fields;
    qsizetype start = 0;
    while (fields.size() <= HeaderFields) {
        const qsizetype space = body.indexOf(' ', start);
        if (space < 0) {
            fields.append(body.sliced(start));
            break;
        }
        fields.append(body.sliced(start, space - start));
        start = space + 1;
    }

    std::array<std::int32_t, SettingCount> values = {};
    for (int i = 0; i < HeaderFields; ++i) {
        // Tested inside the loop so that a bad field is reported before a missing one: "10 abc"
        // complains of field 2, not of the number of fields.
        if (i >= fields.size()) {
            setError(
                error,
                QStringLiteral("В заголовке теста меньше пяти чисел: их %1").arg(fields.size()));
            return std::nullopt;
        }
        if (fields[i].isEmpty()) {
            setError(error, QStringLiteral("В заголовке теста поле %1 пустое (пробел в начале "
                                           "строки или два пробела подряд)")
                                .arg(i + 1));
            return std::nullopt;
        }
        const std::optional<std::int32_t> value = StrToInt(fields[i]);
        if (!value) {
            setError(error, QStringLiteral("В заголовке теста поле %1 (%2) не целое число от "
                                           "-2147483648 до 2147483647")
                                .arg(i + 1)
                                .arg(quoted(fields[i])));
            return std::nullopt;
        }
        values[i] = *value;
    }
    // Comes after the loop, so a fault in the first five fields is reported ahead of a surplus
    // field.
    if (fields.size() > HeaderFields) {
        setError(error, QStringLiteral("В заголовке теста больше пяти полей"));
        return std::nullopt;
    }

    return SettingsFromValues(values);
}

QByteArray FormatTestHeader(const TestSettings& settings) {
    const QByteArray space(1, ' ');
    // The 8-bit settings are promoted to int here, so 90 is written as the digits "90" and not as
    // one character.
    return QByteArray::number(settings.AskCount) + space + QByteArray::number(settings.TestTime) +
           space + QByteArray::number(settings.Grade5Percent) + space +
           QByteArray::number(settings.Grade4Percent) + space +
           QByteArray::number(settings.Grade3Percent);
}

}  // namespace vopralis

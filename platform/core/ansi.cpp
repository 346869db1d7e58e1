#include "ansi.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace vopralis {

QString FromAnsi(QByteArrayView bytes) {
    QStringDecoder decoder("windows-1251");
    return decoder.decode(bytes);
}

std::optional<QByteArray> ToAnsi(QStringView text) {
    // Stateless: a lone half of a surrogate pair is an error, not held back for more text.
    QStringEncoder encoder("windows-1251", QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) return std::nullopt;
    return bytes;
}

bool IsAnsiChar(QChar c) {
    const QChar one[1] = {c};
    return ToAnsi(QStringView(one, 1)).has_value();
}

}  // namespace vopralis

#include "core/ansi.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace vopralis {

namespace {

// The 256 characters of the code page, decoded once: opening a converter costs more than
// decoding a whole question, and the checker decodes every text of a test.
const std::array<char16_t, 256>& ansiCharacters() {
    static const std::array<char16_t, 256> table = [] {
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b) all[b] = static_cast<char>(b);
        const QString decoded = QStringDecoder("windows-1251").decode(all);
        std::array<char16_t, 256> characters{};
        // One-to-one: every byte, 0x98 included, is one character of the basic plane.
        for (int b = 0; b < 256; ++b) characters[b] = decoded.at(b).unicode();
        return characters;
    }();
    return table;
}

}  // namespace

QString FromAnsi(QByteArrayView bytes) {
    const std::array<char16_t, 256>& table = ansiCharacters();
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char b : bytes) *out++ = table[static_cast<unsigned char>(b)];
    return text;
}

std::optional<QByteArray> ToAnsi(QStringView text) {
    // Stateless: a lone half of a surrogate pair is an error, not held back for more text.
    QStringEncoder encoder("windows-1251", QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) return std::nullopt;
    return bytes;
}

bool IsAnsiChar(QChar c) {
    // The 256 characters of the code page, decoded once: a text box checks every character
    // typed or pasted, and a converter for each one would make a long paste slow.
    static const QString table = [] {
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b) all[b] = static_cast<char>(b);
        return FromAnsi(all);
    }();
    return !c.isSurrogate() && table.contains(c);
}

namespace {

bool isLineBreak(QChar c) { return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029'; }

}  // namespace

QString AnsiOnly(const QString& text, bool* dropped) {
    QString kept;
    kept.reserve(text.size());
    bool any = false;
    for (QChar c : text) {
        // No character outside the basic plane is in the code page; a lone high surrogate
        // would otherwise pass, as the encoder waits for its second half.
        if (isLineBreak(c) || IsAnsiChar(c))
            kept.append(c);
        else
            any = true;
    }
    if (dropped) *dropped = any;
    return kept;
}

}  // namespace vopralis

#include "document/line_encoder.h"

#include "document/line_bytes.h"
#include "document/scrambler.h"

namespace vopralis {

namespace {

constexpr char Space = ' ';

// The slow path, for a text that holds a line byte.
QByteArray withoutLineBreaks(const QByteArray& text, TestFileVariant variant) {
    QByteArray line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == CarriageReturn && i + 1 < text.size() && text[i + 1] == LineFeed) ++i;
        const bool endsFile = c == EndOfFile && variant == TestFileVariant::Plain;
        line.append(c == CarriageReturn || c == LineFeed || endsFile ? Space : c);
    }
    return line;
}

}  // namespace

QByteArray EncodeTestLine(const QByteArray& text, TestFileVariant variant) {
    const char* end = text.constData() + text.size();
    // The usual text holds no line byte at all and is passed on without a copy.
    QByteArray line =
        FindLineByte(text.constData(), end) == end ? text : withoutLineBreaks(text, variant);
    if (variant == TestFileVariant::Plain) return line;
    CodInPlace(line);
    char* const begin = line.data();
    end = begin + line.size();
    for (char* p = begin; (p = const_cast<char*>(FindLineByte(p, end))) != end; ++p)
        *p = static_cast<char>(Space + ScrambleOffsetAt(p - begin));
    return line;
}

}  // namespace vopralis

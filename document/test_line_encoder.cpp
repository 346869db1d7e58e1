/*
 * Turns one text into exactly one line of the test file: line breaks become spaces first, then the
 * text is kept plain or scrambled, and bytes that would end a line or the file are replaced.
 */
#include "test_line_encoder.h"

#include "scrambler.h"

namespace vopralis {

namespace {

constexpr char LineFeed = 10;
constexpr char CarriageReturn = 13;
constexpr char EndOfFile = 26;
constexpr char Space = ' ';

bool endsLineOrFile(char c) { return c == LineFeed || c == CarriageReturn || c == EndOfFile; }

QByteArray withoutLineBreaks(QByteArrayView text) {
    if (!text.contains(CarriageReturn) && !text.contains(LineFeed)) return text.toByteArray();
    QByteArray line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == CarriageReturn && i + 1 < text.size() && text[i + 1] == LineFeed) ++i;
        line.append(c == CarriageReturn || c == LineFeed ? Space : c);
    }
    return line;
}

}  // namespace

QByteArray EncodeTestLine(QByteArrayView text, TestFileVariant variant) {
    QByteArray line = withoutLineBreaks(text);
    if (variant == TestFileVariant::Plain) {
        line.replace(EndOfFile, Space);
        return line;
    }
    CodInPlace(line);
    // Byte 5 at index 0 scrambles to 10, a line feed; 32 + 5 = 37 is stored instead, which reads
    // back as a space.
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (endsLineOrFile(line[i])) line[i] = static_cast<char>(Space + ScrambleOffsetAt(i));
    }
    return line;
}

}  // namespace vopralis

#include "exchange/import_format.h"

#include "document/file_header.h"
#include "document/scrambler.h"
#include "exchange/text_output.h"

namespace vopralis {

namespace {

// The part of a file a guess looks at, as bytes and as text.
struct Sample {
    QByteArrayView bytes;
    QString text;
};

// The guess looks at a megabyte of any text, so each of its checks is one pass over it: a
// regular expression tried at every position took minutes on a file of "{=" or of newlines.

// Space, tab, CR, VT, FF: the white space a line may begin with (the line ends with LF).
bool isLineSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f';
}

// The first position of each line that is no white space, with whatever lies between
// handed to `found`; stops when it returns true.
template <typename Found>
bool anyLineStart(const QString& text, Found found) {
    bool atLineStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n') {
            atLineStart = true;
        } else if (atLineStart && !isLineSpace(c)) {
            atLineStart = false;
            if (found(i)) return true;
        }
    }
    return false;
}

// A line that begins (after white space) with "ANSWER" or "ОТВЕТ" in any case and then a
// colon, white space and line ends allowed before it.
bool hasAikenKeyLine(const Sample& sample) {
    const QString& text = sample.text;
    return anyLineStart(text, [&](qsizetype start) {
        for (const QStringView key : {u"ANSWER", u"ОТВЕТ"}) {
            if (QStringView(text).mid(start, key.size()).compare(key, Qt::CaseInsensitive) != 0)
                continue;
            qsizetype i = start + key.size();
            while (i < text.size() && (isLineSpace(text[i]) || text[i] == u'\n')) ++i;
            return i < text.size() && text[i] == u':';
        }
        return false;
    });
}

// A line that begins (after white space) with a GIFT title's "::".
bool hasGiftTitleLine(const QString& text) {
    return anyLineStart(text,
                        [&](qsizetype start) { return QStringView(text).mid(start, 2) == u"::"; });
}

// A GIFT answer block: a '{', then a '=' or '~', then a '}', with no '}' before that one.
bool hasGiftAnswerBlock(const QString& text) {
    bool opened = false;
    bool keyed = false;
    for (const QChar c : text) {
        if (c == u'}') {
            if (keyed) return true;
            opened = keyed = false;
        } else if (c == u'{') {
            opened = true;
        } else if (opened && (c == u'=' || c == u'~')) {
            keyed = true;
        }
    }
    return false;
}

bool hasGiftMarks(const Sample& sample) {
    return hasGiftTitleLine(sample.text) || hasGiftAnswerBlock(sample.text);
}

// Markup, also UTF-16 without a byte-order mark, whose first '<' comes with a zero byte.
bool looksLikeXml(const Sample& sample) {
    return sample.text.trimmed().startsWith(u'<') || sample.bytes.startsWith({"\0<", 2});
}

// The first line as the test reader takes it: up to LF, without its CRs, up to a Ctrl-Z.
// A header is a few dozen bytes: a longer first line is no header.
QByteArray firstLine(QByteArrayView bytes) {
    constexpr qsizetype MaxHeaderLength = 4096;
    const qsizetype end = bytes.indexOf('\n');
    QByteArray line =
        bytes.first(end < 0 ? qMin(bytes.size(), MaxHeaderLength + 1) : end).toByteArray();
    if (const qsizetype eof = line.indexOf('\x1A'); eof >= 0) line.truncate(eof);
    line.replace("\r", "");
    return line.size() > MaxHeaderLength ? QByteArray() : line;
}

bool hasPlainTestHeader(const Sample& sample) {
    const QByteArray line = firstLine(sample.bytes);
    return !line.isEmpty() && ParseTestHeader(line, nullptr).has_value();
}

bool hasCodedTestHeader(const Sample& sample) {
    const QByteArray line = firstLine(sample.bytes);
    return !line.isEmpty() && ParseTestHeader(Decod(line), nullptr).has_value();
}

struct Recogniser {
    ImportFormat format;
    bool (*recognises)(const Sample&);
};

// In order: markup and a test's header are told by their first bytes; a key line is Aiken's
// own, whatever braces its texts hold.
constexpr Recogniser kRecognisers[] = {
    {ImportFormat::Moodle, looksLikeXml},
    {ImportFormat::PlainTest, hasPlainTestHeader},
    {ImportFormat::CodedTest, hasCodedTestHeader},
    {ImportFormat::Aiken, hasAikenKeyLine},
    {ImportFormat::Gift, hasGiftMarks},
};

Sample sampleOf(const QByteArray& bytes) {
    const QByteArrayView head = QByteArrayView(bytes).first(qMin(bytes.size(), qsizetype(1) << 20));
    return {head, DecodeTextFile(head.toByteArray())};
}

}  // namespace

std::optional<ImportFormat> GuessImportFormat(const QByteArray& bytes) {
    const Sample sample = sampleOf(bytes);
    for (const Recogniser& r : kRecognisers)
        if (r.recognises(sample)) return r.format;
    return std::nullopt;
}

QString UnrecognisedFormatReason(const QByteArray& bytes) {
    if (bytes.trimmed().isEmpty()) return QStringLiteral("файл пуст");
    return QStringLiteral(
        "формат файла не распознан: это не Moodle XML, не GIFT, не Aiken и не файл теста");
}

QString ImportFormatName(ImportFormat format) {
    switch (format) {
        case ImportFormat::Moodle:
            return QStringLiteral("Moodle XML");
        case ImportFormat::Gift:
            return QStringLiteral("GIFT");
        case ImportFormat::Aiken:
            return QStringLiteral("Aiken");
        case ImportFormat::PlainTest:
            return QStringLiteral("тест (открытый файл)");
        case ImportFormat::CodedTest:
            return QStringLiteral("тест (закодированный файл)");
    }
    return {};
}

ImportFormat ImportFormatOf(ExchangeFormat format) {
    switch (format) {
        case ExchangeFormat::Moodle:
            return ImportFormat::Moodle;
        case ExchangeFormat::Gift:
            return ImportFormat::Gift;
        case ExchangeFormat::Aiken:
            return ImportFormat::Aiken;
    }
    return ImportFormat::Aiken;
}

std::optional<ExchangeFormat> ExchangeFormatOf(ImportFormat format) {
    switch (format) {
        case ImportFormat::Moodle:
            return ExchangeFormat::Moodle;
        case ImportFormat::Gift:
            return ExchangeFormat::Gift;
        case ImportFormat::Aiken:
            return ExchangeFormat::Aiken;
        case ImportFormat::PlainTest:
        case ImportFormat::CodedTest:
            return std::nullopt;
    }
    return std::nullopt;
}

ExchangeFormat GuessExchangeFormat(const QByteArray& bytes) {
    const Sample sample = sampleOf(bytes);
    for (const Recogniser& r : kRecognisers) {
        const std::optional<ExchangeFormat> format = ExchangeFormatOf(r.format);
        if (format && r.recognises(sample)) return *format;
    }
    return ExchangeFormat::Aiken;
}

}  // namespace vopralis

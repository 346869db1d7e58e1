#include "exchange/text_output.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include "core/ansi.h"

namespace vopralis {

bool WriteUtf8(QIODevice& device, const QString& text, QString* error) {
    const QByteArray bytes = text.toUtf8();
    // A device may take part of the bytes at a time; only a refusal is a failure.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = device.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            if (error) *error = device.errorString();
            return false;
        }
        done += n;
    }
    return true;
}

QString DecodeTextFile(const QByteArray& bytes) {
    QByteArrayView view(bytes);
    for (const auto& [mark, encoding] :
         {std::pair{QByteArrayView("\xFF\xFE"), QStringDecoder::Utf16LE},
          std::pair{QByteArrayView("\xFE\xFF"), QStringDecoder::Utf16BE}}) {
        if (!view.startsWith(mark)) continue;
        QStringDecoder utf16(encoding, QStringDecoder::Flag::Stateless);
        return utf16.decode(view.sliced(2));
    }
    // Without its mark, UTF-16 shows in zero bytes (the high bytes of spaces, line ends,
    // digits) nearly all on one side of their pairs: the odd places in little-endian order.
    // A stray zero byte in a text is no such pattern.
    const QByteArrayView head = view.first(qMin(view.size(), qsizetype(4096)));
    const qsizetype zeros = head.count('\0');
    if (zeros > 0 && zeros * 20 >= head.size()) {
        qsizetype odd = 0;
        for (qsizetype i = 1; i < head.size(); i += 2) odd += head[i] == '\0';
        const bool little = odd * 10 >= zeros * 9;
        if (little || (zeros - odd) * 10 >= zeros * 9) {
            QStringDecoder utf16(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                                 QStringDecoder::Flag::Stateless);
            return utf16.decode(view);
        }
    }
    if (view.startsWith("\xEF\xBB\xBF")) view = view.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError()) return text;
    return FromAnsi(view);
}

void ForEachLine(QStringView text, const std::function<bool(QStringView)>& line) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n' && text[i] != u'\r') continue;
        if (!line(text.sliced(start, i - start))) return;
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) line(text.sliced(start));
}

QStringList SplitLines(const QString& text) {
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineEnd);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace vopralis

#include "document/file_writer.h"

#include <QDir>
#include <algorithm>

#include "document/file_header.h"
#include "document/file_reader.h"
#include "document/file_record.h"
#include "document/line_encoder.h"
#include "document/line_writer.h"
#include "document/save_file.h"

namespace vopralis {

namespace {

// The reader takes a leading star as the mark of the correct answer. Any other answer that
// begins with one gets a space before it, or it would take the mark from the correct answer.
QByteArray answerLine(const QByteArray& answer, bool correct) {
    if (correct) return RightAnswerMark + answer;
    if (answer.startsWith(RightAnswerMark)) return ' ' + answer;
    return answer;
}

// Takes the bytes of a test only to count them.
class ByteCounter : public QIODevice {
public:
    ByteCounter() { open(QIODevice::WriteOnly); }
    qint64 count() const { return m_count; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override {
        m_count += size;
        return size;
    }

private:
    qint64 m_count = 0;
};

qint64 testFileBytes(const TestDocument& doc, TestFileVariant variant) {
    ByteCounter counter;
    WriteTestStream(counter, doc, variant, nullptr);
    return counter.count();
}

}  // namespace

bool WriteTestStream(QIODevice& device, const TestDocument& doc, TestFileVariant variant,
                     QString* error) {
    CrLfLineWriter out(device);
    const auto writeLine = [&](const QByteArray& text) {
        return out.writeLine(EncodeTestLine(text, variant));
    };
    writeLine(FormatTestHeader(doc.settings));
    const int count = std::min<int>(doc.QuestionCount, MaxQuestions);
    for (int slot = 1; slot <= count && !out.failed(); ++slot) {
        const Question& q = doc.table.slot(slot);
        writeLine(q.question);
        for (int j = 1; j <= AnswersPerQuestion; ++j) {
            const QByteArray& answer = q.answers[static_cast<std::size_t>(j - 1)];
            writeLine(answerLine(answer, q.rightAnswer == j));
        }
        writeLine(HasPictureName(q.picture) ? q.picture : QByteArray());
    }
    return out.finish(error);
}

bool WriteTestFile(TestDocument& doc, const QString& fileName, QString* error, QString* notice) {
    const TestFileVariant variant = VariantForFileName(fileName);
    // A test that every reader refuses is not written at all, nor put over the old file.
    const qint64 size = testFileBytes(doc, variant);
    if (size > MaxTestFileBytes) {
        if (error)
            *error = QStringLiteral(
                         "Не удалось сохранить файл «%1»: тест вышел бы слишком велик "
                         "(%2 байт, а тест не бывает больше %3 байт), и открыть его "
                         "было бы нельзя")
                         .arg(QDir::toNativeSeparators(fileName))
                         .arg(size)
                         .arg(MaxTestFileBytes);
        return false;
    }
    const bool saved = SaveFileAtomically(
        fileName,
        [&](QIODevice& device, QString* writeError) {
            return WriteTestStream(device, doc, variant, writeError);
        },
        error, notice);
    if (saved) doc.Modified = false;
    return saved;
}

}  // namespace vopralis

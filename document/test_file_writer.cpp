/*
 * Writes a test document as text lines to a device, and to a named file through an atomic save.
 * The file name picks the plain or scrambled variant, each line is encoded for it, and a write
 * failure stops the loop over the questions and is reported at the end.
 */
#include "test_file_writer.h"

#include "line_writer.h"
#include "save_file.h"
#include "test_header.h"
#include "test_line_encoder.h"

#include <algorithm>

namespace vopralis {

bool WriteTestStream(QIODevice& device, const TestDocument& doc, TestFileVariant variant,
                     QString* error) {
    CrLfLineWriter out(device);
    const auto writeLine = [&](QByteArrayView text) {
        return out.writeLine(EncodeTestLine(text, variant));
    };
    writeLine(FormatTestHeader(doc.settings));
    const int count = std::min<int>(doc.QuestionCount, MaxQuestions);
    for (int slot = 1; slot <= count && !out.failed(); ++slot) {
        const Question& q = doc.table.slot(slot);
        writeLine(q.question);
        for (int j = 1; j <= AnswersPerQuestion; ++j) {
            const QByteArray& answer = q.answers[static_cast<std::size_t>(j - 1)];
            writeLine(q.rightAnswer == j ? QByteArray(1, '*') + answer : answer);
        }
        // A question without a picture still gets an empty line, so each question takes the same
        // number of lines.
        writeLine(HasPictureName(q.picture) ? QByteArrayView(q.picture) : QByteArrayView());
    }
    return out.finish(error);
}

bool WriteTestFile(TestDocument& doc, const QString& fileName, QString* error) {
    const TestFileVariant variant = VariantForFileName(fileName);
    const bool saved = SaveFileAtomically(
        fileName,
        [&](QIODevice& device, QString* writeError) {
            return WriteTestStream(device, doc, variant, writeError);
        },
        error);
    // A failed save leaves the document's Modified flag as it was.
    if (saved) doc.Modified = false;
    return saved;
}

}  // namespace vopralis

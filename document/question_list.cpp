/*
 * Exports the numbered questions through CrLfLineWriter, either onto a given device or, by passing
 * that same routine to SaveFileAtomically, into a file.
 */
#include "document/question_list.h"

#include <algorithm>

#include "document/line_writer.h"
#include "document/save_file.h"

namespace vopralis {

bool WriteQuestionListStream(QIODevice& device, const TestDocument& doc, const QByteArray& title,
                             QString* error) {
    CrLfLineWriter out(device);
    out.writeLine(title);
    // A count of 120 stops at 100, since slot(101) would only give an empty text.
    const int count = std::min<int>(doc.QuestionCount, MaxQuestions);
    // Results of writeLine() can be ignored: the writer remembers a failure and finish() reports
    // it.
    for (int slot = 1; slot <= count && !out.failed(); ++slot)
        out.writeLine(QByteArray::number(slot) + ". " + doc.table.slot(slot).question);
    return out.finish(error);
}

bool WriteQuestionList(const TestDocument& doc, const QString& fileName, const QByteArray& title,
                       QString* error) {
    return SaveFileAtomically(
        fileName,
        [&](QIODevice& device, QString* writeError) {
            return WriteQuestionListStream(device, doc, title, writeError);
        },
        error);
}

}  // namespace vopralis

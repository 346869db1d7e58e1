// Feeds arbitrary bytes to the recogniser of questions in a teacher's text, as a plain text
// document gives it. Besides the sanitizers' checks it traps when a question breaks what the
// recogniser promises: a mark for each answer, a reason for one that cannot be taken.

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "document_import/plain_text_document.h"
#include "document_import/question_recognizer.h"

using namespace vopralis;

namespace {

void checkAt(bool condition, const char* what, int line) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_document_text.cpp:%d: check failed: %s\n", line, what);
    std::abort();
}

#define check(condition) checkAt((condition), #condition, __LINE__)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const RecognizedDocument document = RecognizeQuestions(ReadPlainTextDocument(bytes));
    for (int i = 0; i < document.questions.size(); ++i) {
        const ReadQuestion& q = document.questions[i];
        check(q.number == i + 1);
        check(q.correct.size() == q.answers.size());
        check(!q.unsupported.isEmpty() || (q.answers.size() >= 2 && !q.text.isEmpty()));
        check(q.pictureData.isEmpty());  // a text has no pictures
    }
    return 0;
}

// Feeds arbitrary bytes to the test file reader in both variants. Besides the sanitizers'
// checks it traps when a failed stage touched its output, when writing a test that was read
// and reading it back moves a correct answer, or when that test does not stay the same on
// a further write and read.

#include <QBuffer>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "document/file_format.h"

using namespace vopralis;

namespace {

void checkAt(bool condition, const char* what, int line) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_test_file_reader.cpp:%d: check failed: %s\n", line, what);
    std::abort();
}

#define check(condition) checkAt((condition), #condition, __LINE__)

struct ReadResult {
    bool headerRead = false;
    bool recordsRead = false;
    TestDocument doc;
};

ReadResult read(const QByteArray& bytes, TestFileVariant variant) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TestFileReader reader(buffer, variant);

    ReadResult result;
    Question sentinel;
    sentinel.question = "sentinel";
    result.doc.settings.TestTime = -12345;
    result.doc.QuestionCount = 77;
    result.doc.table.setSlot(1, sentinel);
    const TestSettings settingsBefore = result.doc.settings;

    result.headerRead = reader.ReadTestHeader(result.doc.settings);
    if (!result.headerRead) {
        check(result.doc.settings == settingsBefore);
        check(!reader.errorString().isEmpty() && reader.errorLine() == 1);
    }
    // Records are read after a damaged header too, so that their rules get fuzzed as well.
    result.recordsRead = reader.ReadTestRecords(result.doc.table, result.doc.QuestionCount);
    if (result.recordsRead) {
        check(result.doc.QuestionCount <= MaxQuestions);
        for (int slot = result.doc.QuestionCount + 1; slot <= MaxQuestions; ++slot)
            check(result.doc.table.slot(slot).isEmpty());
    } else {
        check(result.doc.QuestionCount == 77 && result.doc.table.slot(1) == sentinel);
        check(!reader.errorString().isEmpty() && reader.errorLine() > 0);
    }
    return result;
}

QByteArray write(const TestDocument& doc, TestFileVariant variant) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    check(WriteTestStream(buffer, doc, variant, &error));
    return buffer.data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (TestFileVariant variant : {TestFileVariant::Plain, TestFileVariant::Scrambled}) {
        const ReadResult first = read(bytes, variant);
        if (!first.headerRead || !first.recordsRead) continue;
        // The first write makes every text storable; from then on nothing may change.
        const ReadResult second = read(write(first.doc, variant), variant);
        check(second.headerRead && second.recordsRead);
        check(second.doc.settings == first.doc.settings);
        check(second.doc.QuestionCount == first.doc.QuestionCount);
        for (int slot = 1; slot <= first.doc.QuestionCount; ++slot)
            check(second.doc.table.slot(slot).rightAnswer ==
                  first.doc.table.slot(slot).rightAnswer);
        const ReadResult third = read(write(second.doc, variant), variant);
        check(third.headerRead && third.recordsRead);
        check(third.doc.settings == second.doc.settings);
        check(third.doc.QuestionCount == second.doc.QuestionCount);
        check(third.doc.table == second.doc.table);
    }
    return 0;
}

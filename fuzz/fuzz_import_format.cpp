// Feeds arbitrary bytes to the import's entry, as the tool and the editor take a file: the
// format guessed from the content (or named), then the questions made ready for the test, from
// a learning system's file or from another test of ours. Pictures are a stand-in that writes
// nothing; a test of ours is merged with no pictures folder, so nothing is written anywhere.
// Besides the sanitizers' checks it traps when the guess is not the same each time, or an
// import breaks the test's rules: more questions than the room, or a right answer that is not
// one of the five.

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "exchange/exchange_files.h"
#include "exchange/import_format.h"

using namespace vopralis;

namespace {

void checkAt(bool condition, const char* what, int line) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_import_format.cpp:%d: check failed: %s\n", line, what);
    std::abort();
}

#define check(condition) checkAt((condition), #condition, __LINE__)

// Takes every picture under a name of its own, writing nothing.
class StandInPictures final : public PictureConverter {
public:
    std::optional<EmbeddedPicture> embed(const QString&, QString*) override { return {}; }
    std::optional<QString> store(const QByteArray& data, const QString&, const QString&,
                                 QString* error) override {
        if (data.isEmpty()) {
            *error = QStringLiteral("-");
            return {};
        }
        return QStringLiteral("picture%1.bmp").arg(++m_stored);
    }

private:
    int m_stored = 0;
};

constexpr ImportFormat kFormats[] = {ImportFormat::Moodle, ImportFormat::Gift, ImportFormat::Aiken,
                                     ImportFormat::PlainTest, ImportFormat::CodedTest};

bool isOurTest(ImportFormat format) {
    return format == ImportFormat::PlainTest || format == ImportFormat::CodedTest;
}

void checkImport(const QByteArray& bytes, ImportFormat format, bool guessed, int room) {
    // As ReadImportSource takes a file it has read.
    const ImportSource source{QStringLiteral("/nonexistent/vopralis-fuzz/import.txt"), bytes,
                              format, guessed};
    StandInPictures pictures;
    ImportOptions options;
    options.room = room;
    // A test of ours would copy its pictures into the folder: it gets none.
    if (!isOurTest(format)) options.picturesFolder = QStringLiteral("/nonexistent/vopralis-fuzz");
    QString error;
    const std::optional<ImportOutcome> outcome =
        ImportFromSource(source, pictures, options, &error);
    if (!outcome) {
        check(!error.isEmpty());
        return;
    }
    check(outcome->report.guessedFormat.isEmpty() == !guessed);
    check(!outcome->blocked || outcome->questions.isEmpty());
    check(outcome->questions.size() <= room);
    check(outcome->questions.size() <= MaxQuestions);
    for (const Question& q : outcome->questions) {
        check(q.answers.size() == AnswersPerQuestion);
        check(q.rightAnswer >= 0 && q.rightAnswer <= AnswersPerQuestion);
    }
    if (isOurTest(format)) check(outcome->picturesWritten.isEmpty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<ImportFormat> guess = GuessImportFormat(bytes);
    // The same bytes, in another buffer, are guessed the same.
    check(GuessImportFormat(QByteArray(bytes.constData(), bytes.size())) == guess);
    const std::optional<ExchangeFormat> exchange = guess ? ExchangeFormatOf(*guess) : std::nullopt;
    if (exchange || !guess)
        check(GuessExchangeFormat(bytes) == exchange.value_or(ExchangeFormat::Aiken));
    if (!guess) {
        check(!UnrecognisedFormatReason(bytes).isEmpty());
    } else {
        check(ImportFormatName(*guess).size() > 0);
        checkImport(bytes, *guess, true, MaxQuestions);
    }
    // The format named, as the tool's option names it, and a test with little room left.
    const ImportFormat named = kFormats[size % std::size(kFormats)];
    checkImport(bytes, named, false, size % 2 == 0 ? MaxQuestions : 3);
    return 0;
}

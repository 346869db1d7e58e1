// Feeds arbitrary bytes to the readers of Moodle XML, GIFT and Aiken and to the test's rules
// for what they read. Besides the sanitizers' checks it traps when a question taken for the
// test breaks those rules, or when HTML made from a text does not read back as that text.

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "exchange/exchange_files.h"
#include "exchange/html_text.h"
#include "exchange/import_conversion.h"

using namespace vopralis;

namespace {

void checkAt(bool condition, const char* what, int line) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_exchange_readers.cpp:%d: check failed: %s\n", line, what);
    std::abort();
}

#define check(condition) checkAt((condition), #condition, __LINE__)

// Pictures are not drawn here: the picture library has its own fuzz targets.
class NoPictures final : public PictureConverter {
public:
    std::optional<EmbeddedPicture> embed(const QString&, QString*) override { return {}; }
    std::optional<QString> store(const QByteArray&, const QString&, const QString&,
                                 QString* error) override {
        *error = QStringLiteral("-");
        return {};
    }
};

void checkRules(const QList<ReadQuestion>& read, bool replace) {
    NoPictures pictures;
    ImportOptions options;
    options.replaceUnholdable = replace;
    options.picturesFolder = QStringLiteral("/nonexistent");
    const ImportOutcome outcome = ConvertForTest(read, pictures, options);
    check(outcome.blocked == (!replace && !outcome.report.unholdable.isEmpty()));
    check(!outcome.blocked || outcome.questions.isEmpty());
    check(outcome.questions.size() <= MaxQuestions);
    check(outcome.report.done == outcome.questions.size());
    for (const Question& q : outcome.questions) {
        check(q.rightAnswer >= 0 && q.rightAnswer <= AnswersPerQuestion);
        check(q.picture.isEmpty());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (ExchangeFormat format :
         {ExchangeFormat::Moodle, ExchangeFormat::Gift, ExchangeFormat::Aiken}) {
        const std::optional<QList<ReadQuestion>> read = ReadExchangeBytes(bytes, format, nullptr);
        if (!read) continue;
        checkRules(*read, false);
        checkRules(*read, true);
    }
    const QString text = QString::fromUtf8(bytes);
    (void)HtmlToPlainText(text);
    // A text of one line comes back from its HTML as it was.
    if (!text.contains(u'\n') && !text.contains(u'\r'))
        check(HtmlToPlainText(PlainTextToHtml(text)) == text);
    return 0;
}

// Finding a text through a test of 100 questions with 64 KiB texts, against a plain loop of
// QString::indexOf over the same texts already decoded: the walk to a hit in the last
// question (what "Найти далее" does when only that one holds it) and the count of every hit
// (what "Заменить все" does first), exact and with case and ё folded. The aim: at most twice
// the plain loop.

#include <benchmark/benchmark.h>

#include <QStringList>

#include "bench/bench_report.h"
#include "core/ansi.h"
#include "session/text_search.h"

using namespace vopralis;
using namespace vopralis::bench;

namespace {

constexpr int kQuestions = 100;
constexpr qsizetype kTextSize = 64 << 10;

// Lines of words; "Каспийское" once a line in every question, "Ладожское" only at the very
// end of the last one.
struct Texts {
    QuestionTable table;
    QStringList decoded;
};

const Texts& texts() {
    static const Texts t = [] {
        Texts t;
        for (int n = 1; n <= kQuestions; ++n) {
            const QByteArray line =
                *ToAnsi(QStringLiteral("Вопрос %1: где лежит Каспийское море, и какая река "
                                       "впадает в него с севера?\r\n")
                            .arg(n));
            QByteArray text = line.repeated(kTextSize / line.size() + 1).left(kTextSize);
            if (n == kQuestions) text += *ToAnsi(QStringLiteral("Ладожское"));
            Question q;
            q.question = text;
            t.table.setSlot(n, q);
            t.decoded << FromAnsi(text);
        }
        return t;
    }();
    return t;
}

int plainCount(const QString& pattern, Qt::CaseSensitivity cs) {
    int hits = 0;
    for (const QString& text : texts().decoded)
        for (qsizetype p = text.indexOf(pattern, 0, cs); p >= 0;
             p = text.indexOf(pattern, p + pattern.size(), cs))
            ++hits;
    return hits;
}

void PlainLoopCount(benchmark::State& state) {
    const Qt::CaseSensitivity cs = state.range(0) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (auto _ : state) benchmark::DoNotOptimize(plainCount(QStringLiteral("Каспийское"), cs));
}
BENCHMARK(PlainLoopCount)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void SearchCount(benchmark::State& state) {
    const bool folded = state.range(0) != 0;
    const TextSearch search(
        {*ToAnsi(QStringLiteral("каспийское")), SearchScope::Questions, !folded, folded});
    const TextSearch exact(
        {*ToAnsi(QStringLiteral("Каспийское")), SearchScope::Questions, true, false});
    const TextSearch& used = folded ? search : exact;
    int hits = 0;
    for (auto _ : state) benchmark::DoNotOptimize(hits = used.countIn(texts().table, kQuestions));
    if (hits != plainCount(QStringLiteral("Каспийское"), Qt::CaseSensitive))
        state.SkipWithError("the search counts other hits");
}
BENCHMARK(SearchCount)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void PlainLoopFirst(benchmark::State& state) {
    const Qt::CaseSensitivity cs = state.range(0) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString pattern = QStringLiteral("Ладожское");
    for (auto _ : state) {
        int found = 0;
        for (const QString& text : texts().decoded)
            if (text.indexOf(pattern, 0, cs) >= 0) {
                found = 1;
                break;
            }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(PlainLoopFirst)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void SearchNext(benchmark::State& state) {
    const bool folded = state.range(0) != 0;
    const TextSearch search(
        {*ToAnsi(folded ? QStringLiteral("ладожское") : QStringLiteral("Ладожское")),
         SearchScope::Questions, !folded, folded});
    std::optional<TextHit> hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(hit = search.next(texts().table, kQuestions, {1, 0, 0, 0}, true));
    if (!hit || hit->question != kQuestions) state.SkipWithError("the hit was not found");
}
BENCHMARK(SearchNext)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    RecordingReporter reporter;
    RunBenchmarks(argc, argv, reporter);
    std::printf("\nthe search / a plain QString::indexOf loop, 100 questions of 64 KiB:\n");
    printCost(reporter, "every hit, exact", "SearchCount/0", "PlainLoopCount/0", 2);
    printCost(reporter, "every hit, case and ё folded", "SearchCount/1", "PlainLoopCount/1", 2);
    printCost(reporter, "the next hit, in the last question, exact", "SearchNext/0",
              "PlainLoopFirst/0", 2);
    printCost(reporter, "the next hit, case and ё folded", "SearchNext/1", "PlainLoopFirst/1", 2);
    return 0;
}

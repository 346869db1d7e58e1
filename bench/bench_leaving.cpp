// The check every command makes before it leaves the question on screen (is it stored?),
// with nothing changed and large texts in all six boxes, against showing the next question:
// a click on "Следующий вопрос", which makes that check itself before it shows the question.
// The aim: the check adds at most a tenth to showing a question. Measured with 1 MiB texts,
// which the boxes hold without showing them whole, and with 8 KiB, the largest they show
// whole, whose check reads the text back out of the box. The window runs on the offscreen
// platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "bench/bench_report.h"
#include "bench/window_bench.h"
#include "bench/window_with_texts.h"
#include "editor/form.h"
#include "editor_page.h"

using namespace vopralis;
using vopralis::testing::EditorPage;
using namespace vopralis::bench;

namespace {

constexpr qsizetype KiB = 1 << 10;

// The window, showing question 1 of a test of two whose six texts have the given size.
EditorPage& windowWithTexts(qsizetype size) { return WindowWithTexts(size, 2); }

void ShowNext(benchmark::State& state) {
    ShowNextQuestion(state, windowWithTexts(state.range(0) * KiB));
}
BENCHMARK(ShowNext)->Arg(1024)->Arg(8)->Unit(benchmark::kMicrosecond);

// The session's part of the check: the boxes against the question's slot.
void DraftCheck(benchmark::State& state) {
    EditorPage& page = windowWithTexts(state.range(0) * KiB);
    const EditSession& session = page.form.session();
    for (auto _ : state) benchmark::DoNotOptimize(session.draftDiffers());
    if (session.draftDiffers()) state.SkipWithError("the question on screen counts as changed");
}
BENCHMARK(DraftCheck)->Arg(1024)->Arg(8)->Unit(benchmark::kMicrosecond);

// The whole check a leaving command makes, with nothing to ask.
void LeavingCheck(benchmark::State& state) {
    EditorPage& page = windowWithTexts(state.range(0) * KiB);
    for (auto _ : state) benchmark::DoNotOptimize(page.form.leaveQuestion());
}
BENCHMARK(LeavingCheck)->Arg(1024)->Arg(8)->Unit(benchmark::kMicrosecond);

// (check + show) / show: the show already holds one check, so this counts it twice.
void printLeavingCost(const RecordingReporter& r, const char* what, const std::string& check,
                      const std::string& show) {
    const auto c = r.seconds.find(check);
    const auto s = r.seconds.find(show);
    if (c == r.seconds.end() || s == r.seconds.end()) return;
    std::printf("  %-52s %6.3f  (aim: at most 1.1)\n", what, (c->second + s->second) / s->second);
}

}  // namespace

int main(int argc, char** argv) {
    const QTemporaryDir dataHome;
    PrepareWindowBenchmark(dataHome);
    QApplication app(argc, argv);
    RecordingReporter reporter;
    RunBenchmarks(argc, argv, reporter);
    std::printf("\n(check + showing the next question) / showing it, in this run:\n");
    printLeavingCost(reporter, "the session's check, 1 MiB texts", "DraftCheck/1024",
                     "ShowNext/1024");
    printLeavingCost(reporter, "the window's leaving check, 1 MiB texts", "LeavingCheck/1024",
                     "ShowNext/1024");
    printLeavingCost(reporter, "the session's check, 8 KiB texts", "DraftCheck/8", "ShowNext/8");
    printLeavingCost(reporter, "the window's leaving check, 8 KiB texts", "LeavingCheck/8",
                     "ShowNext/8");
    return 0;
}

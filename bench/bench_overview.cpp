// The question list's refresh after one question is stored (the model tells its view that
// the stored test changed, and the view paints again: the first lines and the checker's
// worst findings), in a test of 100 questions, against showing the next question. The aim:
// at most half of showing a question. Measured with 1 MiB texts and with 8 KiB, the largest
// the boxes show whole. The window runs on the offscreen platform.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QTableView>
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
constexpr int kQuestions = 100;

// The window showing question 1 of 100 whose texts have the given size, with the list open
// or closed.
EditorPage& windowWithTexts(qsizetype size, bool listOpen = true) {
    EditorPage& page = WindowWithTexts(size, kQuestions);
    const bool open = page.overviewWindow() && page.overviewWindow()->isVisible();
    if (listOpen && !open) page.action(QStringLiteral("mnuOverview"))->trigger();
    if (!listOpen && open) page.overviewWindow()->close();
    QApplication::processEvents();
    return page;
}

void ShowNext(benchmark::State& state) {
    ShowNextQuestion(state, windowWithTexts(state.range(0) * KiB, false));
}
BENCHMARK(ShowNext)->Arg(1024)->Arg(8)->Unit(benchmark::kMicrosecond);

// The same with the list open, which follows the question shown.
void ShowNextBesideList(benchmark::State& state) {
    ShowNextQuestion(state, windowWithTexts(state.range(0) * KiB, true));
}
BENCHMARK(ShowNextBesideList)->Arg(1024)->Arg(8)->Unit(benchmark::kMicrosecond);

// What storing one question adds for the list: its model hears of the change, and the list
// paints its rows anew.
void OverviewRefresh(benchmark::State& state) {
    EditorPage& page = windowWithTexts(state.range(0) * KiB);
    EditSession& session = page.form.session();
    QWidget* list = page.overviewList()->viewport();
    if (!list->isVisible()) state.SkipWithError("the list is not shown");
    for (auto _ : state) {
        emit session.contentChanged();
        list->repaint();
    }
}
BENCHMARK(OverviewRefresh)->Arg(1024)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const QTemporaryDir dataHome;
    PrepareWindowBenchmark(dataHome);
    QApplication app(argc, argv);
    RecordingReporter reporter;
    RunBenchmarks(argc, argv, reporter);
    std::printf(
        "\nthe list's refresh after a stored question / showing a question, 100 questions:\n");
    printCost(reporter, "1 MiB texts", "OverviewRefresh/1024", "ShowNext/1024", 0.5);
    printCost(reporter, "8 KiB texts", "OverviewRefresh/8", "ShowNext/8", 0.5);
    std::printf("\nshowing a question with the list open / with it closed:\n");
    printCost(reporter, "1 MiB texts", "ShowNextBesideList/1024", "ShowNext/1024", 1.5);
    printCost(reporter, "8 KiB texts", "ShowNextBesideList/8", "ShowNext/8", 1.5);
    return 0;
}

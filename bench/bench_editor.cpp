// Speed of the editor window with large texts, each figure against a baseline of the same
// run: replacing a large text in a box against putting it into an empty one, and browsing
// a test of 100 questions at doubling text sizes, to show how the time grows. The window
// runs on the offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "bench/bench_report.h"
#include "editor/form.h"
#include "editor_page.h"
#include "platform/widgets/plain_text_box.h"
#include "platform/widgets/tool_bar.h"

using namespace vopralis;
using vopralis::testing::EditorPage;

namespace {

constexpr qsizetype KiB = 1 << 10;

// Words of Cyrillic letters, as a long question is written: the box wraps at spaces.
QByteArray words(qsizetype size, unsigned seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes[i] = (seed >> 16) % 7 == 0 ? ' ' : static_cast<char>(0xE0 + (seed >> 20) % 32);
    }
    return bytes;
}

const EditorPage& window() {
    static QTemporaryDir dir;
    static const EditorPage page = [] {
        auto* form = new TTestForm(dir.path() + u'/');
        form->show();
        QApplication::processEvents();
        return EditorPage(*form);
    }();
    return page;
}

// The box as the window shows it; the text is laid out when it is put in.
void PutIntoEmptyBox(benchmark::State& state) {
    PlainTextBox* box = window().StText;
    const QByteArray text = words(state.range(0) * KiB, 1);
    for (auto _ : state) {
        state.PauseTiming();
        box->setAnsiText({});
        state.ResumeTiming();
        box->setAnsiText(text);
    }
}
BENCHMARK(PutIntoEmptyBox)->Arg(1024)->Unit(benchmark::kMillisecond);

void ReplaceInFullBox(benchmark::State& state) {
    PlainTextBox* box = window().StText;
    const QByteArray texts[] = {words(state.range(0) * KiB, 1), words(state.range(0) * KiB, 2)};
    box->setAnsiText(texts[1]);
    int turn = 0;
    for (auto _ : state) box->setAnsiText(texts[turn++ % 2]);
}
BENCHMARK(ReplaceInFullBox)->Arg(1024)->Unit(benchmark::kMillisecond);

// Next through the first ten questions of a test of 100 whose question texts have the
// given size (ten, so that the largest size takes seconds, not a minute).
constexpr int kBrowsed = 10;
void BrowseHundredQuestions(benchmark::State& state) {
    const EditorPage& page = window();
    TestFileContent test;
    for (int n = 1; n <= MaxQuestions; ++n) {
        Question q;
        q.question = words(state.range(0) * KiB, unsigned(n));
        q.answers = {"а", "б", "в", "г", "д"};
        q.rightAnswer = 1;
        test.table.setSlot(n, q);
    }
    test.questionCount = MaxQuestions;
    for (auto _ : state) {
        // A copy shares the texts: taking it over costs no more than showing question 1.
        page.takeOver(TestFileContent(test));
        for (int n = 2; n <= kBrowsed; ++n) page.SpeedButton2->click();
    }
}
BENCHMARK(BrowseHundredQuestions)
    ->Arg(128)
    ->Arg(256)
    ->Arg(512)
    ->Arg(1024)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vopralis::bench::RecordingReporter reporter;
    vopralis::bench::RunBenchmarks(argc, argv, reporter);

    std::printf("\nAgainst the baseline of this run (baseline time / our time):\n");
    vopralis::bench::printRatio(reporter, "replace a 1 MiB text vs put it into an empty box",
                                "ReplaceInFullBox/1024", "PutIntoEmptyBox/1024", "(1 = as fast)");
    std::printf("\nGrowth of browsing a test of 100 questions per doubling of the text size:\n");
    const char* sizes[] = {"128", "256", "512", "1024"};
    for (int i = 0; i + 1 < 4; ++i) {
        const std::string small =
            std::string("BrowseHundredQuestions/") + sizes[i] + "/iterations:1";
        const std::string large =
            std::string("BrowseHundredQuestions/") + sizes[i + 1] + "/iterations:1";
        const std::string what = std::string(sizes[i]) + " KiB to " + sizes[i + 1] + " KiB";
        vopralis::bench::printGrowth(reporter, what.c_str(), small, large, 2);
    }
    return 0;
}

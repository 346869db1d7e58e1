// Memory of the undo history, measured, not timed: the resident memory that a full history of
// 500 steps on a test of 100 questions with 1 MiB question texts holds, against the test's
// own size. The steps are the window's own (a new correct answer, which stores the
// question), spread over the test; the states share the texts, so the history costs the
// question tables of its states (about 17 KiB each, two a step), not their texts. The window
// runs on the offscreen platform.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "bench/bench_report.h"
#include "bench/window_bench.h"
#include "editor/form.h"
#include "editor/undo_controller.h"
#include "editor_page.h"
#include "platform/widgets/radio_group.h"

using namespace vopralis;
using vopralis::testing::EditorPage;

namespace {

constexpr qsizetype MiB = 1 << 20;
constexpr int kQuestionsVisited = 10;  // showing a 1 MiB question takes a while

// Lines of Cyrillic words, as a long question is written.
QByteArray words(qsizetype size, unsigned seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes[i] = (seed >> 16) % 7 == 0 ? ' ' : static_cast<char>(0xE0 + (seed >> 20) % 32);
        if (i % 100 == 99) bytes[i] = '\n';
    }
    return bytes;
}

TestFileContent hundredQuestions() {
    TestFileContent test;
    test.settings = SettingsFromValues({10, 45, 90, 75, 60});
    for (int n = 1; n <= MaxQuestions; ++n) {
        Question q;
        q.question = words(MiB, unsigned(n));
        q.answers = {"а", "б", "в", "г", "д"};
        q.rightAnswer = 1;
        test.table.setSlot(n, q);
    }
    test.questionCount = MaxQuestions;
    return test;
}

qsizetype testBytes(const TestFileContent& test) {
    qsizetype bytes = 0;
    for (int n = 1; n <= test.questionCount; ++n) {
        const Question& q = test.table.slot(n);
        bytes += q.question.size() + q.picture.size();
        for (const QByteArray& a : q.answers) bytes += a.size();
    }
    return bytes;
}

// Resident memory, with what the allocator holds free given back first.
qsizetype residentBytes() {
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

// A full history: steps on questions spread over the test, each a new correct answer.
void fillHistory(const EditorPage& page) {
    const int perQuestion = UndoController::kUndoLimit / kQuestionsVisited;
    for (int visit = 0; visit < kQuestionsVisited; ++visit) {
        page.showQuestionNumber(1 + visit * (MaxQuestions / kQuestionsVisited));
        for (int i = 1; i <= perQuestion; ++i) page.RadioGroup1->setItemIndex(i % 5);
    }
}

double g_growthRatio = 0;
double g_growthMiB = 0;

void UndoHistoryMemory(benchmark::State& state) {
    QTemporaryDir dir;
    TTestForm form(dir.path() + u'/');
    const EditorPage page(form);
    const TestFileContent test = hundredQuestions();
    // The dictionary would load while the texts are shown: a cost of its own.
    page.mnuSpelling->trigger();
    for (auto _ : state) {
        // What the history holds is what goes when it is emptied (taking the test over again):
        // the boxes, the allocator and whatever else a pass leaves stay out of the figure.
        page.takeOver(TestFileContent(test));
        fillHistory(page);
        if (!page.mnuUndo->isEnabled()) state.SkipWithError("no history was kept");
        const qsizetype full = residentBytes();
        page.takeOver(TestFileContent(test));
        const qsizetype growth = full - residentBytes();
        g_growthMiB = double(growth) / MiB;
        g_growthRatio = double(growth) / double(testBytes(test));
    }
    state.counters["growth_MiB"] = g_growthMiB;
    state.counters["growth_per_test_size"] = g_growthRatio;
}
BENCHMARK(UndoHistoryMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const QTemporaryDir dataHome;
    vopralis::bench::PrepareWindowBenchmark(dataHome);
    QApplication app(argc, argv);
    vopralis::bench::RecordingReporter reporter;
    vopralis::bench::RunBenchmarks(argc, argv, reporter);
    std::printf("\nMemory against the baseline of this run (the test's own size):\n");
    std::printf("  %-52s %6.3f  (%.1f MiB for a test of %d MiB)\n",
                "resident memory of a full 500-step undo history", g_growthRatio, g_growthMiB,
                MaxQuestions);
    return 0;
}

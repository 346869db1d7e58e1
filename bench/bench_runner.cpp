// Showing the next question with a picture in vopralis-run against the editor showing its
// next question with a picture (ShowQuestion through "Следующий вопрос"), in the same run:
// the pupil's "Пропустить", which also writes the attempt's file, and the question page
// alone. Both windows take the picture from the picture helper through the same loader. The
// windows run on the offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "bench/bench_report.h"
#include "bench/window_bench.h"
#include "core/ansi.h"
#include "editor/form.h"
#include "editor_page.h"
#include "platform/widgets/tool_bar.h"
#include "runner/question_page.h"
#include "runner/runner_window.h"
#include "runner_fixture.h"

using namespace vopralis;
using vopralis::testing::EditorPage;
using vopralis::testing::RunnerPage;
using namespace vopralis::bench;

namespace {

constexpr int kQuestions = 20;
const QByteArray kPicture = "angle.jpg";

// A data folder with Answer/ holding the test and Picture/ its picture.
QString DataFolder() {
    static QTemporaryDir dir;
    static const QString folder = [] {
        const QString data = dir.path() + u'/';
        QDir().mkpath(data + QStringLiteral("Answer"));
        QDir().mkpath(data + QStringLiteral("Picture"));
        QFile::copy(QStringLiteral(VOPRALIS_SAMPLE_PICTURES "/angle.jpg"),
                    data + QStringLiteral("Picture/angle.jpg"));
        return data;
    }();
    return folder;
}

Question PictureQuestion(int n) {
    Question q;
    q.question = *ToAnsi(QStringLiteral("Вопрос %1: какой угол на рисунке?").arg(n));
    q.answers = {*ToAnsi(u"острый"), *ToAnsi(u"прямой"), *ToAnsi(u"тупой"), {}, {}};
    q.rightAnswer = 1;
    q.picture = kPicture;
    return q;
}

void EditorShowNext(benchmark::State& state) {
    static TTestForm* form = [] {
        auto* f = new TTestForm(DataFolder());
        f->show();
        QApplication::processEvents();
        return f;
    }();
    static EditorPage page(*form);
    TestFileContent test;
    for (int n = 1; n <= 2; ++n) test.table.setSlot(n, PictureQuestion(n));
    test.questionCount = 2;
    page.takeOver(std::move(test));
    QApplication::processEvents();
    for (auto _ : state) {
        page.SpeedButton2->click();
        state.PauseTiming();
        page.SpeedButton1->click();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (page.document().CurrentQuestion != 1) state.SkipWithError("the editor did not move");
}
BENCHMARK(EditorShowNext)->Unit(benchmark::kMillisecond);

RunnerWindow& Runner() {
    static QTemporaryDir state;
    static RunnerWindow* window = [] {
        TestDocument doc;
        for (int n = 1; n <= kQuestions; ++n) doc.table.setSlot(n, PictureQuestion(n));
        doc.QuestionCount = kQuestions;
        doc.settings = SettingsFromValues({0, 0, 90, 70, 50});
        QString error;
        WriteTestFile(doc, DataFolder() + QStringLiteral("Answer/Углы.txt"), &error);
        RunnerOptions options;
        options.dataFolder = DataFolder();
        options.resumePath = state.filePath(QStringLiteral("attempt.json"));
        auto* w = new RunnerWindow(options);
        w->show();
        QApplication::processEvents();
        RunnerPage(*w).start(QStringLiteral("Иванова Мария"), QStringLiteral("5 Б"));
        return w;
    }();
    return *window;
}

// "Пропустить": the record written, the next question and its picture shown.
void RunnerSkipToNext(benchmark::State& state) {
    const RunnerPage page(Runner());
    for (auto _ : state) {
        page.click("SkipButton");
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (page.pageName() != u"QuestionPage") state.SkipWithError("the test is not running");
}
BENCHMARK(RunnerSkipToNext)->Unit(benchmark::kMillisecond);

// The question page alone, without the record's write.
void RunnerPageShowNext(benchmark::State& state) {
    QuestionPage* page = Runner().findChild<QuestionPage*>(QStringLiteral("QuestionPage"));
    const QString picture = DataFolder() + QStringLiteral("Picture/angle.jpg");
    int n = 0;
    for (auto _ : state) {
        page->showQuestion(PictureQuestion(++n % kQuestions + 1), 2, kQuestions, picture, true);
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(RunnerPageShowNext)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const QTemporaryDir dataHome;
    PrepareWindowBenchmark(dataHome);
    QApplication app(argc, argv);
    RecordingReporter reporter;
    RunBenchmarks(argc, argv, reporter);
    std::printf(
        "\nThe next question with a picture, as a multiple of the editor's, in this run:\n");
    printCost(reporter, "vopralis-run's Пропустить (with the file's write)", "RunnerSkipToNext",
              "EditorShowNext", 1.0);
    printCost(reporter, "vopralis-run's question page alone", "RunnerPageShowNext",
              "EditorShowNext", 1.0);
    return 0;
}

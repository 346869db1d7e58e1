// How long the editor's event loop is kept from its work when a question shows a picture or
// a text that takes seconds to process, against an ordinary question of the same run. The
// window is the real one on the offscreen platform; each figure is the longest gap between
// two turns of a 10 ms timer from the click on "next question" until its picture is done.
// The aim is under 100 ms whatever the input. For scale, the same picture decoded and the
// same kind of text laid out where the window would wait for them.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "bench/bench_report.h"
#include "editor/form.h"
#include "editor_page.h"
#include "hostile_files.h"
#include "loop_watch.h"
#include "pictures/background_picture_loader.h"
#include "pictures/picture_decoder.h"
#include "platform/widgets/tool_bar.h"

using namespace vopralis;
using namespace vopralis::testing;
using namespace vopralis::bench;

namespace {

constexpr int kSlowScans = 400;  // about 2 s for the helper here
const QByteArray kLongText(1024 * 1024, '\xFF');

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

Question question(const QByteArray& text, const QByteArray& picture) {
    Question q;
    q.question = text;
    for (int k = 0; k < AnswersPerQuestion; ++k) q.answers[k] = "answer";
    q.rightAnswer = 1;
    q.picture = picture;
    return q;
}

// The window on a program folder of its own; question 1 is plain, question 2 the subject.
class Window {
public:
    explicit Window(const Question& subject) {
        QDir(m_dir.path()).mkpath("Picture");
        QDir(m_dir.path()).mkpath("Answer");
        QImage plain(320, 240, QImage::Format_RGB32);
        plain.fill(Qt::darkCyan);
        plain.save(m_dir.filePath("Picture/plain.jpg"), "JPEG");
        writeFile(m_dir.filePath("Picture/scans.jpg"), RepeatedScanJpeg(2048, kSlowScans));
        m_form = std::make_unique<TTestForm>(m_dir.path() + u'/');
        m_page = std::make_unique<EditorPage>(*m_form);
        m_test.table.setSlot(1, question("first", ""));
        m_test.table.setSlot(2, subject);
        m_test.questionCount = 2;
        m_form->show();
    }

    // The longest block of the event loop from the click to the end of the picture's load.
    double longestBlockSeconds() {
        m_page->takeOver(TestFileContent(m_test));
        QApplication::processEvents();
        auto* loader = m_form->findChild<BackgroundPictureLoader*>("PictureLoader");
        LoopWatch watch;
        watch.start();
        m_page->SpeedButton2->click();
        QElapsedTimer settle;
        settle.start();
        while (loader->busy() || settle.elapsed() < 50)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return watch.longestGapMs() / 1000.0;
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TTestForm> m_form;
    std::unique_ptr<EditorPage> m_page;
    TestFileContent m_test;
};

void runWindow(benchmark::State& state, const Question& subject) {
    Window window(subject);
    for (auto _ : state) state.SetIterationTime(window.longestBlockSeconds());
}

void OrdinaryQuestion(benchmark::State& state) {
    runWindow(state, question("An ordinary question", "plain.jpg"));
}
BENCHMARK(OrdinaryQuestion)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void SlowPicture(benchmark::State& state) { runWindow(state, question("A question", "scans.jpg")); }
BENCHMARK(SlowPicture)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void LongText(benchmark::State& state) { runWindow(state, question(kLongText, "")); }
BENCHMARK(LongText)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// For scale: what the window would wait for without the helper and the held text.
void SlowPictureDecodedInPlace(benchmark::State& state) {
    const QByteArray jpeg = RepeatedScanJpeg(2048, kSlowScans);
    for (auto _ : state) benchmark::DoNotOptimize(DecodePicture(PictureFormat::Jpeg, jpeg, 2048));
}
BENCHMARK(SlowPictureDecodedInPlace)->Iterations(1)->Unit(benchmark::kMillisecond);

// A line of 64 KiB: a sixteenth of the text above, as Qt's layout costs grow with the square.
void TextLaidOutInPlace(benchmark::State& state) {
    QPlainTextEdit box;
    box.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box.resize(400, 100);
    box.show();
    const QString text(64 * 1024, u'я');
    for (auto _ : state) {
        box.setPlainText(text);
        QApplication::processEvents();
        box.clear();
    }
}
BENCHMARK(TextLaidOutInPlace)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RecordingReporter reporter;
    RunBenchmarks(argc, argv, reporter);

    const auto& s = reporter.seconds;
    const auto ordinary = s.find("OrdinaryQuestion/iterations:10/manual_time");
    if (ordinary == s.end()) return 0;
    std::printf("\nLongest block of the event loop, against an ordinary question (%.0f ms):\n",
                ordinary->second * 1000);
    for (const auto& [name, label] :
         {std::pair{"SlowPicture/iterations:3/manual_time", "JPEG of 400 repeated scans"},
          std::pair{"LongText/iterations:5/manual_time", "question text of 1 MiB"}}) {
        const auto found = s.find(name);
        if (found == s.end()) continue;
        std::printf("  %-40s %6.2fx  (%.0f ms; aim under 100 ms)\n", label,
                    found->second / ordinary->second, found->second * 1000);
    }
    std::printf("For scale, on the event loop's thread:\n");
    for (const auto& [name, label] :
         {std::pair{"SlowPictureDecodedInPlace/iterations:1", "the JPEG decoded"},
          std::pair{"TextLaidOutInPlace/iterations:1", "a 64 KiB line laid out"}}) {
        const auto found = s.find(name);
        if (found == s.end()) continue;
        std::printf("  %-40s %6.2fx  (%.0f ms)\n", label, found->second / ordinary->second,
                    found->second * 1000);
    }
    return 0;
}

// Speed of the editor window with large texts, each figure against a baseline of the same
// run: replacing a large text in a box against putting it into an empty one, and browsing
// a test of 100 questions at doubling text sizes, to show how the time grows; showing a
// question with a JPEG against decoding the JPEG in this process. The window runs on the
// offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include "bench/bench_report.h"
#include "editor/form.h"
#include "editor_page.h"
#include "pictures/background_picture_loader.h"
#include "platform/widgets/image_box.h"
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

// Questions with a photograph each, as a teacher's scans are: 1280 x 960 JPEGs of their own.
constexpr int kPhotographs = 10;
QByteArray photograph(int n) {
    QImage image(1280, 960, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * (n + 1)) & 255, (y * 3) & 255, (x ^ y) & 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "jpeg", 90);
    return bytes;
}

const QList<QByteArray>& photographs() {
    static const QList<QByteArray> all = [] {
        QList<QByteArray> made;
        for (int n = 0; n < kPhotographs; ++n) made << photograph(n);
        return made;
    }();
    return all;
}

// Next through the questions, each shown with its picture: the time until the picture is in
// its box. Straight on (range 0), or after a pause on each question, untimed, as a teacher
// reads it, in which the next picture is read ahead (range 1); and with no picture at all
// (range 2), the window's own share.
void ShowQuestionWithJpeg(benchmark::State& state) {
    const bool reading = state.range(0) == 1;
    auto* ahead = window().form.findChild<BackgroundPictureLoader*>("PictureAheadLoader");
    const EditorPage& page = window();
    const QString folder = page.form.session().picturesFolder();
    QDir().mkpath(folder);
    TestFileContent test;
    for (int n = 1; n <= kPhotographs; ++n) {
        const QByteArray name = "photo" + QByteArray::number(n) + ".jpg";
        QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(photographs()[n - 1]) < 0)
            state.SkipWithError("no picture written");
        Question q;
        q.question = "?";
        q.answers = {"а", "б", "в", "г", "д"};
        q.rightAnswer = 1;
        if (state.range(0) != 2) q.picture = name;
        test.table.setSlot(n, q);
    }
    test.questionCount = kPhotographs;
    for (auto _ : state) {
        state.PauseTiming();
        page.takeOver(TestFileContent(test));
        state.ResumeTiming();
        for (int n = 2; n <= kPhotographs; ++n) {
            if (reading) {
                state.PauseTiming();
                while (ahead->busy()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
                state.ResumeTiming();
            }
            page.SpeedButton2->click();
            while (state.range(0) != 2 && !page.Image1->isVisible())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
    }
    state.SetItemsProcessed(state.iterations() * (kPhotographs - 1));
}
BENCHMARK(ShowQuestionWithJpeg)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The baseline: the same JPEGs decoded here, as the helper decodes them.
void DecodeJpegInProcess(benchmark::State& state) {
    for (auto _ : state)
        for (int n = 2; n <= kPhotographs; ++n) {
            QBuffer buffer;
            buffer.setData(photographs()[n - 1]);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer, "jpeg");
            benchmark::DoNotOptimize(reader.read());
        }
}
BENCHMARK(DecodeJpegInProcess)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vopralis::bench::RecordingReporter reporter;
    vopralis::bench::RunBenchmarks(argc, argv, reporter);

    std::printf("\nAgainst the baseline of this run (baseline time / our time):\n");
    vopralis::bench::printRatio(reporter, "replace a 1 MiB text vs put it into an empty box",
                                "ReplaceInFullBox/1024", "PutIntoEmptyBox/1024", "(1 = as fast)");
    vopralis::bench::printCost(reporter, "a question with a JPEG, straight on, vs decoding it",
                               "ShowQuestionWithJpeg/0", "DecodeJpegInProcess", 1.5);
    vopralis::bench::printCost(reporter, "a question with a JPEG, read ahead, vs decoding it",
                               "ShowQuestionWithJpeg/1", "DecodeJpegInProcess", 1.5);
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

// Export and import of the exchange formats against writing and reading the same test in our
// own format, in the same run: a test of 100 questions with a picture of its own each (no
// picture is converted twice), and the growth of the time from 25 to 100 questions; the
// growth of the format guess's time on a hostile text from 10 KB to 1 MB.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <ctime>

#include "bench/bench_report.h"
#include "bench/fresh_folder_import.h"
#include "core/ansi.h"
#include "document/file_format.h"
#include "exchange/exchange_files.h"
#include "pictures/picture_files.h"
#include "pictures/picture_loader.h"

using namespace vopralis;
using namespace vopralis::bench;

namespace {

constexpr int PictureCount = 100;  // one of its own for every question

QByteArray cyrillicText(int length, unsigned seed) {
    QString text;
    for (int i = 0; i < length; ++i) {
        seed = seed * 1103515245u + 12345u;
        const unsigned pick = (seed >> 16) % 40;
        text += pick < 32 ? QChar(u'а' + pick) : QChar(u" .,<&«»?"[pick - 32]);
    }
    return *ToAnsi(text);
}

// The pictures folder: bitmaps of 320 x 240 pixels, every other one a JPEG, as teachers'
// scans and drawings are.
const QString& picturesFolder() {
    static QTemporaryDir dir;
    static const bool made = [] {
        for (int i = 0; i < PictureCount; ++i) {
            QImage image(320, 240, QImage::Format_RGB32);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    image.setPixel(x, y, qRgb((x * (i + 1)) & 255, (y * 3) & 255, (x ^ y) & 255));
            const bool jpeg = i % 2 == 1;
            image.save(dir.filePath(QStringLiteral("p%1.%2").arg(i).arg(jpeg ? "jpg" : "bmp")),
                       jpeg ? "jpeg" : "bmp");
        }
        return true;
    }();
    (void)made;
    static const QString path = dir.path();
    return path;
}

TestDocument pictureTest(int questions) {
    TestDocument doc;
    for (int slot = 1; slot <= questions; ++slot) {
        Question q;
        q.question = cyrillicText(200, slot);
        for (int k = 0; k < AnswersPerQuestion; ++k) q.answers[k] = cyrillicText(40, slot * 7 + k);
        q.rightAnswer = 1 + slot % AnswersPerQuestion;
        const int p = slot % PictureCount;
        q.picture = QStringLiteral("p%1.%2").arg(p).arg(p % 2 ? "jpg" : "bmp").toLatin1();
        doc.table.setSlot(slot, q);
    }
    doc.QuestionCount = static_cast<std::uint8_t>(questions);
    return doc;
}

ExchangeFormat formatOf(const benchmark::State& state) {
    return static_cast<ExchangeFormat>(state.range(1));
}

QByteArray exported(const TestDocument& doc, ExchangeFormat format) {
    ExportRequest request;
    request.format = format;
    request.picturesFolder = picturesFolder();
    PictureFiles pictures;
    ExchangeReport report;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ExportTestStream(buffer, doc, request, pictures, report, nullptr);
    return buffer.data();
}

// --- Our own format: the baseline ------------------------------------------------------------

void WriteOwn(benchmark::State& state) {
    const TestDocument doc = pictureTest(int(state.range(0)));
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (!WriteTestStream(buffer, doc, TestFileVariant::Plain, nullptr))
            state.SkipWithError("write failed");
        benchmark::DoNotOptimize(buffer.data().data());
    }
}
BENCHMARK(WriteOwn)->Arg(25)->Arg(100)->Unit(benchmark::kMicrosecond);

void ReadOwn(benchmark::State& state) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    WriteTestStream(out, pictureTest(int(state.range(0))), TestFileVariant::Plain, nullptr);
    const QByteArray bytes = out.data();
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        if (!ReadTestStream(buffer, TestFileVariant::Plain, nullptr))
            state.SkipWithError("read failed");
    }
}
BENCHMARK(ReadOwn)->Arg(25)->Arg(100)->Unit(benchmark::kMicrosecond);

// Our format with what the editor does for the pictures: each loaded once, as showing it does.
void WriteOwnLoadingPictures(benchmark::State& state) {
    const TestDocument doc = pictureTest(int(state.range(0)));
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        WriteTestStream(buffer, doc, TestFileVariant::Plain, nullptr);
        for (int slot = 1; slot <= doc.QuestionCount; ++slot) {
            const QString path =
                QDir(picturesFolder()).filePath(FromAnsi(doc.table.slot(slot).picture));
            if (!LoadPicture(path).ok()) state.SkipWithError("picture not loaded");
        }
    }
}
BENCHMARK(WriteOwnLoadingPictures)->Arg(100)->Unit(benchmark::kMillisecond);

// --- The exchange formats ---------------------------------------------------------------------

void Export(benchmark::State& state) {
    const TestDocument doc = pictureTest(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(exported(doc, formatOf(state)).data());
}
BENCHMARK(Export)
    ->ArgsProduct({{25, 100},
                   {int(ExchangeFormat::Moodle), int(ExchangeFormat::Gift),
                    int(ExchangeFormat::Aiken)}})
    ->Unit(benchmark::kMillisecond);

void Import(benchmark::State& state) {
    const ExchangeFormat format = formatOf(state);
    const QByteArray bytes = exported(pictureTest(int(state.range(0))), format);
    PictureFiles pictures;
    TimeImportsIntoFreshFolders(state, [&](const ImportOptions& options) {
        const std::optional<QList<ReadQuestion>> read = ReadExchangeBytes(bytes, format, nullptr);
        if (!read) return state.SkipWithError("read failed");
        const ImportOutcome outcome = ConvertForTest(*read, pictures, options);
        benchmark::DoNotOptimize(outcome.questions.size());
    });
}
BENCHMARK(Import)
    ->ArgsProduct({{25, 100},
                   {int(ExchangeFormat::Moodle), int(ExchangeFormat::Gift),
                    int(ExchangeFormat::Aiken)}})
    ->Unit(benchmark::kMillisecond);

// The processor time of this process and of the picture helpers it runs, in seconds.
double processorSeconds() {
    timespec own{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &own);
    double seconds = double(own.tv_sec) + own.tv_nsec / 1e9;
    const double tick = double(sysconf(_SC_CLK_TCK));
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray line = stat.readAll();
        if (!line.contains("(vopralis-pictur")) continue;
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        // After the name: state, parent, ... user time and system time are fields 14 and 15.
        if (fields.size() > 12 && fields[1].toInt() == getpid())
            seconds += (fields[11].toDouble() + fields[12].toDouble()) / tick;
    }
    return seconds;
}

// The import of Moodle XML with 100 pictures, its wall time against the processor time it
// takes, the helpers' included: the share of waiting for processes and pipes.
double gImportWall = 0;
double gImportProcessor = 0;
void ImportWallAgainstProcessor(benchmark::State& state) {
    const QByteArray bytes = exported(pictureTest(PictureCount), ExchangeFormat::Moodle);
    PictureFiles pictures;
    gImportWall = gImportProcessor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir target;
        ImportOptions options;
        options.picturesFolder = target.path();
        const double processorBefore = processorSeconds();
        QElapsedTimer wall;
        wall.start();
        state.ResumeTiming();
        const ImportOutcome outcome = ConvertForTest(
            *ReadExchangeBytes(bytes, ExchangeFormat::Moodle, nullptr), pictures, options);
        benchmark::DoNotOptimize(outcome.questions.size());
        state.PauseTiming();
        gImportWall += wall.nsecsElapsed() / 1e9;
        gImportProcessor += processorSeconds() - processorBefore;
        target.remove();
        state.ResumeTiming();
    }
}
BENCHMARK(ImportWallAgainstProcessor)->Unit(benchmark::kMillisecond);

// The format guess on a text of "{=" that never closes its braces, of state.range(0) bytes.
void GuessHostile(benchmark::State& state) {
    const QByteArray bytes = QByteArray("{=").repeated(int(state.range(0)) / 2);
    for (auto _ : state) benchmark::DoNotOptimize(GuessExchangeFormat(bytes));
}
BENCHMARK(GuessHostile)->Arg(10 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

std::string run(const char* name, int questions, ExchangeFormat format) {
    return std::string(name) + "/" + std::to_string(questions) + "/" + std::to_string(int(format));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // Qt's image plug-ins (JPEG)
    RecordingReporter reporter;
    RunBenchmarks(argc, argv, reporter);

    const struct {
        ExchangeFormat format;
        const char* name;
    } formats[] = {{ExchangeFormat::Moodle, "Moodle XML"},
                   {ExchangeFormat::Gift, "GIFT"},
                   {ExchangeFormat::Aiken, "Aiken"}};
    std::printf(
        "\nTime against our own format, 100 questions with a picture each "
        "(exchange time / own time):\n");
    // GIFT and Aiken carry no pictures: against our format alone.
    for (const auto& f : formats) {
        if (f.format == ExchangeFormat::Moodle) continue;
        const std::string exportWhat = std::string("export ") + f.name + " vs writing ours";
        printCost(reporter, exportWhat.c_str(), run("Export", 100, f.format), "WriteOwn/100", 50);
        const std::string importWhat = std::string("import ") + f.name + " vs reading ours";
        printCost(reporter, importWhat.c_str(), run("Import", 100, f.format), "ReadOwn/100", 50);
    }
    // Moodle XML converts every picture: against our format with every picture loaded.
    printCost(reporter, "export Moodle XML vs ours + loading each picture",
              run("Export", 100, ExchangeFormat::Moodle), "WriteOwnLoadingPictures/100", 10);
    printCost(reporter, "import Moodle XML vs ours + loading each picture",
              run("Import", 100, ExchangeFormat::Moodle), "WriteOwnLoadingPictures/100", 10);
    if (gImportProcessor > 0)
        std::printf("  %-52s %6.2f  (aim: at most 2.0)\n",
                    "import Moodle XML, 100 pictures: wall vs processor time",
                    gImportWall / gImportProcessor);
    std::printf("\nGrowth of time with the number of questions (100 / 25):\n");
    printGrowth(reporter, "writing ours", "WriteOwn/25", "WriteOwn/100", 4);
    printGrowth(reporter, "reading ours", "ReadOwn/25", "ReadOwn/100", 4);
    for (const auto& f : formats) {
        const std::string exportWhat = std::string("export ") + f.name;
        printGrowth(reporter, exportWhat.c_str(), run("Export", 25, f.format),
                    run("Export", 100, f.format), 4);
        const std::string importWhat = std::string("import ") + f.name;
        printGrowth(reporter, importWhat.c_str(), run("Import", 25, f.format),
                    run("Import", 100, f.format), 4);
    }
    std::printf("\nGrowth of the format guess's time on a text of \"{=\" (1 MB / 10 KB):\n");
    printGrowth(reporter, "guess", "GuessHostile/10240", "GuessHostile/1048576", 102.4);
    return 0;
}

// Printing a test to PDF, per page, against drawing as many pages of its plain text into a bare
// QPdfWriter; and the growth of the time with the number of questions.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/bench_report.h"
#include "core/ansi.h"
#include "print/pdf_output.h"
#include "print/print_fonts.h"
#include "print/sheet_pages.h"

using namespace vopralis;

namespace {

// A folder of 100 picture files, each a copy of one of the sample pictures under its own name,
// so that every question's picture is loaded and embedded on its own.
const QTemporaryDir& pictureFolder() {
    static QTemporaryDir dir;
    static bool filled = [] {
        const QStringList samples = {"angle.jpg", "circle.jpg", "triangle.bmp"};
        for (int n = 1; n <= MaxQuestions; ++n) {
            const QString sample = samples[n % samples.size()];
            QFile::copy(
                QStringLiteral(VOPRALIS_SAMPLE_PICTURES "/") + sample,
                dir.filePath(QStringLiteral("p%1.%2").arg(n).arg(QFileInfo(sample).suffix())));
        }
        return true;
    }();
    Q_UNUSED(filled);
    return dir;
}

PrintSource testOf(int count) {
    PrintSource source;
    source.title = QStringLiteral("Итоговая работа");
    source.settings = {static_cast<std::uint8_t>(count), 45, 90, 75, 60};
    source.pictureFolder = pictureFolder().path();
    for (int n = 1; n <= count; ++n) {
        Question q;
        q.question = ToAnsi(QStringLiteral("Вопрос %1. Рассмотрите рисунок и выберите верное "
                                           "утверждение о фигуре, изображённой на нём.")
                                .arg(n))
                         .value();
        for (int k = 1; k <= AnswersPerQuestion; ++k)
            q.answers[k - 1] = ToAnsi(QStringLiteral("Утверждение %1 о фигуре").arg(k)).value();
        q.rightAnswer = n % 5 + 1;
        const QString suffix = n % 3 == 2 ? QStringLiteral("bmp") : QStringLiteral("jpg");
        q.picture = QStringLiteral("p%1.%2").arg(n).arg(suffix).toLatin1();
        source.questions.append(q);
    }
    return source;
}

// A PDF written into memory, at the resolution and on the pages of the printed test.
struct MemoryPdf {
    MemoryPdf() {
        buffer.open(QIODevice::WriteOnly);
        writer.setResolution(1200);
        UseSheetPageLayout(writer);
    }
    QByteArray bytes;
    QBuffer buffer{&bytes};
    QPdfWriter writer{&buffer};
};

int pagesOf(const PrintSource& source) {
    MemoryPdf pdf;
    return PaintTest(pdf.writer, source, {}).pageCount;
}

void perPage(benchmark::State& state, int pages) {
    state.counters["pages"] = pages;
    state.counters["s/page"] = benchmark::Counter(
        pages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void PrintTestPdf(benchmark::State& state) {
    const PrintSource source = testOf(static_cast<int>(state.range(0)));
    const int pages = pagesOf(source);
    for (auto _ : state) {
        QString error;
        std::optional<QByteArray> pdf = TestPdf(source, {}, nullptr, &error);
        if (!pdf) state.SkipWithError("printing failed");
        benchmark::DoNotOptimize(pdf);
    }
    perPage(state, pages);
}
BENCHMARK(PrintTestPdf)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// The same test without its pictures: the share of loading and embedding them.
void PrintTestPdfWithoutPictures(benchmark::State& state) {
    PrintSource source = testOf(static_cast<int>(state.range(0)));
    for (Question& q : source.questions) q.picture.clear();
    const int pages = pagesOf(source);
    for (auto _ : state) {
        QString error;
        benchmark::DoNotOptimize(TestPdf(source, {}, nullptr, &error));
    }
    perPage(state, pages);
}
BENCHMARK(PrintTestPdfWithoutPictures)->Arg(100)->Unit(benchmark::kMillisecond);

// Variants of the 100 questions with pictures, each a shuffle of its own: the time should grow
// with the number of sheets, no faster (the pictures are loaded once and shared).
void PrintVariantsPdf(benchmark::State& state) {
    const PrintSource source = testOf(MaxQuestions);
    const PrintOptions options{false, static_cast<int>(state.range(0)), 7};
    MemoryPdf counted;
    const int pages = PaintTest(counted.writer, source, options).pageCount;
    for (auto _ : state) {
        QString error;
        benchmark::DoNotOptimize(TestPdf(source, options, nullptr, &error));
    }
    perPage(state, pages);
}
BENCHMARK(PrintVariantsPdf)->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(2);

// The baseline: as many pages of the same texts, one drawText a line, in the same font, no
// layout, no pictures, no post-processing.
void BarePdfPlainText(benchmark::State& state) {
    const PrintSource source = testOf(static_cast<int>(state.range(0)));
    const int pages = pagesOf(source);
    QStringList lines;
    for (const Question& q : source.questions) {
        lines.append(FromAnsi(q.question));
        for (const QByteArray& a : q.answers) lines.append(FromAnsi(a));
    }
    for (auto _ : state) {
        MemoryPdf pdf;
        QPdfWriter& writer = pdf.writer;
        QPainter painter(&writer);
        painter.setFont(QFont(PrintFont(12), &writer));
        const int linesPerPage = static_cast<int>((lines.size() + pages - 1) / pages);
        const int step = writer.height() / (linesPerPage + 1);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0 && i % linesPerPage == 0) writer.newPage();
            painter.drawText(0, step * static_cast<int>(1 + i % linesPerPage), lines[i]);
        }
        painter.end();
        benchmark::DoNotOptimize(pdf.bytes);
    }
    perPage(state, pages);
}
BENCHMARK(BarePdfPlainText)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Fonts and painting need Qt GUI; no display is needed for a PDF.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bench::RecordingReporter r;
    bench::RunBenchmarks(argc, argv, r);

    // The baseline draws as many pages as the printed test has, so the ratio is per page too.
    std::printf("\nTime against the baseline of this run (our time / baseline time):\n");
    bench::printCost(r, "100 questions with pictures vs bare QPdfWriter, a page",
                     "PrintTestPdf/100", "BarePdfPlainText/100", 20);
    bench::printCost(r, "the same without pictures vs bare QPdfWriter, whole",
                     "PrintTestPdfWithoutPictures/100", "BarePdfPlainText/100", 3);
    std::printf("\nGrowth of time with the number of questions (larger / smaller):\n");
    bench::printGrowth(r, "printing 25 -> 50 questions", "PrintTestPdf/25", "PrintTestPdf/50", 2);
    bench::printGrowth(r, "printing 25 -> 100 questions", "PrintTestPdf/25", "PrintTestPdf/100", 4);
    bench::printGrowth(r, "printing 1 -> 30 variants of 100 with pictures",
                       "PrintVariantsPdf/1/iterations:2", "PrintVariantsPdf/30/iterations:2", 30);

    // Pages a pupil gets of the 100 questions, with and without pictures, in each layout.
    PrintSource withPictures = testOf(MaxQuestions);
    PrintSource withoutPictures = withPictures;
    for (Question& q : withoutPictures.questions) q.picture.clear();
    PrintOptions compact;
    compact.layout = SheetLayout::Compact;
    PrintOptions columns = compact;
    columns.columns = 2;
    std::printf("\nPages of a pupil's sheet of 100 questions:   without pictures  with\n");
    for (const auto& [name, options] :
         {std::pair{"default", PrintOptions{}}, std::pair{"compact", compact},
          std::pair{"compact, two columns", columns}}) {
        MemoryPdf plain, pictured;
        std::printf("  %-40s %16d %6d\n", name,
                    PaintTest(plain.writer, withoutPictures, options).pageCount,
                    PaintTest(pictured.writer, withPictures, options).pageCount);
    }
    return 0;
}

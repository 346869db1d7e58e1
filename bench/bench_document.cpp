// Speed of the document layer, each figure against a baseline of the same run: the scrambler
// against memcpy, reading and writing a large test against moving the same bytes raw, and
// the inputs that would be quadratic if handled naively, at two sizes to show linear growth.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <cstdio>
#include <cstring>

#include "bench/bench_report.h"
#include "document/file_format.h"

using namespace vopralis;
using namespace vopralis::bench;

namespace {

constexpr qsizetype MiB = 1 << 20;
constexpr qsizetype KiB = 1 << 10;

// Makes repeatable filler from a linear congruential generator: the same seed gives the same
// bytes, so the figures of two runs measure the same input. Values lie between 32 and 32 + 223 =
// 255.
QByteArray letters(qsizetype size, unsigned seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes) {
        // Unsigned arithmetic wraps without undefined behaviour. The next line takes the upper 16
        // bits because the low bits of such a generator repeat after short periods.
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(32 + (seed >> 16) % 224);  // no line bytes, plenty of Cyrillic
    }
    return bytes;
}

// Fills every slot with one question text and five answers of textSize bytes each. With 64 KiB
// that is 100 x 6 x 65536 = 39321600 bytes, about 37.5 MiB, before line ends and the short fields.
TestDocument largeTest(qsizetype textSize) {
    TestDocument doc;
    for (int slot = 1; slot <= MaxQuestions; ++slot) {
        Question q;
        q.question = letters(textSize, slot);
        // The factor 7 is larger than the number of answers, so no two answers share a seed: slot
        // 1 uses 7 to 11, slot 2 uses 14 to 18.
        for (int j = 0; j < AnswersPerQuestion; ++j) q.answers[j] = letters(textSize, slot * 7 + j);
        // Runs through 0 to 5: slot 5 gets 5, slot 6 gets 0.
        q.rightAnswer = slot % 6;
        q.picture = "picture.jpg";
        doc.table.setSlot(slot, q);
    }
    doc.QuestionCount = MaxQuestions;
    return doc;
}

// Writes into memory, so the disk has no part in the times. The raw baselines take their bytes
// from here too, which keeps both sides of a ratio on the same content.
QByteArray written(const TestDocument& doc, TestFileVariant variant) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteTestStream(buffer, doc, variant, nullptr);
    return buffer.data();
}

// False when the reader returns no document; the benchmarks turn that into an error, so a quick
// failure is not reported as a quick read.
bool readAll(const QByteArray& bytes, TestFileVariant variant) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadTestStream(buffer, variant, nullptr).has_value();
}

// Built on the first call and kept. The benchmarks call it before their timed loops, so building
// the texts is not measured.
const TestDocument& largeTest64k() {
    static const TestDocument doc = largeTest(64 * KiB);
    return doc;
}

// Argument 0 is the plain variant, 1 the scrambled one; the names looked up in main end in the
// same number.
TestFileVariant variantOf(const benchmark::State& state) {
    return state.range(0) ? TestFileVariant::Scrambled : TestFileVariant::Plain;
}

// --- Scrambler against memcpy -----------------------------------------------------------

void Memcpy(benchmark::State& state) {
    const QByteArray in = letters(MiB, 1);
    QByteArray out(MiB, Qt::Uninitialized);
    for (auto _ : state) {
        std::memcpy(out.data(), in.constData(), static_cast<std::size_t>(in.size()));
        // The copied bytes are never used, so without these two calls the compiler could drop the
        // memcpy or move it out of the loop.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * in.size());
}
BENCHMARK(Memcpy);

// Arg 0: Cod, arg 1: Decod.
void ShiftInPlaceMiB(benchmark::State& state) {
    // Not restored between iterations: each pass shifts the output of the one before. Restoring it
    // would add a copy to the measured time.
    QByteArray line = letters(MiB, 1);
    const auto shift = state.range(0) ? DecodInPlace : CodInPlace;
    for (auto _ : state) {
        shift(line);
        benchmark::DoNotOptimize(line.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * line.size());
}
BENCHMARK(ShiftInPlaceMiB)->Arg(0)->Arg(1);

void ShiftCopyMiB(benchmark::State& state) {
    const QByteArray line = letters(MiB, 1);
    const auto shift = state.range(0) ? Decod : Cod;
    // The result is a new array in each iteration, so its allocation is part of the time, unlike
    // in ShiftInPlaceMiB.
    for (auto _ : state) benchmark::DoNotOptimize(shift(line));
    state.SetBytesProcessed(state.iterations() * line.size());
}
BENCHMARK(ShiftCopyMiB)->Arg(0)->Arg(1);

// --- A 100-question test with 64 KiB texts against the same bytes raw ---------------------

void ReadRaw(benchmark::State& state) {
    const QByteArray bytes = written(largeTest64k(), variantOf(state));
    for (auto _ : state) {
        QBuffer buffer;
        // QByteArray is implicitly shared, so handing the bytes to the buffer does not copy them.
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(buffer.readAll().data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(ReadRaw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void ReadTest(benchmark::State& state) {
    const QByteArray bytes = written(largeTest64k(), variantOf(state));
    for (auto _ : state) {
        if (!readAll(bytes, variantOf(state))) state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(ReadTest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void WriteRaw(benchmark::State& state) {
    // The same lines, CR LF included, written one by one.
    const QList<QByteArray> lines = written(largeTest64k(), variantOf(state)).split('\n');
    for (auto _ : state) {
        // A new buffer in each iteration starts empty and grows as it is written, as the one in
        // written() does for WriteTest.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        for (const QByteArray& line : lines) {
            buffer.write(line);
            buffer.write("\n", 1);
        }
        benchmark::DoNotOptimize(buffer.data().data());
    }
}
BENCHMARK(WriteRaw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void WriteTest(benchmark::State& state) {
    const TestDocument& doc = largeTest64k();
    for (auto _ : state) benchmark::DoNotOptimize(written(doc, variantOf(state)).data());
}
BENCHMARK(WriteTest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// --- Inputs that would be quadratic if handled naively -----------------------------------

void HeaderOfTrailingSpaces(benchmark::State& state) {
    // The spaces stand between the last number and the line end. Code that looked ahead to the end
    // of the line again at each space would take time growing with the square of their count.
    const QByteArray bytes = "10 45 90 75 60" + QByteArray(state.range(0), ' ') + "\r\n";
    for (auto _ : state) {
        if (!readAll(bytes, TestFileVariant::Plain)) state.SkipWithError("read failed");
    }
}
BENCHMARK(HeaderOfTrailingSpaces)->Arg(MiB)->Arg(4 * MiB)->Unit(benchmark::kMillisecond);

void LineOfLoneCarriageReturns(benchmark::State& state) {
    // Each CR could be the start of a CR LF, but only the last one is followed by LF. Code that
    // searched or copied the rest again at each CR would be quadratic here.
    const QByteArray bytes = "10 45 90 75 60\r\n" + QByteArray(state.range(0), '\r') + "\r\n";
    for (auto _ : state) {
        if (!readAll(bytes, TestFileVariant::Plain)) state.SkipWithError("read failed");
    }
}
BENCHMARK(LineOfLoneCarriageReturns)->Arg(MiB)->Arg(4 * MiB)->Unit(benchmark::kMillisecond);

void HundredRecordsOfLongLines(benchmark::State& state) {
    QByteArray bytes = "10 45 90 75 60\r\n";
    const QByteArray line = letters(state.range(0), 3);
    // One record is the long line, five one-letter answers and an empty line. At 1 MiB per line
    // the input is a little over 100 MiB; it is put together before the timed loop.
    for (int i = 0; i < MaxQuestions; ++i) bytes += line + "\r\n*a\r\nb\r\nc\r\nd\r\ne\r\n\r\n";
    for (auto _ : state) {
        if (!readAll(bytes, TestFileVariant::Plain)) state.SkipWithError("read failed");
    }
}
// Both sizes far beyond the caches, so that the ratio shows the algorithm, not the memory.
BENCHMARK(HundredRecordsOfLongLines)->Arg(MiB)->Arg(2 * MiB)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    RecordingReporter reporter;
    // Must come before the printing below, which looks the recorded times up by benchmark name and
    // argument. Renaming a benchmark or changing its Arg means changing the strings here as well.
    RunBenchmarks(argc, argv, reporter);

    std::printf("\nSpeed against the baseline of this run (baseline time / our time):\n");
    // The ratio is baseline over ours, so larger is better: if memcpy took 40 us and Cod 50 us, it
    // would be 0.8.
    printRatio(reporter, "Cod in place vs memcpy, 1 MiB", "ShiftInPlaceMiB/0", "Memcpy",
               "(1 = as fast)");
    printRatio(reporter, "Decod in place vs memcpy, 1 MiB", "ShiftInPlaceMiB/1", "Memcpy", "");
    printRatio(reporter, "Cod to a new array vs memcpy, 1 MiB", "ShiftCopyMiB/0", "Memcpy", "");
    printRatio(reporter, "Decod to a new array vs memcpy, 1 MiB", "ShiftCopyMiB/1", "Memcpy",
               "(aim: at least 0.8 for all four)");
    printRatio(reporter, "read plain 100 x 6 x 64 KiB vs raw read", "ReadTest/0", "ReadRaw/0", "");
    printRatio(reporter, "read scrambled 100 x 6 x 64 KiB vs raw read", "ReadTest/1", "ReadRaw/1",
               "");
    printRatio(reporter, "write plain 100 x 6 x 64 KiB vs raw write", "WriteTest/0", "WriteRaw/0",
               "");
    printRatio(reporter, "write scrambled 100 x 6 x 64 KiB vs raw write", "WriteTest/1",
               "WriteRaw/1", "");
    std::printf("\nGrowth of time with input size (larger / smaller):\n");
    // The names carry the argument in bytes: 1048576 is 1 MiB, 4194304 is 4 MiB. The final 4 is
    // the ratio of the sizes, near which linear handling stays; quadratic handling would come to
    // about 16.
    printGrowth(reporter, "header of trailing spaces", "HeaderOfTrailingSpaces/1048576",
                "HeaderOfTrailingSpaces/4194304", 4);
    printGrowth(reporter, "line of lone CRs", "LineOfLoneCarriageReturns/1048576",
                "LineOfLoneCarriageReturns/4194304", 4);
    // Here the sizes differ by 2, so linear time gives about 2 and quadratic about 4.
    printGrowth(reporter, "100 records of long lines", "HundredRecordsOfLongLines/1048576",
                "HundredRecordsOfLongLines/2097152", 2);
    return 0;
}

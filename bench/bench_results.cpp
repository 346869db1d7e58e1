// vopralis-tool results' work over a class's results folder: reading and checking every
// result file and making the CSV, for 1,000 and 10,000 files (the growth, linear when the
// ratio is 10), against reading the same files' bytes alone in the same run.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "bench/bench_report.h"
#include "results/attempt_table.h"
#include "results/result_folder.h"

using namespace vopralis;
using namespace vopralis::bench;

namespace {

// Every record carries this many questions, so it sets how much JSON each result file holds.
constexpr int QuestionsAsked = 20;

// Owns the temporary tree, which QTemporaryDir deletes when the object is destroyed. The two
// methods only build paths; folderOf creates the folders.
struct ResultFolder {
    QTemporaryDir dir;
    QString tests() const { return dir.filePath(QStringLiteral("Answer")); }
    QString results() const { return dir.filePath(QStringLiteral("Results")); }
};

// A results folder of `count` attempts of 30 classes at 4 tests, as vopralis-run writes them.
const ResultFolder& folderOf(int count) {
    // Kept for the whole process, so both benchmarks read the same files and a repeated call with
    // the same count writes nothing.
    static std::map<int, std::unique_ptr<ResultFolder>> folders;
    // A new count gets a null pointer here, and the reference lets the code below fill the map's
    // own slot.
    std::unique_ptr<ResultFolder>& folder = folders[count];
    if (folder) return *folder;
    folder = std::make_unique<ResultFolder>();
    QDir(folder->dir.path()).mkpath(QStringLiteral("Answer"));
    QDir(folder->dir.path()).mkpath(QStringLiteral("Results"));
    QStringList digests;
    for (int t = 0; t < 4; ++t) {
        // 20,000 bytes of one letter, 'a' to 'd', so the four tests have four different digests
        // for the records to carry.
        const QByteArray bytes = QByteArray(20000, char('a' + t));
        QFile test(QDir(folder->tests()).filePath(QStringLiteral("test%1.dat").arg(t)));
        if (!test.open(QIODevice::WriteOnly) || test.write(bytes) != bytes.size()) std::abort();
        digests << QString::fromLatin1(
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    }
    const QDateTime start(QDate(2026, 12, 25), QTime(9, 0));
    for (int i = 0; i < count; ++i) {
        AttemptRecord record;
        // Attempt 31, for example, is of test 3 and class 2 «Б», on machine class-6, started at
        // 9:00:31.
        const int t = i % 4;
        record.testTitle = QStringLiteral("Тест %1").arg(t);
        record.testFileName = QStringLiteral("test%1.dat").arg(t);
        record.testSha256 = digests.at(t);
        record.pupilName = QStringLiteral("Ученик %1").arg(i);
        record.pupilClass = QStringLiteral("%1 «Б»").arg(1 + i % 30);
        record.machine = QStringLiteral("class-%1").arg(i % 25);
        record.user = QStringLiteral("pupil");
        record.started = start.addSecs(i);
        record.ended = record.started.addSecs(900);
        // Attempts 0, 10, 20 and so on stay Running: 100 of 1,000.
        record.state = i % 10 == 0 ? AttemptState::Running : AttemptState::Finished;
        record.grade5Percent = 85;
        record.grade4Percent = 70;
        record.grade3Percent = 50;
        for (int n = 1; n <= QuestionsAsked; ++n) {
            // Wrong answers fall on every third question, shifted by the attempt: attempt 0 misses
            // 3, 6, ... 18 and has 14 of 20 right, attempt 1 misses 2, 5, ... 20 and has 13.
            const bool right = (i + n) % 3 != 0;
            record.questions.append({n, QStringLiteral("Вопрос %1 о природе родного края?").arg(n),
                                     right ? 1 : 2, right});
        }
        QFile file(QDir(folder->results()).filePath(QStringLiteral("attempt-%1.json").arg(i)));
        const QByteArray bytes = AttemptToJson(record);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) std::abort();
    }
    return *folder;
}

void BM_Results(benchmark::State& state) {
    // Fetched before the loop, so writing the files is not timed.
    const ResultFolder& folder = folderOf(int(state.range(0)));
    for (auto _ : state) {
        const ResultReading reading = ReadResultFolders({folder.results()}, folder.tests());
        // The rows point into reading.attempts, so `reading` must stay alive and unchanged until
        // the CSV is made.
        QList<const ReadAttempt*> rows;
        for (const ReadAttempt& attempt : reading.attempts) rows.append(&attempt);
        benchmark::DoNotOptimize(AttemptsCsv(rows));
        // A run marked with an error is not recorded by RecordingReporter, so no ratio is printed
        // from an incomplete reading.
        if (reading.attempts.size() != state.range(0)) state.SkipWithError("attempts lost");
    }
}

// The baseline: every file of the folder listed and read, nothing made of its bytes.
void BM_ReadBytes(benchmark::State& state) {
    const ResultFolder& folder = folderOf(int(state.range(0)));
    for (auto _ : state) {
        qint64 total = 0;
        // The listing is inside the timed loop, as the baseline includes finding the files.
        for (const QString& name : QDir(folder.results()).entryList(QDir::Files)) {
            QFile file(QDir(folder.results()).filePath(name));
            if (file.open(QIODevice::ReadOnly)) total += file.readAll().size();
        }
        benchmark::DoNotOptimize(total);
    }
}

// The function's name and argument form the key, such as "BM_Results/1000", that main looks up; if
// they stop matching, the summary line is silently left out.
BENCHMARK(BM_Results)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBytes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    RecordingReporter reporter;
    RunBenchmarks(argc, argv, reporter);
    std::printf("\nResults of a folder against reading its files' bytes alone (ours / bytes):\n");
    printCost(reporter, "1,000 result files", "BM_Results/1000", "BM_ReadBytes/1000", 10);
    printCost(reporter, "10,000 result files", "BM_Results/10000", "BM_ReadBytes/10000", 10);
    std::printf("\nGrowth of time with the number of result files (10,000 / 1,000):\n");
    // The smaller run goes first, as printGrowth divides the second time by the first: 80 ms and
    // 800 ms would print 10.00, linear growth.
    printGrowth(reporter, "results and their CSV", "BM_Results/1000", "BM_Results/10000", 10);
    printGrowth(reporter, "reading the bytes alone", "BM_ReadBytes/1000", "BM_ReadBytes/10000", 10);
    return 0;
}

// Speed of the editor's additions, each against a baseline of the same run:
// - typing into a box holding a 64 KiB question text, with spelling on (the real Russian
//   dictionary) against spelling off; every key press is handled, painted and followed by
//   the events it leaves, as in the running editor;
// - a recovery copy of a 100-question test against saving the same test, and the part of a
//   copy that the window's thread waits for (taking the snapshot) against the same save.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "bench/bench_report.h"
#include "bench/window_bench.h"
#include "core/ansi.h"
#include "document/file_format.h"
#include "document/recovery_copies.h"
#include "editor/form.h"
#include "editor/recovery_writer.h"
#include "editor_page.h"
#include "platform/widgets/plain_text_box.h"
#include "spelling/spelling_support.h"

using namespace vopralis;
using vopralis::testing::EditorPage;
using namespace vopralis::bench;

namespace {

// Common words, and misspelt ones among them in a given share: the underlines cost the
// layout more than the checking does, so the figure depends on how many words are wrong.
const QStringList kWords = {
    "Столица",      "государства", "находится", "на",      "берегу",       "реки",      "учитель",
    "ученики",      "отвечают",    "вопросы",   "теста",   "правильный",   "ответ",     "выберите",
    "один",         "из",          "вариантов", "площадь", "треугольника", "равна",     "половине",
    "произведения", "основания",   "высоту",    "задача",  "решение",      "уравнения", "корни",
    "история",      "литература",  "природа"};
const QStringList kMisspelt = {"малако", "превет", "Францыи", "учительнеца", "ришение"};

QString questionText(qsizetype size, int misspeltPercent = 2) {
    QString text;
    unsigned seed = 7;
    while (text.size() < size) {
        seed = seed * 1103515245u + 12345u;
        const unsigned pick = seed >> 16;
        text += int(pick % 100) < misspeltPercent ? kMisspelt[(pick / 100) % kMisspelt.size()]
                                                  : kWords[(pick / 100) % kWords.size()];
        text += (seed >> 8) % 11 == 0 ? QStringLiteral(", ") : QStringLiteral(" ");
    }
    text.truncate(size);
    return text;
}

const QString kTyped = QStringLiteral("ответ ");

void Typing(benchmark::State& state) {
    const bool spelling = state.range(0) != 0;
    PlainTextBox box;
    box.resize(600, 200);
    box.show();
    box.setPlainText(questionText(64 * 1024, static_cast<int>(state.range(1))));
    std::unique_ptr<SpellingSupport> support;
    if (spelling) {
        support = std::make_unique<SpellingSupport>(QList<QPlainTextEdit*>{&box});
        support->waitUntilChecked();
        if (support->state() != SpellingSupport::State::Ready) {
            state.SkipWithError("no Russian dictionary (hunspell-ru)");
            return;
        }
    }
    box.moveCursor(QTextCursor::End);
    QCoreApplication::processEvents();
    qsizetype i = 0;
    for (auto _ : state) {
        const QString key(kTyped[i++ % kTyped.size()]);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
        QApplication::sendEvent(&box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, key);
        QApplication::sendEvent(&box, &release);
        box.repaint();
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations());
}
// Arguments: spelling on, percent of misspelt words.
BENCHMARK(Typing)
    ->Args({0, 2})
    ->Args({1, 2})
    ->Args({0, 10})
    ->Args({1, 10})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

TestDocument hundredQuestions() {
    TestDocument doc;
    doc.settings = SettingsFromValues({10, 45, 90, 75, 60});
    for (int n = 1; n <= MaxQuestions; ++n) {
        Question q;
        q.question = *ToAnsi(questionText(1024));
        for (int k = 0; k < AnswersPerQuestion; ++k) q.answers[k] = *ToAnsi(questionText(128));
        q.rightAnswer = n % 5 + 1;
        q.picture = "picture.jpg";
        doc.table.setSlot(n, q);
    }
    doc.QuestionCount = MaxQuestions;
    return doc;
}

void SaveTest(benchmark::State& state) {
    QTemporaryDir dir;
    TestDocument doc = hundredQuestions();
    for (auto _ : state) {
        QString error;
        if (!WriteTestFile(doc, dir.filePath("test.dat"), &error))
            state.SkipWithError(qPrintable(error));
    }
}
BENCHMARK(SaveTest)->Unit(benchmark::kMillisecond);

void RecoveryCopyWritten(benchmark::State& state) {
    QTemporaryDir dir;
    RecoveryStore store(dir.filePath("recovery"));
    const TestDocument doc = hundredQuestions();
    QDateTime time = QDateTime::currentDateTimeUtc();
    for (auto _ : state) {
        time = time.addMSecs(1);
        QString error;
        if (!store.write(doc, QStringLiteral("Тест"), time, &error))
            state.SkipWithError(qPrintable(error));
    }
}
BENCHMARK(RecoveryCopyWritten)->Unit(benchmark::kMillisecond);

// What the window's thread does for a copy: the snapshot of the test and the boxes.
void RecoveryCopyInTheWindow(benchmark::State& state) {
    QTemporaryDir dir;
    TTestForm form(dir.path() + u'/');
    const EditorPage page(form);
    const TestDocument test = hundredQuestions();
    page.takeOver({test.settings, test.table, test.QuestionCount});
    page.showQuestionNumber(50);
    TestDocument& doc = page.document();
    for (auto _ : state) {
        doc.Modified = true;
        page.keepRecoveryCopy();
        state.PauseTiming();
        page.recoveryWriter()->waitForDone();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(RecoveryCopyInTheWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const QTemporaryDir dataHome;
    PrepareWindowBenchmark(dataHome);
    QApplication app(argc, argv);
    // Repetitions of the typing runs take turns, so that a busy moment of the machine falls
    // on both sides of a ratio.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave);
    int count = static_cast<int>(args.size());
    RecordingReporter reporter;
    RunBenchmarks(count, args.data(), reporter);
    std::printf("\nTime against the baseline of this run (our time / baseline time):\n");
    const auto typing = [](int on, int wrong) {
        return "Typing/" + std::to_string(on) + '/' + std::to_string(wrong) +
               "/min_time:0.500/repeats:9_median";
    };
    printCost(reporter, "a key typed into 64 KiB, spelling on vs off, 2% wrong", typing(1, 2),
              typing(0, 2), 1.2);
    printCost(reporter, "the same with 10% of the words wrong", typing(1, 10), typing(0, 10), 1.2);
    printCost(reporter, "the window's part of a recovery copy vs a save", "RecoveryCopyInTheWindow",
              "SaveTest", 0.1);
    std::printf("\nSpeed against the baseline of this run (baseline time / our time):\n");
    printRatio(reporter, "a save vs writing a recovery copy, 100 questions", "RecoveryCopyWritten",
               "SaveTest", "(the copy is written on its own thread)");
    return 0;
}

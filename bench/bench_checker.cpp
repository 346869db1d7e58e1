// Speed of the test check against reading the same test file, on a program folder of real
// files: 100 questions, each with a picture of its own (JPEG, bitmap, icon, WMF, EMF). The
// check is measured with the picture folder looked at (as the tool and the editor do) and
// with a table of pictures (the checker's own work), at 25, 50 and 100 questions for growth.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/bench_report.h"
#include "core/ansi.h"
#include "document/checker.h"
#include "document/file_format.h"
#include "pictures/picture_probe.h"

using namespace vopralis;
using namespace vopralis::bench;

namespace {

const char* const kExtensions[] = {"jpg", "bmp", "jpg", "ico", "wmf", "jpg", "emf", "bmp"};

QByteArray pictureName(int n) {
    return QByteArray("Рисунок ")
        .append(QByteArray::number(n))
        .append('.')
        .append(kExtensions[n % std::size(kExtensions)]);
}

// A program folder with Picture/ holding a picture for each question, and the test files.
class Folder {
public:
    Folder() {
        QDir(m_dir.path()).mkdir("Picture");
        QImage photo(640, 480, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x) photo.setPixel(x, y, qRgb(x, y, x ^ y));
        QImage icon = photo.scaled(32, 32).convertToFormat(QImage::Format_ARGB32);
        for (int n = 1; n <= MaxQuestions; ++n) {
            const QString path = pictures() + u'/' + QString::fromUtf8(pictureName(n));
            const QString ext = QFileInfo(path).suffix();
            if (ext == "wmf" || ext == "emf")
                QFile::copy(QStringLiteral(VOPRALIS_TEST_DATA "/pictures/picture.") + ext, path);
            else
                (ext == "ico" ? icon : photo).save(path, ext.toLatin1());
        }
        for (int count : {25, 50, 100}) writeTest(count);
    }
    QString pictures() const { return m_dir.filePath("Picture"); }
    QString test(int count) const {
        return m_dir.filePath(QStringLiteral("test%1.txt").arg(count));
    }

private:
    void writeTest(int count) {
        TestDocument doc;
        doc.settings = SettingsFromValues({count, 45, 90, 75, 60});
        for (int n = 1; n <= count; ++n) {
            Question q;
            q.question = ToAnsi(QStringLiteral("Вопрос %1: что изображено на рисунке? Выберите "
                                               "один ответ из пяти.")
                                    .arg(n))
                             .value();
            for (int k = 0; k < AnswersPerQuestion; ++k)
                q.answers[k] =
                    ToAnsi(QStringLiteral("Ответ %1 к вопросу %2").arg(k + 1).arg(n)).value();
            q.rightAnswer = n % AnswersPerQuestion + 1;
            q.picture = ToAnsi(QString::fromUtf8(pictureName(n))).value();
            doc.table.setSlot(n, q);
        }
        doc.QuestionCount = static_cast<std::uint8_t>(count);
        WriteTestFile(doc, test(count), nullptr);
    }
    QTemporaryDir m_dir;
};

const Folder& folder() {
    static const Folder f;
    return f;
}

class EveryPictureReadable : public PictureProbe {
public:
    PictureState probe(const QByteArray&) const override { return PictureState::Readable; }
};

void ReadTest(benchmark::State& state) {
    const QString file = folder().test(int(state.range(0)));
    for (auto _ : state) {
        if (!ReadTestFile(file, nullptr)) state.SkipWithError("read failed");
    }
}
BENCHMARK(ReadTest)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

// As the tool and the editor check: a fresh look at the picture folder every time.
void CheckWithPictureFolder(benchmark::State& state) {
    const std::optional<TestFileContent> test =
        ReadTestFile(folder().test(int(state.range(0))), nullptr);
    if (!test) return state.SkipWithError("read failed");
    for (auto _ : state) {
        const PictureFolderProbe pictures(folder().pictures());
        const QList<Finding> findings =
            CheckTest(test->settings, test->table, test->questionCount, pictures);
        if (!findings.isEmpty()) state.SkipWithError("the test should be clean");
    }
}
BENCHMARK(CheckWithPictureFolder)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

// The checker's own work, pictures answered by a table.
void CheckWithPictureTable(benchmark::State& state) {
    const std::optional<TestFileContent> test =
        ReadTestFile(folder().test(int(state.range(0))), nullptr);
    if (!test) return state.SkipWithError("read failed");
    const EveryPictureReadable pictures;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            CheckTest(test->settings, test->table, test->questionCount, pictures).size());
}
BENCHMARK(CheckWithPictureTable)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    RecordingReporter reporter;
    RunBenchmarks(argc, argv, reporter);

    std::printf(
        "\nCheck against reading the same 100-question test file (check time / read time):\n");
    printCost(reporter, "check, picture folder looked at", "CheckWithPictureFolder/100",
              "ReadTest/100", 1.5);
    printCost(reporter, "check, pictures from a table", "CheckWithPictureTable/100", "ReadTest/100",
              1.5);
    std::printf("\nGrowth of time with the number of questions (larger / smaller):\n");
    printGrowth(reporter, "read", "ReadTest/25", "ReadTest/100", 4);
    printGrowth(reporter, "check, picture folder looked at", "CheckWithPictureFolder/25",
                "CheckWithPictureFolder/100", 4);
    printGrowth(reporter, "check, pictures from a table", "CheckWithPictureTable/25",
                "CheckWithPictureTable/100", 4);
    return 0;
}

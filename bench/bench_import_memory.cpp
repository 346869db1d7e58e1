// Memory of an import against the file it reads, measured, not timed: for each hostile shape of
// exchange file (about 60 MB each, as the editor and the tool meet them), a child process reads
// and imports it as the editor's "Импорт вопросов..." does, and reports its peak resident
// memory (VmHWM of /proc/self/status) and what it still holds once the outcome is gone. The
// figures are the memory the import added, as a multiple of the file's size; the aim is at
// most 4.

#include <malloc.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "exchange/exchange_files.h"
#include "pictures/picture_files.h"
#include "process_memory.h"

using namespace vopralis;
using vopralis::testing::StatusKb;

namespace {

constexpr qint64 TargetBytes = 60LL * 1000 * 1000;

// The child: the import of the file, then the figures on one line.
int runChild(const QString& path) {
    const qint64 before = StatusKb("VmHWM:");
    QTemporaryDir pictures;
    {
        QString error;
        const std::optional<ImportSource> source = ReadImportSource(path, std::nullopt, &error);
        std::optional<ImportOutcome> outcome;
        if (source) {
            PictureFiles converter;
            ImportOptions options;
            options.picturesFolder = pictures.path();
            outcome = ImportFromSource(*source, converter, options, &error);
        }
        // What the editor's report window shows.
        const QStringList lines = outcome ? outcome->report.lines(false)
                                          : QStringList{QStringLiteral("ошибка: ") + error};
        std::fprintf(stderr, "    %s (%lld lines)\n", qPrintable(lines.value(0)),
                     qlonglong(lines.size()));
    }
    const qint64 peak = StatusKb("VmHWM:");
    malloc_trim(0);
    const qint64 held = StatusKb("VmRSS:");
    std::printf("%lld %lld %lld\n", qlonglong(before), qlonglong(peak), qlonglong(held));
    return 0;
}

using Writer = std::function<void(QFile&)>;

// Repeats `unit` until the file is about TargetBytes, between `head` and `tail`.
Writer repeated(QByteArray head, QByteArray unit, QByteArray tail, qint64 bytes = TargetBytes) {
    return [=](QFile& file) {
        file.write(head);
        const QByteArray block = unit.repeated(int(qMax<qint64>(1, (1 << 20) / unit.size())));
        for (qint64 done = 0; done < bytes; done += block.size()) file.write(block);
        file.write(tail);
    };
}

const QByteArray kMoodleHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n<question type=\"multichoice\">"
    "<questiontext format=\"html\"><text>q</text></questiontext>\n";
const QByteArray kMoodleAnswers =
    "<answer fraction=\"100\"><text>a</text></answer><answer fraction=\"0\"><text>b</text>"
    "</answer></question>\n</quiz>\n";

struct Case {
    const char* name;
    Writer write;
};

QList<Case> cases() {
    return {
        {"Moodle XML: 60 MB of empty elements in a question",
         repeated(kMoodleHead, "<x/>", kMoodleAnswers)},
        {"Moodle XML: 60 MB of unclosed nesting", repeated(kMoodleHead, "<a>", "")},
        {"Moodle XML: a million answers",
         repeated(kMoodleHead, "<answer fraction=\"0\"><text>a</text></answer>\n",
                  "</question>\n</quiz>\n", 45LL * 1000 * 1000)},
        {"Moodle XML: 700,000 questions of another type",
         repeated("<?xml version=\"1.0\"?>\n<quiz>\n",
                  "<question type=\"essay\"><questiontext><text>Опишите лес.</text>"
                  "</questiontext></question>\n",
                  "</quiz>\n", 700000LL * 85)},
        {"GIFT: 60 MB of questions", repeated("", "::t::Сколько будет 2+2? {=4 ~3 ~5}\n\n", "")},
        {"GIFT: one question of 60 MB", repeated("Вопрос {=да ~нет}\n", "слово слово\n", "")},
        {"Aiken: 60 MB of questions",
         repeated("", "Сколько будет 2+2?\nA) 4\nB) 3\nANSWER: A\n", "")},
        {"Aiken: a question of millions of answer lines",
         repeated("Вопрос?\nA) да\nB) нет\nANSWER: A\nВопрос\n", "A) a\n", "ANSWER: A\n")},
    };
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0)
        return runChild(QString::fromLocal8Bit(argv[2]));

    std::printf("Memory an import adds, against the file's size (aim: at most 4):\n");
    std::printf("  %-52s %8s %8s %8s\n", "", "MB", "peak", "held");
    for (const Case& c : cases()) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("hostile"));
        {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly)) return 1;
            c.write(file);
        }
        const double size = double(QFile(path).size());
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), path});
        if (!child.waitForFinished(600000) || child.exitCode() != 0) {
            std::printf("  %-52s failed\n", c.name);
            continue;
        }
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        const double before = figures.value(0).toDouble() * 1024;
        const double peak = figures.value(1).toDouble() * 1024;
        const double held = figures.value(2).toDouble() * 1024;
        std::printf("  %-52s %8.1f %8.2f %8.2f\n", c.name, size / 1e6, (peak - before) / size,
                    (held - before) / size);
    }
    return 0;
}

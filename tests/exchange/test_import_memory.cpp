// The peak memory of an import against the file, on hostile files of a few megabytes (the
// benchmark bench_import_memory measures 60 MB ones): the peak resident memory the import adds
// (VmHWM, reset before each file) stays within 4 times the file's size.

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "exchange/exchange_files.h"
#include "pictures/picture_files.h"
#include "tests/support/process_memory.h"

using namespace vopralis;
using vopralis::testing::StatusKb;

namespace {

// Makes VmHWM the present resident memory again, so that each file's peak is its own.
bool resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

constexpr int Megabytes = 8;

QByteArray filled(const QByteArray& head, const QByteArray& unit, const QByteArray& tail) {
    return head + unit.repeated(Megabytes * 1000000 / int(unit.size())) + tail;
}

}  // namespace

class TestImportMemory : public QObject {
    Q_OBJECT
private slots:
    void peakStaysWithinFourTimesTheFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray head =
            "<quiz><question type=\"multichoice\"><questiontext><text>q</text></questiontext>";
        QTest::newRow("moodle: empty elements") << filled(
            head, "<x/>", "<answer fraction=\"100\"><text>a</text></answer></question></quiz>");
        QTest::newRow("moodle: answers")
            << filled(head, "<answer fraction=\"0\"><text>a</text></answer>", "</question></quiz>");
        QTest::newRow("gift: questions")
            << filled("", "::t::Сколько будет 2+2? {=4 ~3 ~5}\n\n", "");
        QTest::newRow("aiken: questions") << filled("", "Q?\nA) a\nB) b\nANSWER: A\n", "");
    }
    void peakStaysWithinFourTimesTheFile() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("hostile");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        }
        const qint64 size = bytes.size();
        bytes.clear();
        if (!resetPeak()) QSKIP("the peak memory cannot be reset here");
        const qint64 before = StatusKb("VmHWM:");
        {
            QString error;
            const std::optional<ImportSource> source = ReadImportSource(path, std::nullopt, &error);
            QVERIFY2(source, qPrintable(error));
            PictureFiles pictures;
            const std::optional<ImportOutcome> outcome =
                ImportFromSource(*source, pictures, {}, &error);
            QVERIFY2(outcome, qPrintable(error));
        }
        const double ratio = double(StatusKb("VmHWM:") - before) * 1024 / double(size);
        qInfo("peak added: %.2f times the file", ratio);
        QVERIFY2(ratio <= 4, qPrintable(QString::number(ratio)));
    }
};

QTEST_GUILESS_MAIN(TestImportMemory)
#include "test_import_memory.moc"

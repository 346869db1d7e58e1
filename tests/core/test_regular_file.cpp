// Opening a file that must be a regular file of a bounded size: what each kind of name
// gives, and that a FIFO with no writer is no wait.

#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/regular_file.h"

using namespace vopralis;
using Outcome = RegularFileOpening::Outcome;

// Lets QVariant hold the enum, which the data table and QFETCH use to pass the outcome from row to
// test.
Q_DECLARE_METATYPE(Outcome)

namespace {

// Small enough to write files on both sides of the limit: 8 bytes must open, 9 must be refused.
constexpr qint64 kMaxBytes = 8;

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

class TestRegularFile : public QObject {
    Q_OBJECT

private slots:
    void outcomes_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<qint64>("size");
        QTest::newRow("regular file") << "small" << Outcome::Opened << qint64(3);
        QTest::newRow("exactly the largest") << "largest" << Outcome::Opened << kMaxBytes;
        // The size is reported for a refused file too: 9 here, while the rows that are not regular
        // or cannot be opened give 0.
        QTest::newRow("one byte more") << "larger" << Outcome::TooLarge << kMaxBytes + 1;
        QTest::newRow("folder") << "folder" << Outcome::NotRegular << qint64(0);
        QTest::newRow("FIFO with no writer") << "fifo" << Outcome::NotRegular << qint64(0);
        QTest::newRow("link to a folder") << "link" << Outcome::NotRegular << qint64(0);
        QTest::newRow("missing") << "missing" << Outcome::CannotOpen << qint64(0);
    }

    void outcomes() {
        QFETCH(QString, kind);
        QFETCH(Outcome, outcome);
        QFETCH(qint64, size);
        // A new folder for each row lets the same name be a file, a folder, a FIFO or a link, or
        // be absent in the last row.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("test.txt"));
        if (kind == u"small") QVERIFY(writeFile(path, "abc"));
        if (kind == u"largest") QVERIFY(writeFile(path, QByteArray(kMaxBytes, 'x')));
        if (kind == u"larger") QVERIFY(writeFile(path, QByteArray(kMaxBytes + 1, 'x')));
        if (kind == u"folder") QVERIFY(QDir().mkdir(path));
        if (kind == u"fifo") QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // The link leads to the temporary folder itself, so the outcome is that of the target.
        if (kind == u"link") QVERIFY(QFile::link(dir.path(), path));

        QElapsedTimer clock;
        clock.start();
        QFile file;
        const RegularFileOpening opening = OpenRegularFile(path, kMaxBytes, file);
        // An ordinary blocking open of a FIFO for reading waits until a writer comes; the limit of
        // one second tells such a wait from an immediate answer.
        QVERIFY(clock.elapsed() < 1000);
        QCOMPARE(opening.outcome, outcome);
        QCOMPARE(opening.size, size);
        QCOMPARE(file.isOpen(), outcome == Outcome::Opened);
        QCOMPARE(opening.reason.isEmpty(), outcome != Outcome::CannotOpen);
        // The opened file must stand at its start: reading it to the end gives the whole reported
        // size.
        if (outcome == Outcome::Opened) QCOMPARE(file.readAll().size(), size);
    }
};

QTEST_GUILESS_MAIN(TestRegularFile)
#include "test_regular_file.moc"

// The store of recovery copies on real files in a private data folder: written and read back
// byte for byte, listed newest first, pruned by number and age, and unharmed by a writer
// killed in the middle of a copy.

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "document/file_format.h"
#include "document/recovery_copies.h"
#include "recovery_test_document.h"

using namespace vopralis;

namespace {

// The bytes a copy should hold, made by running the plain writer into memory instead of a file.
QByteArray plainBytes(const TestDocument& doc) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteTestStream(buffer, doc, TestFileVariant::Plain, nullptr);
    return buffer.data();
}

// A file that cannot be opened gives an empty array, so the comparison fails instead of the
// helper.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fixed moment in UTC, so that the ages and order in these tests depend on neither the clock nor
// the time zone.
const QDateTime kNow = QDateTime(QDate(2026, 12, 22), QTime(18, 30), Qt::UTC);

}  // namespace

class TestRecoveryCopies : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Only the parent exists at first; the store has to create this folder itself when it writes.
    QString folder() const { return m_dir.path() + QStringLiteral("/recovery"); }

private slots:
    // Sends the standard locations to Qt's test folders, away from the user's real data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The temporary folder is shared by all tests of the object, so copies left by the previous
    // test are removed before each one.
    void init() { QDir(folder()).removeRecursively(); }

    void defaultFolderIsInTheUsersDataFolder() {
        QVERIFY(RecoveryStore::DefaultFolder().startsWith(
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    }

    void writtenCopyReadsBackByteForByte() {
        RecoveryStore store(folder());
        const TestDocument doc = testing::recoveryTestDocument(7, 300);
        QString error;
        // The title has a comma, quotation marks and Cyrillic letters, all of which must survive
        // storage.
        QVERIFY2(store.write(doc, QStringLiteral("Физика, 8 «Б»"), kNow, &error),
                 qPrintable(error));
        const QList<RecoveryCopy> copies = store.list();
        QCOMPARE(copies.size(), 1);
        QCOMPARE(copies[0].title, QStringLiteral("Физика, 8 «Б»"));
        QCOMPARE(copies[0].questionCount, 7);
        QCOMPARE(copies[0].time, kNow);
        QCOMPARE(fileBytes(copies[0].path), plainBytes(doc));
        // Plain text with the answers marked: the folder is the owner's alone.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFile::permissions(folder()) & others, QFileDevice::Permissions());
        // A missing folder reports no permissions at all and would pass the check above; this one
        // shows that the folder exists and its owner can write to it.
        QVERIFY(QFile::permissions(folder()).testFlag(QFileDevice::WriteOwner));
        TestFileError readError;
        // Beyond the raw bytes, the copy must also be accepted by the store's own reader.
        const std::optional<TestFileContent> content = RecoveryStore::read(copies[0], &readError);
        QVERIFY2(content, qPrintable(readError.message));
        QCOMPARE(content->questionCount, 7);
        QCOMPARE(content->settings, doc.settings);
        QCOMPARE(content->table, doc.table);
    }

    void copyCarriesTheRunThatWroteIt() {
        QVERIFY(RecoveryStore(folder(), QStringLiteral("20261222T183000000-77"))
                    .write(testing::recoveryTestDocument(1, 5), "run", kNow, nullptr));
        // Written one second later, so it is listed first; that is why the empty run comes before
        // the named one in the expected list.
        QVERIFY(RecoveryStore(folder()).write(testing::recoveryTestDocument(1, 5), "none",
                                              kNow.addSecs(1), nullptr));
        QStringList runs;
        for (const RecoveryCopy& copy : RecoveryStore(folder()).list()) runs << copy.run;
        QCOMPARE(runs, QStringList({QString(), QStringLiteral("20261222T183000000-77")}));
    }

    void listIsNewestFirst() {
        RecoveryStore store(folder());
        // Written out of time order, so the list cannot pass by following the order of writing.
        // Copies 1 and 2 share one time.
        const QDateTime times[] = {kNow.addSecs(-120), kNow, kNow, kNow.addSecs(-240)};
        for (int i = 0; i < 4; ++i)
            QVERIFY(store.write(testing::recoveryTestDocument(i + 1, 10), QString::number(i),
                                times[i], nullptr));
        QStringList order;
        for (const RecoveryCopy& copy : store.list()) order << copy.title;
        // Two copies of the same millisecond: the later written comes first.
        QCOMPARE(order, QStringList({"2", "1", "0", "3"}));
    }

    void pruneKeepsTheNewestThirty() {
        RecoveryStore store(folder());
        // No call to prune here: writing a copy removes the surplus itself. Five too many are
        // written, so titles 0 to 4 go and "5" is the oldest left.
        for (int i = 0; i < RecoveryStore::KeepCount + 5; ++i)
            QVERIFY(store.write(testing::recoveryTestDocument(1, 5), QString::number(i),
                                kNow.addSecs(i), nullptr));
        const QList<RecoveryCopy> copies = store.list();
        QCOMPARE(copies.size(), RecoveryStore::KeepCount);
        QCOMPARE(copies.first().title, QString::number(RecoveryStore::KeepCount + 4));
        QCOMPARE(copies.last().title, QStringLiteral("5"));
        // Side files go with their copies.
        QCOMPARE(QDir(folder()).entryList({"*.info"}, QDir::Files).size(),
                 RecoveryStore::KeepCount);
    }

    void pruneDropsCopiesOlderThanThirtyDays() {
        RecoveryStore store(folder());
        QVERIFY(
            store.write(testing::recoveryTestDocument(1, 5), "old", kNow.addDays(-31), nullptr));
        QVERIFY(
            store.write(testing::recoveryTestDocument(1, 5), "month", kNow.addDays(-29), nullptr));
        // Age is counted from the time handed to write, not from the clock: at the second write
        // the first copy is only two days old, so both are still there.
        QCOMPARE(store.list().size(), 2);
        // Now the copies are 31 and 29 days old, on either side of the limit, and only the first
        // is dropped.
        QVERIFY(store.write(testing::recoveryTestDocument(1, 5), "new", kNow, nullptr));
        QStringList titles;
        for (const RecoveryCopy& copy : store.list()) titles << copy.title;
        QCOMPARE(titles, QStringList({"new", "month"}));
    }

    void sideFileWithoutCopyIsNotListedAndPruned() {
        RecoveryStore store(folder());
        QVERIFY(store.write(testing::recoveryTestDocument(1, 5), "kept", kNow, nullptr));
        // Named like the side file of a copy, but with no copy beside it.
        QFile orphan(folder() + "/copy-20261222T170000000.info");
        QVERIFY(orphan.open(QIODevice::WriteOnly));
        orphan.write("title=lost\nquestions=1\n");
        orphan.close();
        QCOMPARE(store.list().size(), 1);
        // Listing only skips the orphan; it takes a prune to delete it. The complete copy must
        // outlast that.
        store.prune(kNow);
        QVERIFY(!orphan.exists());
        QCOMPARE(store.list().size(), 1);
    }

    void failureLeavesOlderCopiesAndSaysWhere() {
        // A file where the folder should be.
        const QString blocked = m_dir.path() + "/blocked";
        QFile file(blocked);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // No folder can be created beneath a regular file, so the write fails on every platform
        // and for every user.
        RecoveryStore store(blocked + "/recovery");
        QString error;
        QVERIFY(!store.write(testing::recoveryTestDocument(1, 5), "x", kNow, &error));
        // The message must name the place in the form the platform shows paths.
        QVERIFY2(error.contains(QDir::toNativeSeparators(blocked)), qPrintable(error));
    }

    // A real writer process, killed while it writes large copies one after another: every
    // copy listed afterwards is complete and reads back as written.
    void killedWriterLeavesOlderCopiesReadable() {
        QProcess writer;
        // The path of the helper program comes from a macro set by the build.
        writer.setProgram(QStringLiteral(RECOVERY_WRITER));
        writer.setArguments({folder()});
        writer.start();
        QVERIFY(writer.waitForStarted());
        RecoveryStore store(folder());
        // Two copies complete, a third begun: the kill falls about halfway into it.
        QElapsedTimer clock;
        clock.start();
        qint64 writeTime = 0;
        // The writer prints a line before each copy, so the third line means that two copies are
        // finished. Several lines may arrive in one read, hence the inner loop.
        for (int begun = 0; begun < 3;) {
            QVERIFY(writer.waitForReadyRead(10000));
            while (writer.canReadLine()) {
                QCOMPARE(writer.readLine(), QByteArray("writing\n"));
                ++begun;
                // The time from the start to the second line covers the whole first copy and
                // serves as the estimate for the third.
                if (begun == 2) writeTime = clock.restart();
            }
        }
        // The copy now being written must not be listed before it is complete.
        QCOMPARE(store.list().size(), 2);
        QTest::qSleep(static_cast<int>(writeTime / 2));
        writer.kill();  // SIGKILL
        QVERIFY(writer.waitForFinished());
        const QList<RecoveryCopy> copies = store.list();
        // Not exactly two: the delay is an estimate, and the third copy may have been finished
        // before the kill.
        QVERIFY(copies.size() >= 2);
        // Has to be built with the same arguments as in the writer process, or the tables would
        // differ even for intact copies.
        const TestDocument expected = testing::recoveryTestDocument(100, testing::LargeTextSize);
        for (const RecoveryCopy& copy : copies) {
            TestFileError error;
            const std::optional<TestFileContent> content = RecoveryStore::read(copy, &error);
            QVERIFY2(content, qPrintable(error.message));
            QCOMPARE(content->questionCount, 100);
            QVERIFY(content->table == expected.table);
        }
    }
};

QTEST_GUILESS_MAIN(TestRecoveryCopies)
#include "test_recovery_copies.moc"

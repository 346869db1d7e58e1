// The markers of the editor's runs, with real processes (tests/document/recovery_run_probe.cpp)
// holding them: a run killed is left behind with its copies, a clean end or a live run is
// not, a run left behind is dealt with once, and a marker that cannot be written stops nothing.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "document/recovery_copies.h"
#include "document/recovery_runs.h"
#include "recovery_test_document.h"

using namespace vopralis;

namespace {

constexpr int kWaitMs = 15000;  // only against a hang

// A probe process and the first line it tells.
class Probe {
public:
    Probe(const QString& folder, const QString& mode) {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(RECOVERY_RUN_PROBE), {folder, mode});
    }
    ~Probe() {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.kill();
        m_process.waitForFinished(kWaitMs);
    }

    // The lines told until `last` (included); empty when the probe stops first.
    QStringList linesUntil(const QString& last) {
        QStringList lines;
        while (lines.isEmpty() || lines.last() != last) {
            if (!m_process.canReadLine() && !m_process.waitForReadyRead(kWaitMs)) return {};
            lines << QString::fromUtf8(m_process.readLine()).trimmed();
        }
        return lines;
    }
    // The id of the run a "run" probe holds.
    QString runId() {
        if (!m_process.waitForReadyRead(kWaitMs) && !m_process.canReadLine()) return {};
        const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
        return line.startsWith(QStringLiteral("run ")) ? line.mid(4) : QString();
    }
    void kill() {
        m_process.kill();  // SIGKILL: nothing is cleaned up
        m_process.waitForFinished(kWaitMs);
    }
    // Ends as at a clean end; true when the probe ended so.
    bool end() {
        m_process.closeWriteChannel();
        return m_process.waitForFinished(kWaitMs) &&
               m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

private:
    QProcess m_process;
};

QStringList idsOf(const QList<RecoveryRun>& runs) {
    QStringList ids;
    for (const RecoveryRun& run : runs) ids << run.id;
    return ids;
}

}  // namespace

class TestRecoveryRuns : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    QString folder() const { return m_dir->path() + QStringLiteral("/recovery"); }

    // The start of the run `id`, as its marker tells it.
    QDateTime runStart(const QString& id) const {
        for (const RecoveryRun& run : MarkedRuns(folder()))
            if (run.id == id) return run.start;
        return {};
    }

    void writeCopy(const QString& run, const QString& title, const QDateTime& time) {
        QVERIFY(RecoveryStore(folder(), run)
                    .write(testing::recoveryTestDocument(2, 10), title, time, nullptr));
    }

    // The id of a run that was killed after it marked itself.
    QString killedRun() {
        Probe probe(folder(), QStringLiteral("run"));
        const QString id = probe.runId();
        probe.kill();
        return id;
    }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void endOfARun_data() {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("leftBehind");
        QTest::newRow("killed") << "kill" << true;
        QTest::newRow("ended cleanly") << "end" << false;
        QTest::newRow("still running") << "none" << false;
    }

    void endOfARun() {
        QFETCH(QString, ending);
        QFETCH(bool, leftBehind);
        Probe probe(folder(), QStringLiteral("run"));
        const QString id = probe.runId();
        QVERIFY(!id.isEmpty());
        QCOMPARE(idsOf(MarkedRuns(folder())), QStringList{id});
        writeCopy(id, QStringLiteral("Химия"), runStart(id).addSecs(1));
        if (ending == "kill") probe.kill();
        if (ending == "end") {
            QVERIFY(probe.end());
            QVERIFY(MarkedRuns(folder()).isEmpty());
        }
        const LeftRuns left(folder(), QString());
        QCOMPARE(idsOf(left.runs()), leftBehind ? QStringList{id} : QStringList());
        const std::optional<RecoveryCopy> copy = left.newestCopy(RecoveryStore(folder()).list());
        QCOMPARE(copy.has_value(), leftBehind);
        if (copy) {
            QCOMPARE(copy->title, QStringLiteral("Химия"));
            QCOMPARE(copy->run, id);
        }
        // A live run's marker is still its own.
        if (ending == "none") QCOMPARE(idsOf(MarkedRuns(folder())), QStringList{id});
    }

    void leftRunIsDealtWithOnce() {
        const QString id = killedRun();
        writeCopy(id, QStringLiteral("Физика"), runStart(id).addSecs(1));
        {
            const LeftRuns first(folder(), QString());
            QCOMPARE(idsOf(first.runs()), QStringList{id});
            // An editor started meanwhile sees the run as taken, not as left behind.
            Probe second(folder(), QStringLiteral("take"));
            QCOMPARE(second.linesUntil(QStringLiteral("taken")), QStringList{"taken"});
            QVERIFY(second.end());
        }
        // Dealt with: its marker is gone, its copy stays.
        QVERIFY(MarkedRuns(folder()).isEmpty());
        QVERIFY(LeftRuns(folder(), QString()).runs().isEmpty());
        QCOMPARE(RecoveryStore(folder()).list().size(), 1);
    }

    void ownRunIsNeverLeftBehind() {
        const RunMarker own(folder(), NewRecoveryRun(QDateTime::currentDateTimeUtc()));
        QVERIFY(own.held());
        QVERIFY(LeftRuns(folder(), own.run().id).runs().isEmpty());
        // Another process of the same user sees it as live.
        Probe other(folder(), QStringLiteral("take"));
        QCOMPARE(other.linesUntil(QStringLiteral("taken")), QStringList{"taken"});
        QCOMPARE(idsOf(MarkedRuns(folder())), QStringList{own.run().id});
    }

    void newestCopyOfTheLeftRun_data() {
        // Whose each copy is (the run left behind, an earlier run dealt with before, a live
        // editor, no run) and when, in seconds after the left run's start.
        QTest::addColumn<QStringList>("copies");
        QTest::addColumn<QString>("offered");  // the copy offered; empty for none
        QTest::newRow("its own copy") << QStringList{"left+1"} << "left+1";
        QTest::newRow("its newest of two") << QStringList{"left+1", "left+2"} << "left+2";
        QTest::newRow("an earlier run's copy, older than its start")
            << QStringList{"earlier-60"} << "";
        QTest::newRow("a live editor's copy, newer than its own")
            << QStringList{"left+1", "live+2"} << "left+1";
        QTest::newRow("a copy that no run wrote") << QStringList{"none+1"} << "";
        QTest::newRow("no copy") << QStringList{} << "";
    }

    void newestCopyOfTheLeftRun() {
        QFETCH(QStringList, copies);
        QFETCH(QString, offered);
        Probe live(folder(), QStringLiteral("run"));
        const QMap<QString, QString> runs = {{"left", killedRun()},
                                             {"earlier", "20200101T080000000-4242"},
                                             {"live", live.runId()},
                                             {"none", QString()}};
        const QDateTime leftStart = runStart(runs["left"]);
        for (const QString& copy : copies) {
            const qsizetype sign = copy.indexOf(QRegularExpression("[+-]"));
            writeCopy(runs[copy.left(sign)], copy, leftStart.addSecs(copy.mid(sign).toInt()));
        }
        const LeftRuns left(folder(), QString());
        QCOMPARE(idsOf(left.runs()), QStringList{runs["left"]});
        const std::optional<RecoveryCopy> copy = left.newestCopy(RecoveryStore(folder()).list());
        QCOMPARE(copy ? copy->title : QString(), offered);
    }

    void markerIsThisUsersAlone() {
        const RunMarker marker(folder(), NewRecoveryRun(QDateTime::currentDateTimeUtc()));
        QVERIFY(marker.held());
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFile::permissions(folder()) & others, QFileDevice::Permissions());
    }

    void unwritableFolderStopsNothing() {
        // A file where the folder should be.
        QFile blocker(folder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const RunMarker marker(folder(), NewRecoveryRun(QDateTime::currentDateTimeUtc()));
        QVERIFY(!marker.held());
        const LeftRuns left(folder(), marker.run().id);
        QVERIFY(left.runs().isEmpty());
        QVERIFY(!left.newestCopy(RecoveryStore(folder()).list()));
    }
};

QTEST_GUILESS_MAIN(TestRecoveryRuns)
#include "test_recovery_runs.moc"

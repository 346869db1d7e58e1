// Real runner processes (runner_driver: the real window offscreen, driven by real input)
// writing into one results folder: killed with SIGKILL at random moments, thirty finishing
// at once, and two pupils of a class in the class's shared folder (other users through
// setpriv, as root; skipped otherwise).

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "results/attempt_record.h"
#include "runner_fixture.h"

using namespace vopralis;

namespace {

// Except for the first test, which runs the program itself, the tests start separate driver
// processes through startDriver and judge them by their exit codes, their standard output and the
// result files they leave. The drivers all take the one twelve-question test that initTestCase
// writes into a shared temporary folder. Each driver gets a state folder named after its pupil,
// and each test or round has a results folder of its own. The results are read back through
// ResultFiles, ReadResult and Answered.
constexpr int kQuestions = 12;
// The ids go to chown and setpriv as bare numbers, so no accounts with them need to exist. They
// must differ, because the owner of a result file is what tells the two pupils apart.
constexpr uid_t kTeacher = 64021;
constexpr uid_t kFirstPupil = 64022;
constexpr uid_t kSecondPupil = 64023;
constexpr gid_t kClass = 64020;     // the pupils' group
constexpr gid_t kTeachers = 64024;  // the teacher's own group

// Root is needed both to give folders to other users and to start processes as them.
bool AsRoot() { return geteuid() == 0 && !QStandardPaths::findExecutable("setpriv").isEmpty(); }

// Builds the arguments of setpriv, not its name: cat on a file f for the first pupil becomes
// --reuid=64022 --regid=64020 --groups=64020 -- cat f.
QStringList AsUser(uid_t uid, QStringList command, gid_t group = kClass) {
    // Setting the groups replaces the supplementary groups of root, which would otherwise stay
    // with the process and could open files to it. The "--" keeps options of the command, such as
    // -c, from being read by setpriv.
    return QStringList{QStringLiteral("--reuid=%1").arg(uid),
                       QStringLiteral("--regid=%1").arg(group),
                       QStringLiteral("--groups=%1").arg(group), QStringLiteral("--")} +
           command;
}

// The result files of a folder: names ending in ".json" (a write cut short leaves only its
// temporary file, under another name).
QStringList ResultFiles(const QString& folder) {
    // A folder that does not exist gives an empty list, which the kill test needs for a driver
    // ended before it made one. Hidden files are listed too, so a result under a dotted name would
    // be counted.
    return QDir(folder).entryList({QStringLiteral("*.json")}, QDir::Files | QDir::Hidden);
}

std::optional<AttemptRecord> ReadResult(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    return AttemptFromJson(file.readAll(), error);
}

int Answered(const AttemptRecord& record) {
    int answered = 0;
    // A chosen answer of 0 means none was given: choices 2, 0 and 1 count as 2 answered.
    for (const AskedQuestion& q : record.questions) answered += q.chosen != 0;
    return answered;
}

}  // namespace

class TestRunnerProcesses : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void programStartsAndRefusesWhatItDoesNotKnow();
    void killedAtRandomMomentsKeepsTheLastAnswer();
    void thirtyPupilsFinishAtOnce();
    void classFolderKeepsPupilsApart_data();
    void classFolderKeepsPupilsApart();

private:
    // A uid of 0 starts the driver as the user running the tests.
    void startDriver(QProcess& process, const QString& results, const QString& name, int pause,
                     uid_t uid = 0);

    QTemporaryDir m_dir;
    // Ends in a slash, so names are appended to it directly.
    QString m_data;
};

void TestRunnerProcesses::initTestCase() {
    m_data = m_dir.path() + u'/';
    QVERIFY(QDir().mkpath(m_data + QStringLiteral("Answer")));
    // The first 0 of the settings has all questions asked, so the tests can expect kQuestions of
    // them in a record.
    QVERIFY(testing::WriteRunnerTest(m_data + QStringLiteral("Answer/Проба.txt"), kQuestions,
                                     testing::RunnerSettings(0, 0)));
    // Other users read the test and write their own state beneath.
    QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFileDevice::ExeOther |
                                            QFileDevice::ReadOther);
}

// The name also makes the state folder, so drivers running together need different names or they
// would share one attempt.json.
void TestRunnerProcesses::startDriver(QProcess& process, const QString& results,
                                      const QString& name, int pause, uid_t uid) {
    const QString state = m_data + QStringLiteral("state-%1").arg(name);
    QDir().mkpath(state);
    // The folder was just made by root, and the pupil must be able to write attempt.json in it.
    if (uid != 0) QVERIFY(chown(QFile::encodeName(state).constData(), uid, kClass) == 0);
    const QStringList arguments{m_data, results, state + QStringLiteral("/attempt.json"), name,
                                QString::number(pause)};
    if (uid == 0) {
        process.start(QStringLiteral(VOPRALIS_RUNNER_DRIVER), arguments);
    } else {
        // Another user may not read the build's screen file (a clone in a private folder):
        // the plain offscreen screen does for a pupil who only writes.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The variables set here replace the inherited ones as a whole, which is why the copy
        // began with the system's.
        process.setProcessEnvironment(environment);
        // setpriv turns into the command it is given, so the exit code read later is the driver's
        // own.
        process.start(QStringLiteral("setpriv"),
                      AsUser(uid, QStringList{QStringLiteral(VOPRALIS_RUNNER_DRIVER)} + arguments));
    }
    // Waits for the start alone; the driver then works on beside the test.
    QVERIFY(process.waitForStarted());
}

void TestRunnerProcesses::programStartsAndRefusesWhatItDoesNotKnow() {
    const QString program = QStringLiteral(VOPRALIS_PROGRAM_DIR "/vopralis-run");
    QProcess refused;
    refused.start(program, {QStringLiteral("--answers-from"), QStringLiteral("file")});
    QVERIFY(refused.waitForFinished(10000));
    QCOMPARE(refused.exitCode(), 2);
    QVERIFY(QString::fromLocal8Bit(refused.readAllStandardError())
                .contains(QStringLiteral("неизвестный параметр «--answers-from»")));

    // Started on a test, it waits for the pupil: its window is up until it is ended.
    QProcess started;
    started.start(program, {m_data + QStringLiteral("Answer/Проба.txt")});
    QVERIFY(started.waitForStarted());
    // Running into the 1.5 seconds is the outcome wanted here: the program has not ended by
    // itself.
    QVERIFY(!started.waitForFinished(1500));
    started.kill();
    QVERIFY(started.waitForFinished(10000));
}

void TestRunnerProcesses::killedAtRandomMomentsKeepsTheLastAnswer() {
    const quint32 seed = QRandomGenerator::global()->generate();
    // Printed so that the same series of waits can be used again after a failure.
    qInfo("seed %u", seed);
    QRandomGenerator random(seed);
    int cutShort = 0;  // rounds killed between the first answer and the last
    for (int round = 0; round < 12; ++round) {
        const QString results = m_data + QStringLiteral("killed-%1").arg(round);
        QProcess driver;
        startDriver(driver, results, QStringLiteral("killed%1").arg(round), 40);
        // From 30 to 699 ms, the upper bound being left out, so that kills fall at different
        // stages of the attempt.
        QTest::qWait(int(random.bounded(30, 700)));
        // A driver may have finished within the wait; waiting for its end once more would return
        // false and fail the round.
        if (driver.state() != QProcess::NotRunning) {
            driver.kill();  // SIGKILL
            QVERIFY(driver.waitForFinished(10000));
        }
        const QStringList lines =
            QString::fromLatin1(driver.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // The number follows the first space of the last line printed. With no line at all, no
        // answer was seen written, which counts as 0.
        const int lastSeen = lines.isEmpty() ? 0 : lines.last().section(u' ', 1).toInt();
        const QStringList files = ResultFiles(results);
        // The answers of one attempt go into one file, however many times it is written.
        QVERIFY2(files.size() <= 1, qPrintable(files.join(u' ')));
        if (files.isEmpty()) {
            // Having no file is right only if the driver had not yet reported an answer.
            QCOMPARE(lastSeen, 0);
            continue;
        }
        const QString path = QDir(results).filePath(files.first());
        if (QFileInfo(path).size() == 0 && lastSeen == 0) continue;  // killed as it began
        QString error;
        const std::optional<AttemptRecord> record = ReadResult(path, &error);
        QVERIFY2(record, qPrintable(QStringLiteral("round %1: %2").arg(round).arg(error)));
        // The record lists all the questions asked from the start, not just those answered before
        // the kill.
        QCOMPARE(record->askedCount(), kQuestions);
        // The answer the driver saw written is there; at most the next one besides.
        QVERIFY2(Answered(*record) >= lastSeen && Answered(*record) <= lastSeen + 1,
                 qPrintable(QStringLiteral("round %1: %2 answered, %3 seen")
                                .arg(round)
                                .arg(Answered(*record))
                                .arg(lastSeen)));
        // A round that finished before the kill, or was killed before its first answer, adds
        // nothing.
        cutShort += record->state == AttemptState::Running && Answered(*record) > 0;
    }
    // Without this the test could pass on a machine so fast or slow that no kill fell in the
    // middle of an attempt.
    QVERIFY2(cutShort >= 3, qPrintable(QStringLiteral("only %1 rounds cut short").arg(cutShort)));
}

void TestRunnerProcesses::thirtyPupilsFinishAtOnce() {
    const QString results = m_data + QStringLiteral("class");
    // A QProcess can be neither copied nor moved, so the vector holds pointers as it grows.
    std::vector<std::unique_ptr<QProcess>> drivers;
    for (int i = 0; i < 30; ++i) {
        drivers.push_back(std::make_unique<QProcess>());
        startDriver(*drivers.back(), results, QStringLiteral("pupil%1").arg(i), 0);
    }
    // Waiting begins after all thirty are started, so that their writes overlap.
    for (auto& driver : drivers) {
        QVERIFY(driver->waitForFinished(120000));
        QCOMPARE(driver->exitCode(), 0);
    }
    const QStringList files = ResultFiles(results);
    QCOMPARE(files.size(), 30);
    QSet<QString> pupils;
    for (const QString& name : files) {
        QString error;
        const std::optional<AttemptRecord> record =
            ReadResult(QDir(results).filePath(name), &error);
        QVERIFY2(record, qPrintable(error));
        QCOMPARE(record->state, AttemptState::Finished);
        QCOMPARE(Answered(*record), kQuestions);
        pupils.insert(record->pupilName);
    }
    // Thirty files with thirty different names: no pupil's result replaced another's, and none was
    // stored twice.
    QCOMPARE(pupils.size(), 30);
}

void TestRunnerProcesses::classFolderKeepsPupilsApart_data() {
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("folderGroup");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<bool>("teacherReads");
    QTest::addColumn<bool>("pupilsList");
    // The leading 3 is the sticky bit and the set-group bit. Pupils are outside the teachers'
    // group and get the last 3: write and enter, but not list. New files take the folder's group,
    // so 0640 lets the teacher read them.
    QTest::newRow("teacher's drop folder 3733: pupils add files, the teacher reads them")
        << 03733 << int(kTeachers) << 0640 << true << false;
    // Both pupils are in the folder's group and its 7 lets them list, while 0600 closes the files
    // themselves to all but their owners.
    QTest::newRow("class folder 3770: the class lists, files stay their owners'")
        << 03770 << int(kClass) << 0600 << false << true;
    // The group's 3 lacks the read bit that ls needs.
    QTest::newRow("class folder 3730: the class adds files, cannot list")
        << 03730 << int(kClass) << 0600 << false << false;
}

void TestRunnerProcesses::classFolderKeepsPupilsApart() {
    if (!AsRoot()) QSKIP("needs root and setpriv to run pupils as other users");
    QFETCH(int, folderMode);
    QFETCH(int, folderGroup);
    QFETCH(int, fileMode);
    QFETCH(bool, teacherReads);
    QFETCH(bool, pupilsList);
    // Written in base 8, so the mode 03733 gives "shared-3733" and each row has its own folder.
    const QString results = m_data + QStringLiteral("shared-%1").arg(folderMode, 0, 8);
    QVERIFY(QDir().mkpath(results));
    const QByteArray native = QFile::encodeName(results);
    QVERIFY(chown(native.constData(), kTeacher, gid_t(folderGroup)) == 0);
    // chmod is not subject to the umask as mkpath is, so the folder gets exactly the row's mode.
    QVERIFY(chmod(native.constData(), mode_t(folderMode)) == 0);

    QProcess first, second;
    startDriver(first, results, QStringLiteral("first"), 0, kFirstPupil);
    startDriver(second, results, QStringLiteral("second"), 0, kSecondPupil);
    for (QProcess* driver : {&first, &second}) {
        QVERIFY(driver->waitForFinished(60000));
        QVERIFY2(driver->exitCode() == 0, driver->readAllStandardError().constData());
    }
    const QStringList files = ResultFiles(results);
    QCOMPARE(files.size(), 2);
    QMap<uid_t, QString> byOwner;
    for (const QString& name : files) {
        const QString path = QDir(results).filePath(name);
        struct stat info {};
        QVERIFY(stat(QFile::encodeName(path).constData(), &info) == 0);
        // The mask drops the file type and keeps the permission bits with the sticky and set-id
        // ones.
        QCOMPARE(int(info.st_mode & 07777), fileMode);
        // For the drop folder this group is one the pupils do not belong to; the file can have it
        // only through the folder's set-group bit.
        QCOMPARE(info.st_gid, gid_t(folderGroup));
        byOwner[info.st_uid] = path;
    }
    // The keys of a QMap come sorted, hence the lower id first. Two files of one owner would leave
    // a single key and fail here.
    QCOMPARE(byOwner.keys(), (QList<uid_t>{kFirstPupil, kSecondPupil}));

    // True only when the command ends normally with code 0 within ten seconds.
    const auto runs = [](uid_t uid, const QStringList& command) {
        QProcess process;
        process.start(QStringLiteral("setpriv"),
                      AsUser(uid, command, uid == kTeacher ? kTeachers : kClass));
        return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    };
    const QString firstFile = byOwner[kFirstPupil];
    QVERIFY(!runs(kSecondPupil, {QStringLiteral("cat"), firstFile}));
    // The path is handed to the shell as $0, so nothing in it is read as shell code.
    QVERIFY(!runs(kSecondPupil, {QStringLiteral("sh"), QStringLiteral("-c"),
                                 QStringLiteral("echo x >> \"$0\""), firstFile}));
    // Write permission on the folder would be enough to remove or rename another's file; the
    // sticky bit is what forbids it here and for mv below.
    QVERIFY(!runs(kSecondPupil, {QStringLiteral("rm"), QStringLiteral("-f"), firstFile}));
    QVERIFY(!runs(kSecondPupil, {QStringLiteral("mv"), firstFile, firstFile + u'x'}));
    QCOMPARE(runs(kSecondPupil, {QStringLiteral("ls"), results}), pupilsList);
    QCOMPARE(runs(kTeacher, {QStringLiteral("cat"), firstFile}), teacherReads);
    QVERIFY(QFileInfo::exists(firstFile));
}

QTEST_GUILESS_MAIN(TestRunnerProcesses)
#include "test_runner_processes.moc"

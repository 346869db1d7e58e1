// The check for a running instance, with real processes (tests/app/instance_probe.cpp) in a
// runtime folder of the test's own.

#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>

#include "platform/instance_check.h"
#include "platform/instance_message.h"
#include "probe_process.h"

using namespace vopralis;

namespace {

// Checks how starts of a program find each other through a local socket in XDG_RUNTIME_DIR: which
// one serves, what it hears and who is kept out. A test usually starts a Probe, waits for
// "serving", then acts on it with more probes or with a bare QLocalSocket on the path from
// socketIn(), and reads the result from the printed lines. Tests that send bad bytes finish with
// an ordinary second start: its "activation" shows that the instance still listens, and the
// absence of other lines that the bytes had no effect.
constexpr int kWaitMs = vopralis::testing::kProbeWaitMs;
// Serves as user and group id. The tests that use it go on only when run as root, so it differs
// from the test's own user.
constexpr uid_t kOtherUid = 65534;

// One probe process of the instance check.
class Probe : public vopralis::testing::ProbeProcess {
public:
    // Arguments are a class name, a title and perhaps a file name, or --connect or --request with
    // a socket path. Without any, the probe goes by names that match "TTestForm" and "Тест".
    explicit Probe(const QString& runtimeDir, QStringList args = {}, QStringList wrapper = {})
        : ProbeProcess(QStringLiteral(INSTANCE_PROBE), runtimeDir, std::move(args),
                       std::move(wrapper)) {}
};

// The length counts bytes, not characters: "/a" gives "vopralis open 1 2\n/a", while
// "/tmp/тест.txt" counts as 17, since each Cyrillic letter takes two bytes in UTF-8.
QByteArray openRequest(const QByteArray& name) {
    return "vopralis open 1 " + QByteArray::number(name.size()) + '\n' + name;
}

// setpriv's arguments that run a probe as another user; left empty (after saying why) when
// this run cannot.
void otherUserWrapper(const QString& runtimeDir, QStringList* wrapper) {
    // The result goes through the pointer because QVERIFY leaves a function by a plain return.
    // Callers therefore ask currentTestFailed() before they take an empty list as a reason to
    // skip.
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (geteuid() != 0 || setpriv.isEmpty()) {
        qInfo("needs root and setpriv to run a probe as another user");
        return;
    }
    const QStringList asOther = {setpriv, QStringLiteral("--reuid=%1").arg(kOtherUid),
                                 QStringLiteral("--regid=%1").arg(kOtherUid),
                                 QStringLiteral("--clear-groups")};
    // A trial run: connecting to a path that does not exist makes a working probe print "refused".
    // If the other user cannot run the program, that line is missing, and the real tests could not
    // tell this from being kept out.
    Probe canRun(runtimeDir, {QStringLiteral("--connect"), QStringLiteral("/nonexistent")},
                 asOther);
    QVERIFY(canRun.process().waitForFinished(kWaitMs));
    if (canRun.lines() != QStringList{QStringLiteral("refused")}) {
        qInfo("the other user cannot run the probe from this build folder");
        return;
    }
    *wrapper = asOther;
}

// Gives the path on which a probe started without arguments listens. ServerName() runs in this
// process, so the variable is set for the call and unset after it; probes get the folder through
// their own environment.
QString socketIn(const QString& runtimeDir) {
    qputenv("XDG_RUNTIME_DIR", runtimeDir.toLocal8Bit());
    const QString name =
        vopralis::InstanceCheck::ServerName(QStringLiteral("TTestForm"), QStringLiteral("Тест"));
    qunsetenv("XDG_RUNTIME_DIR");
    return name;
}

}  // namespace

// Probes are locals of a test, so a failed QVERIFY, which returns early, still runs their
// destructors: these close the probe's input, wait for it and kill it if it does not end.
class TestInstanceCheck : public QObject {
    Q_OBJECT
private slots:
    void init();
    void serverNameIgnoresLetterCase();
    void secondStart_data();
    void secondStart();
    void leftoverOfAKilledInstanceDoesNotBlock_data();
    void leftoverOfAKilledInstanceDoesNotBlock();
    void simultaneousStartsMakeOneInstance();
    void malformedRequestIsIgnored();
    void secondStartIsHeardThroughAFlood();
    void socketIsPrivate();
    void otherUserNeitherFindsNorReaches_data();
    void otherUserNeitherFindsNorReaches();
    void secondStartHandsOverItsFile();
    void rawRequest_data();
    void rawRequest();
    void otherUsersRequestIsNotHeard();

private:
    // The one thing the tests share. init() replaces it when the probes of the row before are
    // gone.
    std::unique_ptr<QTemporaryDir> m_runtime;
};

void TestInstanceCheck::init() {
    m_runtime = std::make_unique<QTemporaryDir>();  // mode 0700
    QVERIFY(m_runtime->isValid());
}

void TestInstanceCheck::serverNameIgnoresLetterCase() {
    qputenv("XDG_RUNTIME_DIR", m_runtime->path().toLocal8Bit());
    using vopralis::InstanceCheck;
    const QString name =
        InstanceCheck::ServerName(QStringLiteral("TTestForm"), QStringLiteral("Тест"));
    // Covers Cyrillic as well as Latin letters, so folding only ASCII would not be enough.
    QCOMPARE(InstanceCheck::ServerName(QStringLiteral("ttestFORM"), QStringLiteral("тЕСТ")), name);
    QVERIFY(InstanceCheck::ServerName(QStringLiteral("TTestForm"), QStringLiteral("Тест2")) !=
            name);
    // The same letters divided elsewhere: both pairs join to "TTestFormТест", so a name made from
    // the two texts simply run together would be equal here.
    QVERIFY(InstanceCheck::ServerName(QStringLiteral("TTestFor"), QStringLiteral("mТест")) != name);
    QCOMPARE(QFileInfo(name).absolutePath(), m_runtime->path());
    qunsetenv("XDG_RUNTIME_DIR");
}

void TestInstanceCheck::secondStart_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("findsFirst");
    QTest::newRow("same names") << "TTestForm"
                                << "Тест" << true;
    QTest::newRow("other letter case") << "ttestform"
                                       << "ТЕСТ" << true;
    // This row and the next change one name each, which shows that the title and the class both
    // count.
    QTest::newRow("other title") << "TTestForm"
                                 << "Редактор тестов" << false;
    QTest::newRow("other class") << "TAboutBox"
                                 << "Тест" << false;
}

void TestInstanceCheck::secondStart() {
    QFETCH(QString, className);
    QFETCH(QString, title);
    QFETCH(bool, findsFirst);
    Probe first(m_runtime->path());
    QVERIFY(first.waitForLine(QStringLiteral("serving")));
    Probe second(m_runtime->path(), {className, title});
    if (findsFirst) {
        QVERIFY(second.finishedWithZero());
        QCOMPARE(second.lines(), QStringList{QStringLiteral("activated-previous")});
        QVERIFY(first.waitForLine(QStringLiteral("activation")));
    } else {
        // Waited for before the first probe's lines are read: by then the second has made its
        // choice, and an activation sent by mistake would have had time to show.
        QVERIFY(second.waitForLine(QStringLiteral("serving")));
        QCOMPARE(first.lines(), QStringList{QStringLiteral("serving")});
    }
}

void TestInstanceCheck::leftoverOfAKilledInstanceDoesNotBlock_data() {
    QTest::addColumn<bool>("staleLock");
    QTest::newRow("socket file") << false;
    QTest::newRow("socket and lock files") << true;
}

void TestInstanceCheck::leftoverOfAKilledInstanceDoesNotBlock() {
    QFETCH(bool, staleLock);
    const QString socket = socketIn(m_runtime->path());
    {
        Probe crashed(m_runtime->path());
        QVERIFY(crashed.waitForLine(QStringLiteral("serving")));
        // Read while the probe still runs, since QProcess no longer knows the id once the process
        // has ended.
        const qint64 deadPid = crashed.process().processId();
        crashed.process().kill();  // SIGKILL: nothing is cleaned up
        QVERIFY(crashed.process().waitForFinished(kWaitMs));
        // Makes sure there is something in the way; without the leftover file the rest would be a
        // plain first start.
        QVERIFY(QFileInfo::exists(socket));
        if (staleLock) {
            // What QLockFile leaves when its holder dies between locking and unlocking.
            QFile lock(socket + QStringLiteral(".lock"));
            QVERIFY(lock.open(QIODevice::WriteOnly));
            // QLockFile takes a lock as stale when its process no longer runs on this host, so the
            // file needs the dead probe's id and this machine's name.
            lock.write(QByteArray::number(deadPid) + "\ninstance_probe\n" +
                       QSysInfo::machineHostName().toUtf8() + '\n');
        }
    }
    Probe next(m_runtime->path());
    QVERIFY(next.waitForLine(QStringLiteral("serving")));
    // A later start that finds the new instance shows that it took over the old socket's path.
    Probe later(m_runtime->path());
    QVERIFY(later.finishedWithZero());
    QVERIFY(next.waitForLine(QStringLiteral("activation")));
}

void TestInstanceCheck::simultaneousStartsMakeOneInstance() {
    constexpr int starts = 6;
    std::vector<std::unique_ptr<Probe>> probes;
    // All are started before any is waited for, so that they compete for the socket.
    for (int i = 0; i < starts; ++i) probes.push_back(std::make_unique<Probe>(m_runtime->path()));
    Probe* server = nullptr;
    int activatedOthers = 0;
    for (auto& probe : probes) {
        // waitForLine() returns early once a probe has ended, so one that activated another gets
        // to the second half of the condition without sitting out the time limit.
        QVERIFY(probe->waitForLine(QStringLiteral("serving")) ||
                probe->lines().contains(QStringLiteral("activated-previous")));
        if (probe->lines().contains(QStringLiteral("serving"))) {
            QVERIFY2(!server, "two instances listen");
            server = probe.get();
        } else {
            QVERIFY(probe->finishedWithZero());
            ++activatedOthers;
        }
    }
    QVERIFY(server);
    QCOMPARE(activatedOthers, starts - 1);
    // With six starts one serves and the other five must each be heard, so five "activation" lines
    // are awaited, not just one.
    QVERIFY(server->waitForLine(QStringLiteral("activation"), starts - 1));
}

void TestInstanceCheck::malformedRequestIsIgnored() {
    Probe first(m_runtime->path());
    QVERIFY(first.waitForLine(QStringLiteral("serving")));
    const QString socket = socketIn(m_runtime->path());
    // A wrong version, wrong letter case, a long run without a line break, and a line left
    // unfinished, which the instance cannot judge until its time is up.
    const QByteArray requests[] = {"vopralis activate 2\n", "VOPRALIS ACTIVATE 1\n",
                                   QByteArray(4096, 'x'), "vopralis activate 1"};
    for (const QByteArray& request : requests) {
        // A new connection for each request, because the instance ends the conversation after a
        // bad one.
        QLocalSocket client;
        client.connectToServer(socket);
        QVERIFY(client.waitForConnected(kWaitMs));
        client.write(request);
        client.flush();
        // The instance ends the conversation without answering (the last one by its
        // timeout, since the line never ends).
        if (client.state() == QLocalSocket::ConnectedState)
            QVERIFY(client.waitForDisconnected(kWaitMs));
        // Not even an error text comes back.
        QCOMPARE(client.readAll(), QByteArray());
    }
    Probe second(m_runtime->path());
    QVERIFY(second.finishedWithZero());
    QVERIFY(first.waitForLine(QStringLiteral("activation")));
    QCOMPARE(first.lines().count(QStringLiteral("activation")), 1);
}

void TestInstanceCheck::secondStartIsHeardThroughAFlood() {
    Probe first(m_runtime->path());
    QVERIFY(first.waitForLine(QStringLiteral("serving")));
    const QString socket = socketIn(m_runtime->path());
    // Many connections of the same user that never send a request, and some that keep
    // sending garbage, all still connected when the second start asks.
    std::vector<std::unique_ptr<QLocalSocket>> flood;
    for (int i = 0; i < 200; ++i) {
        auto client = std::make_unique<QLocalSocket>();
        client->connectToServer(socket);
        // A refused connection just ends the build-up: the flood is then as large as it could get,
        // and the check below asks for more than 100.
        if (!client->waitForConnected(kWaitMs)) break;
        // Every fourth connection sends garbage, 50 of 200, and the others stay silent, so both
        // kinds hold a place at once.
        if (i % 4 == 0) client->write(QByteArray(512, char('a' + i % 26)));
        client->flush();
        flood.push_back(std::move(client));
    }
    QVERIFY(flood.size() > 100);
    Probe second(m_runtime->path());
    // While the second start asks, the flood goes on: garbage on every connection and
    // fresh connections in place of old ones.
    for (std::size_t turn = 0; second.process().state() != QProcess::NotRunning; ++turn) {
        for (auto& client : flood)
            if (client->state() == QLocalSocket::ConnectedState) client->write("garbage\n", 8);
        for (std::size_t i = 0; i < 20; ++i) {
            // Replaces 20 connections a turn, going round the list: with 200 of them turn 0 takes
            // 0 to 19, turn 1 takes 20 to 39, and turn 10 begins again at 0. Assigning the new
            // socket destroys the old one and so closes it.
            auto& client = flood[(turn * 20 + i) % flood.size()];
            client = std::make_unique<QLocalSocket>();
            client->connectToServer(socket);
        }
        // Sets the pace and also lets QProcess notice the end of the second start: no event loop
        // runs here, so without it the state in the loop's condition would not change.
        second.process().waitForFinished(20);
    }
    QVERIFY(second.finishedWithZero());
    QCOMPARE(second.lines(), QStringList{QStringLiteral("activated-previous")});
    QVERIFY(first.waitForLine(QStringLiteral("activation")));
    QCOMPARE(first.lines().count(QStringLiteral("activation")), 1);
}

void TestInstanceCheck::socketIsPrivate() {
    Probe first(m_runtime->path());
    QVERIFY(first.waitForLine(QStringLiteral("serving")));
    struct stat info {};
    const QString socket = socketIn(m_runtime->path());
    // lstat() does not follow links, so a symbolic link in the socket's place would fail the next
    // check.
    QCOMPARE(lstat(QFile::encodeName(socket).constData(), &info), 0);
    QVERIFY(S_ISSOCK(info.st_mode));
    // The mask keeps the set-id and sticky bits too, so the mode must be exactly 0700.
    QCOMPARE(info.st_mode & 07777, mode_t(S_IRWXU));
    QCOMPARE(info.st_uid, geteuid());
    QCOMPARE(stat(QFile::encodeName(m_runtime->path()).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(S_IRWXU));
}

void TestInstanceCheck::otherUserNeitherFindsNorReaches_data() {
    QTest::addColumn<mode_t>("runtimeMode");
    QTest::newRow("private runtime folder") << mode_t(0700);
    QTest::newRow("runtime folder opened to all") << mode_t(0755);
}

void TestInstanceCheck::otherUserNeitherFindsNorReaches() {
    QFETCH(mode_t, runtimeMode);
    QStringList asOther;
    // Done before the first probe starts, so a run that has to skip leaves no instance to end.
    otherUserWrapper(m_runtime->path(), &asOther);
    if (QTest::currentTestFailed()) return;
    if (asOther.isEmpty()) QSKIP("no other user to run a probe as");
    Probe first(m_runtime->path());
    QVERIFY(first.waitForLine(QStringLiteral("serving")));
    const QString socket = socketIn(m_runtime->path());
    // Even where the folder lets others in, the socket's own mode keeps them out.
    QVERIFY(chmod(QFile::encodeName(m_runtime->path()).constData(), runtimeMode) == 0);

    Probe intruder(m_runtime->path(), {QStringLiteral("--connect"), socket}, asOther);
    QVERIFY(intruder.process().waitForFinished(kWaitMs));
    QCOMPARE(intruder.lines(), QStringList{QStringLiteral("refused")});

    QTemporaryDir otherRuntime;
    // QTemporaryDir makes a folder for the test's user alone; without the new owner the other user
    // could not create a socket in it, and the probe would fail for the wrong reason.
    QVERIFY(chown(QFile::encodeName(otherRuntime.path()).constData(), kOtherUid, kOtherUid) == 0);
    Probe other(otherRuntime.path(), {}, asOther);
    // With the same names the other user still gets an instance of its own.
    QVERIFY(other.waitForLine(QStringLiteral("serving")));
    QCOMPARE(first.lines(), QStringList{QStringLiteral("serving")});
    QVERIFY(chmod(QFile::encodeName(m_runtime->path()).constData(), 0700) == 0);
}

void TestInstanceCheck::secondStartHandsOverItsFile() {
    Probe first(m_runtime->path());
    QVERIFY(first.waitForLine(QStringLiteral("serving")));
    // The check hands the name over as it is: whether it is a test is the reader's to say.
    const QString name = QStringLiteral("/нет такой папки/тест 1.dat");
    // The class and title are spelled out because the file name comes third.
    Probe second(m_runtime->path(), {QStringLiteral("TTestForm"), QStringLiteral("Тест"), name});
    QVERIFY(second.finishedWithZero());
    QCOMPARE(second.lines(), QStringList{QStringLiteral("activated-previous")});
    QVERIFY(first.waitForLine(QStringLiteral("open ") + name));
    // The hand-over is a single event: no "activation" line comes with the "open" one.
    QCOMPARE(first.lines(),
             QStringList({QStringLiteral("serving"), QStringLiteral("open ") + name}));
}

void TestInstanceCheck::rawRequest_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("splitAt");    // sent in two pieces, the second 100 ms later; -1: whole
    QTest::addColumn<QString>("heard");  // what the running instance says; empty: nothing
    // The slash counts too, so this is exactly MaxHandedNameBytes bytes, the longest name
    // accepted; one more 'a' makes the refused row below.
    const QByteArray longest = '/' + QByteArray(MaxHandedNameBytes - 1, 'a');
    QTest::newRow("activation") << ActivateRequest() << -1 << "activation";
    QTest::newRow("shortest name") << openRequest("/") << -1 << "open /";
    QTest::newRow("longest name") << openRequest(longest) << -1
                                  << QString::fromLatin1("open " + longest);
    // The first piece is "voprali", so the instance must wait for the rest of its own name.
    QTest::newRow("header in pieces") << openRequest("/tmp/a b.txt") << 7 << "open /tmp/a b.txt";
    // The header "vopralis open 1 17\n" takes 19 bytes, so a split at 25 sends "/tmp/" and the
    // first half of the letter "т": the bytes must be put together before they are decoded.
    QTest::newRow("name in pieces") << openRequest("/tmp/тест.txt") << 25 << "open /tmp/тест.txt";
    // The length ends the name, not the line break. The probe prints the break as a backslash and
    // an n, which keeps its output to one line.
    QTest::newRow("line break in the name") << openRequest("/a\nb") << -1 << "open /a\\nb";

    QTest::newRow("no length") << QByteArray("vopralis open 1 \n/a") << -1 << "";
    QTest::newRow("length zero") << QByteArray("vopralis open 1 0\n") << -1 << "";
    // The value would be right for "/a", but a length may be written in one way only.
    QTest::newRow("leading zero") << QByteArray("vopralis open 1 02\n/a") << -1 << "";
    QTest::newRow("negative length") << QByteArray("vopralis open 1 -2\n/a") << -1 << "";
    QTest::newRow("name past the longest") << openRequest(longest + 'a') << -1 << "";
    QTest::newRow("length of five digits") << QByteArray("vopralis open 1 10000\n/a") << -1 << "";
    QTest::newRow("relative name") << openRequest("tmp/a.txt") << -1 << "";
    // The size is given because a literal alone would end at the NUL and leave "/a", a valid name.
    QTest::newRow("NUL in the name") << openRequest(QByteArray("/a\0b", 4)) << -1 << "";
    // The header says 2 and three bytes follow; the name is not cut to fit, the whole request is
    // dropped.
    QTest::newRow("byte past the name") << openRequest("/a") + 'b' << -1 << "";
    QTest::newRow("message far too long")
        << openRequest(longest) + QByteArray(20000, 'x') << -1 << "";
    // A connection carries one request: with two, even the first, valid by itself, is not acted
    // on.
    QTest::newRow("two requests") << ActivateRequest() + openRequest("/a") << -1 << "";
    QTest::newRow("other version") << QByteArray("vopralis open 2 2\n/a") << -1 << "";
    QTest::newRow("fewer bytes than the length")  // dropped by the instance's deadline
        << QByteArray("vopralis open 1 9\n/a") << -1 << "";
}

void TestInstanceCheck::rawRequest() {
    QFETCH(QByteArray, request);
    QFETCH(int, splitAt);
    QFETCH(QString, heard);
    Probe first(m_runtime->path());
    QVERIFY(first.waitForLine(QStringLiteral("serving")));
    QLocalSocket client;
    client.connectToServer(socketIn(m_runtime->path()));
    QVERIFY(client.waitForConnected(kWaitMs));
    if (splitAt >= 0) {
        client.write(request.first(splitAt));
        // Makes the first piece leave before the pause; otherwise both could sit in the buffer and
        // go out together.
        QVERIFY(client.waitForBytesWritten(kWaitMs));
        QThread::msleep(100);
        request = request.sliced(splitAt);
    }
    client.write(request);
    client.flush();
    QByteArray reply;
    // Reads until the instance closes the connection or sends nothing for kWaitMs, since a reply
    // may come in parts.
    while (client.state() == QLocalSocket::ConnectedState && client.waitForReadyRead(kWaitMs))
        reply += client.readAll();
    // Picks up bytes that arrived together with the end of the connection, after which the loop no
    // longer runs.
    reply += client.readAll();
    QCOMPARE(reply, heard.isEmpty() ? QByteArray() : RequestReply());
    // The instance still hears its own program, and has heard nothing else.
    Probe second(m_runtime->path());
    QVERIFY(second.finishedWithZero());
    // In the "activation" row the raw request and the second start print the same line, so two are
    // awaited; in the others one is enough.
    QVERIFY(first.waitForLine(QStringLiteral("activation"), heard == "activation" ? 2 : 1));
    QStringList expected{QStringLiteral("serving")};
    if (!heard.isEmpty()) expected << heard;
    // For "shortest name" the list is "serving", "open /", "activation"; for a refused request the
    // middle line is missing. The order shows that the raw request was handled before the second
    // start.
    QCOMPARE(first.lines(), expected << QStringLiteral("activation"));
}

// Where the socket's mode lets another user in, the peer's credentials still keep out what
// it asks.
void TestInstanceCheck::otherUsersRequestIsNotHeard() {
    QStringList asOther;
    otherUserWrapper(m_runtime->path(), &asOther);
    if (QTest::currentTestFailed()) return;
    if (asOther.isEmpty()) QSKIP("no other user to run a probe as");
    Probe first(m_runtime->path());
    QVERIFY(first.waitForLine(QStringLiteral("serving")));
    const QString socket = socketIn(m_runtime->path());
    QVERIFY(chmod(QFile::encodeName(m_runtime->path()).constData(), 0755) == 0);
    // Connecting needs write permission on the socket file and access to its folder, so both are
    // opened; otherwise the attempt would end before the credentials are looked at.
    QVERIFY(chmod(QFile::encodeName(socket).constData(), 0777) == 0);
    const QString name = QStringLiteral("/etc/hostname");

    Probe intruder(m_runtime->path(), {QStringLiteral("--request"), socket, name}, asOther);
    QVERIFY(intruder.process().waitForFinished(kWaitMs));
    // "connected" shows that the modes no longer stop the other user, so the missing answer comes
    // from the check of the peer.
    QCOMPARE(intruder.lines(),
             QStringList({QStringLiteral("connected"), QStringLiteral("no-answer")}));

    // The same request from the test's own user is answered, so it was the sender that was turned
    // away and not the text.
    Probe owner(m_runtime->path(), {QStringLiteral("--request"), socket, name});
    QVERIFY(owner.process().waitForFinished(kWaitMs));
    QCOMPARE(owner.lines(), QStringList({QStringLiteral("connected"), QStringLiteral("answered")}));
    QVERIFY(first.waitForLine(QStringLiteral("open ") + name));
    // One "open" line for two equal requests: the other user's left nothing behind.
    QCOMPARE(first.lines(),
             QStringList({QStringLiteral("serving"), QStringLiteral("open ") + name}));
    QVERIFY(chmod(QFile::encodeName(m_runtime->path()).constData(), 0700) == 0);
}

// No window is needed in this process; QCoreApplication is enough for the sockets and processes
// used here.
QTEST_GUILESS_MAIN(TestInstanceCheck)
#include "test_instance_check.moc"

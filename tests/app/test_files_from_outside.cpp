// Files from outside, with real processes in a runtime folder of the test's own: the editor's
// start with a file (tests/app/handover_probe.cpp, the program's own start, which tells what its
// window shows), later starts of the real program that hand their files to it, and what is
// refused.

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <memory>

#include "document/scrambler.h"
#include "platform/instance_check.h"
#include "platform/instance_message.h"
#include "probe_process.h"

using namespace vopralis;
using testing::ProbeProcess;

namespace {

// Runs the editor probe and the real program as separate processes that share one XDG_RUNTIME_DIR,
// and judges the outcome by the lines the probe prints. initTestCase() makes the input files once
// in m_root, while init() gives each data row a fresh m_runtime, so no socket carries over between
// rows. A test with a running editor waits for its first lines, runs the program to its end, then
// looks for what the editor printed since. That first wait matters: a program started before the
// editor listens would find nobody to hand its file to.
const QList<QByteArray> kFirst = {"10 45 90 75 60", "2 + 2 = ?", "3", "*4", "5", "6", "7", ""};
// Its question differs from kFirst's, so the shown line tells which file was opened.
// initTestCase() stores this one coded and kFirst plain.
const QList<QByteArray> kSecond = {"5 10 80 70 50", "3 * 3 = ?", "*9", "6", "8", "10", "12", ""};
const QString kFirstShown = QStringLiteral("shown first | Вопрос: 1 | 2 + 2 = ?");
const QString kSecondShown = QStringLiteral("shown second | Вопрос: 1 | 3 * 3 = ?");

// The probe is the running editor and has said what its window shows first.
bool started(ProbeProcess& editor) {
    // The wait for "serving" fails at once if the probe has ended. Waiting for the first "shown"
    // line too keeps it from arriving late and being taken for the answer to a later hand-over.
    return editor.waitForLine(QStringLiteral("serving")) &&
           !editor.waitForLineStartingWith(QStringLiteral("shown ")).isEmpty();
}

// Each line is coded by itself and CR LF is added after it, so the line ends stay plain in a coded
// file. The result is flush()'s, since the short writes before it may still sit in QFile's buffer.
bool writeTest(const QString& fileName, const QList<QByteArray>& lines, bool coded) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    for (const QByteArray& line : lines) file.write((coded ? Cod(line) : line) + "\r\n");
    return file.flush();
}

// How a start of the real program ended.
struct Ended {
    // Stays -1 when the program crashed or had to be killed, which matches neither 0 nor 2, the
    // codes the tests expect.
    int exitCode = -1;
    QString errors;
};

}  // namespace

// Qt Test runs the private slots, and one ending in _data fills the table of rows for the slot it
// is named after. The helpers are plain private members, so they are not run as tests.
class TestFilesFromOutside : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void startOpensTheNamedFile_data();
    void startOpensTheNamedFile();
    void secondStartOpensItsFileInTheFirst_data();
    void secondStartOpensItsFileInTheFirst();
    void refusedFileLeavesTheEditorAsItWas_data();
    void refusedFileLeavesTheEditorAsItWas();
    void overlongNameIsRefused_data();
    void overlongNameIsRefused();
    void startAfterAKilledEditorOpensTheFileItself();
    void handedFileWaitsForAModalWindow();

private:
    void addNamings();
    QString path(const QString& relative) const { return m_root.filePath(relative); }
    std::unique_ptr<ProbeProcess> startEditor(const QStringList& args, const QString& workingDir);
    Ended runProgram(const QStringList& args, const QString& workingDir);
    QString socketName() const;

    // Tests name files in here but do not write to it after initTestCase(), so the rows do not
    // depend on each other.
    QTemporaryDir m_root;
    // A pointer, so that init() can replace the folder; the old one is removed together with any
    // socket file left in it.
    std::unique_ptr<QTemporaryDir> m_runtime;
};

void TestFilesFromOutside::initTestCase() {
    QVERIFY(m_root.isValid());
    QDir root(m_root.path());
    QVERIFY(root.mkpath(QStringLiteral("tests")) && root.mkpath(QStringLiteral("other")));
    QVERIFY(writeTest(path(QStringLiteral("tests/first.txt")), kFirst, false));
    QVERIFY(writeTest(path(QStringLiteral("tests/second.dat")), kSecond, true));
    // Named as tests are, but not files to read.
    QVERIFY(root.mkpath(QStringLiteral("folder.txt")));
    // Opening a FIFO to read blocks until somebody writes, so an editor that simply opened this
    // one would hang.
    QCOMPARE(mkfifo(QFile::encodeName(path(QStringLiteral("fifo.dat"))).constData(), 0600), 0);
}

void TestFilesFromOutside::init() {
    m_runtime = std::make_unique<QTemporaryDir>();  // mode 0700
    QVERIFY(m_runtime->isValid());
}

// Returns before the editor is ready, so callers wait for its lines. The editor lives as long as
// the returned object, whose destructor closes its input and waits for it to end.
std::unique_ptr<ProbeProcess> TestFilesFromOutside::startEditor(const QStringList& args,
                                                                const QString& workingDir) {
    return std::make_unique<ProbeProcess>(QStringLiteral(EDITOR_PROBE), m_runtime->path(), args,
                                          QStringList{}, workingDir);
}

// Blocks until the program ends, as a start that hands its file over does. One that runs on past
// kProbeWaitMs is killed and gives the default Ended.
Ended TestFilesFromOutside::runProgram(const QStringList& args, const QString& workingDir) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime->path());
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(workingDir);
    program.start(QStringLiteral(VOPRALIS_PROGRAM_DIR "/vopralis"), args);
    // After a timeout the process must be stopped before QProcess is destroyed; after a crash the
    // kill and the second wait have nothing left to do.
    if (!program.waitForFinished(testing::kProbeWaitMs) ||
        program.exitStatus() != QProcess::NormalExit) {
        program.kill();
        program.waitForFinished();
        return {};
    }
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardError())};
}

// ServerName() runs in this process, so the variable is set here just for the call. The class and
// title must be the editor's own: with others the path would differ and checks on it would prove
// nothing.
QString TestFilesFromOutside::socketName() const {
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime->path()));
    const QString name =
        InstanceCheck::ServerName(QStringLiteral("TTestForm"), QStringLiteral("Тест"));
    qunsetenv("XDG_RUNTIME_DIR");
    return name;
}

// The ways a file can be named: absolute, or relative to the start's own working folder.
void TestFilesFromOutside::addNamings() {
    QTest::addColumn<QString>("workingDir");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("shown");
    QTest::newRow("absolute, plain")
        << path(QStringLiteral("other")) << path(QStringLiteral("tests/first.txt")) << kFirstShown;
    QTest::newRow("absolute, coded") << path(QStringLiteral("other"))
                                     << path(QStringLiteral("tests/second.dat")) << kSecondShown;
    QTest::newRow("relative") << path(QStringLiteral("tests")) << "first.txt" << kFirstShown;
    // Relative names show whose folder counts. The running editor works in m_root, from where
    // "../tests/second.dat" leads outside it, so a name passed on just as typed would not be
    // found.
    QTest::newRow("relative, through a sibling folder")
        << path(QStringLiteral("other")) << "../tests/second.dat" << kSecondShown;
}

void TestFilesFromOutside::startOpensTheNamedFile_data() { addNamings(); }

void TestFilesFromOutside::startOpensTheNamedFile() {
    QFETCH(QString, workingDir);
    QFETCH(QString, argument);
    QFETCH(QString, shown);
    const auto editor = startEditor({argument}, workingDir);
    QVERIFY(editor->waitForLine(QStringLiteral("serving")));
    QCOMPARE(editor->waitForLineStartingWith(QStringLiteral("shown ")), shown);
    // The whole output so far: no message, and no empty test shown before the file.
    QCOMPARE(editor->lines(), QStringList({QStringLiteral("serving"), shown}));
}

void TestFilesFromOutside::secondStartOpensItsFileInTheFirst_data() { addNamings(); }

void TestFilesFromOutside::secondStartOpensItsFileInTheFirst() {
    QFETCH(QString, workingDir);
    QFETCH(QString, argument);
    QFETCH(QString, shown);
    // The running editor works in a folder of its own, not the later start's.
    const auto editor = startEditor({}, m_root.path());
    QVERIFY(started(*editor));
    // With "serving" and one "shown" line read this is 2, so the search below starts at index 2
    // and skips the editor's first window.
    const qsizetype before = editor->lines().size();
    const Ended second = runProgram({argument}, workingDir);
    QCOMPARE(second.exitCode, 0);
    QCOMPARE(second.errors, QString());
    QCOMPARE(editor->waitForLineStartingWith(QStringLiteral("shown "), before), shown);
}

void TestFilesFromOutside::refusedFileLeavesTheEditorAsItWas_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");  // how the editor's message begins
    const auto cannotOpen = [this](const QString& name) {
        return QStringLiteral("message Не удается открыть файл «%1»: ").arg(path(name));
    };
    QTest::newRow("folder") << path(QStringLiteral("folder.txt"))
                            << cannotOpen(QStringLiteral("folder.txt")) + "это не обычный файл";
    QTest::newRow("FIFO") << path(QStringLiteral("fifo.dat"))
                          << cannotOpen(QStringLiteral("fifo.dat")) + "это не обычный файл";
    // Ends at the colon, unlike the other two rows: the reason that follows is left open here.
    QTest::newRow("missing file") << path(QStringLiteral("tests/missing.txt"))
                                  << cannotOpen(QStringLiteral("tests/missing.txt"));
}

void TestFilesFromOutside::refusedFileLeavesTheEditorAsItWas() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    const auto editor = startEditor({path(QStringLiteral("tests/first.txt"))}, m_root.path());
    QVERIFY(editor->waitForLine(kFirstShown));
    editor->process().write("state\n");
    const QString state = editor->waitForLineStartingWith(QStringLiteral("state "));
    QVERIFY(!state.isEmpty());
    const Ended second = runProgram({name}, m_root.path());
    // Handing the name over succeeded, so the program ends with 0; the refusal is the editor's to
    // report.
    QCOMPARE(second.exitCode, 0);
    const QString said = editor->waitForLineStartingWith(QStringLiteral("message "));
    QVERIFY2(said.startsWith(message), qPrintable(said));
    // Still listening, not waiting on the FIFO, and with the same test as before.
    const qsizetype before = editor->lines().size();
    editor->process().write("state\n");
    // Without the skip the first "state" answer, still in the list, would match at once and prove
    // nothing.
    QCOMPARE(editor->waitForLineStartingWith(QStringLiteral("state "), before), state);
    QCOMPARE(editor->lines().filter(QStringLiteral("shown ")), QStringList{kFirstShown});
}

void TestFilesFromOutside::overlongNameIsRefused_data() {
    QTest::addColumn<bool>("editorRuns");
    QTest::newRow("with a running editor") << true;
    QTest::newRow("alone") << false;
}

void TestFilesFromOutside::overlongNameIsRefused() {
    QFETCH(bool, editorRuns);
    std::unique_ptr<ProbeProcess> editor;
    if (editorRuns) {
        editor = startEditor({}, m_root.path());
        QVERIFY(started(*editor));
    }
    // The folder and a slash come before MaxHandedNameBytes one-byte letters, so the full name is
    // over the limit wherever m_root lies.
    const QString name = path(QString(MaxHandedNameBytes, u'a'));
    const Ended refused = runProgram({name}, m_root.path());
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.errors.startsWith(QStringLiteral("vopralis: Имя файла слишком длинное")),
             qPrintable(refused.errors));
    if (!editorRuns) {
        QVERIFY(!QFile::exists(socketName()));  // no editor was started
        return;
    }
    // The running editor heard nothing: the next start's activation is all it sees.
    QCOMPARE(runProgram({}, m_root.path()).exitCode, 0);
    editor->process().write("state\n");
    // Lines keep their order, so whatever the editor printed before this answer is in the list
    // checked next.
    QVERIFY(!editor->waitForLineStartingWith(QStringLiteral("state ")).isEmpty());
    QCOMPARE(editor->lines().filter(QStringLiteral("message ")), QStringList());
}

// The socket file of an editor that was killed is still there; a start with a file takes
// its place and opens the file itself.
void TestFilesFromOutside::startAfterAKilledEditorOpensTheFileItself() {
    const QByteArray socketFile = QFile::encodeName(socketName());
    {
        // bind() creates the socket file and close() does not remove it, which leaves a file that
        // nobody listens on.
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The structure is zeroed and its last byte left alone, so the path stays terminated. A
        // longer path would be cut, and the check for the file below would fail.
        std::strncpy(address.sun_path, socketFile.constData(), sizeof address.sun_path - 1);
        QCOMPARE(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        close(fd);
    }
    QVERIFY(QFile::exists(QFile::decodeName(socketFile)));
    const auto editor = startEditor({QStringLiteral("first.txt")}, path(QStringLiteral("tests")));
    QVERIFY(editor->waitForLine(QStringLiteral("serving")));
    QVERIFY(editor->waitForLine(kFirstShown));
    const qsizetype before = editor->lines().size();
    // Reaching the new editor shows that it listens under the old name and did not merely open its
    // file.
    QCOMPARE(runProgram({path(QStringLiteral("tests/second.dat"))}, m_root.path()).exitCode, 0);
    QCOMPARE(editor->waitForLineStartingWith(QStringLiteral("shown "), before), kSecondShown);
}

// A file handed over while a dialog is open is opened once the dialog is closed, so that the
// command the dialog belongs to does not find another test when it goes on.
void TestFilesFromOutside::handedFileWaitsForAModalWindow() {
    const auto editor = startEditor({}, m_root.path());
    QVERIFY(started(*editor));
    editor->process().write("modal\n");
    QVERIFY(editor->waitForLine(QStringLiteral("modal")));
    // The program ends with 0 while the dialog is still open: it does not wait for the file to be
    // shown.
    QCOMPARE(runProgram({path(QStringLiteral("tests/first.txt"))}, m_root.path()).exitCode, 0);
    // Gives the editor time to open the file too early; without the pause the check below could
    // pass merely by looking too soon.
    QTest::qWait(500);
    editor->process().write("free\n");
    QVERIFY(editor->waitForLine(QStringLiteral("free")));
    // Taken after "free", so a file shown while the dialog was open would be in it. Its size is
    // also where the search for the awaited line starts.
    const QStringList lines = editor->lines();
    QVERIFY2(!lines.contains(kFirstShown), qPrintable(lines.join(u'\n')));
    QCOMPARE(editor->waitForLineStartingWith(QStringLiteral("shown "), lines.size()), kFirstShown);
}

QTEST_GUILESS_MAIN(TestFilesFromOutside)
#include "test_files_from_outside.moc"

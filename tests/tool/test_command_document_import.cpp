// vopralis-tool import of teachers' documents as a real process: DOCX, ODT and plain text,
// with --format or told by the content, the pictures written, hostile containers refused
// with nothing written, and .doc and .rtf through LibreOffice when it is installed.

#include <signal.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "core/ansi.h"
#include "document/file_reader.h"
#include "document_files.h"
#include "fake_soffice.h"
#include "tool_process.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

QString documentFile(const QString& name) { return dataFile("documents/" + name); }

}  // namespace

namespace {

// Whether process `pid` has ended and only waits to be reaped.
bool isZombie(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && line.mid(close + 2, 1) == "Z";
}

}  // namespace

class TestCommandDocumentImport : public QObject {
    Q_OBJECT
private slots:
    void importsTheDocument_data() {
        QTest::addColumn<QStringList>("format");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("pictures");
        QTest::newRow("docx named")
            << QStringList{"--format", "docx"} << "word-shaped.docx" << 3 << 1;
        QTest::newRow("docx told by content") << QStringList() << "word-shaped.docx" << 3 << 1;
        QTest::newRow("odt named") << QStringList{"--format=odt"} << "lists.odt" << 2 << 1;
        QTest::newRow("odt told by content") << QStringList() << "typed.odt" << 5 << 0;
        QTest::newRow("text") << QStringList{"--format", "text"} << "typed.txt" << 2 << 0;
        QTest::newRow("text told by content") << QStringList() << "typed.txt" << 2 << 0;
    }
    void importsTheDocument() {
        QFETCH(QStringList, format);
        QFETCH(QString, file);
        QFETCH(int, questions);
        QFETCH(int, pictures);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("pic"));
        const ToolRun run =
            runTool(QStringList{"import"} + format +
                        QStringList{"--pictures", "pic", documentFile(file), "out.txt"},
                    dir.path());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.outLines().value(0),
                 documentFile(file) + QStringLiteral(": Загружено вопросов: %1.").arg(questions));
        TestFileError error;
        const std::optional<TestFileContent> test = ReadTestFile(dir.filePath("out.txt"), &error);
        QVERIFY2(test, qPrintable(error.message));
        QCOMPARE(int(test->questionCount), questions);
        const QStringList written = QDir(dir.filePath("pic")).entryList(QDir::Files);
        QCOMPARE(written.size(), pictures);
        for (int i = 1; i <= questions; ++i)
            if (!test->table.slot(i).picture.isEmpty())
                QCOMPARE(QString::fromLatin1(test->table.slot(i).picture), written.value(0));
    }

    void refusesAHostileContainer() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("pic"));
        QVERIFY(writeBytes(dir.filePath("bomb.docx"),
                           BuildZip({{"word/document.xml", "<w:document/>"},
                                     {"word/media/a.png", QByteArray(8 << 20, '\0')}})));
        const ToolRun run =
            runTool({"import", "--pictures", "pic", "bomb.docx", "out.txt"}, dir.path());
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.startsWith(QStringLiteral("bomb.docx: ошибка: файл «word/media/a.png» в "
                                                   "архиве документа сжат в")),
                 qPrintable(run.err));
        QVERIFY(!QFile::exists(dir.filePath("out.txt")));
        QCOMPARE(QDir(dir.filePath("pic")).entryList(QDir::Files), QStringList());
    }

    // Without --format a plain text is a teacher's document only when no exchange format
    // reads it and the recogniser finds a question in it.
    void plainTextToldByContent_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");  // a line of the output, or the first of the errors
        QTest::newRow("numbered text")
            << QByteArray("Тест\n1. Столица России?\nа) Казань\nб) Москва*\n") << 0
            << "in.txt: Загружено вопросов: 1.";
        // Aiken reads it: the exchange keeps what it reads.
        QTest::newRow("numbered text with a key line")
            << QByteArray("1. Столица России?\nа) Казань\nб) Москва\nОтвет: б\n") << 0
            << "in.txt: Формат файла определён по содержимому: Aiken.";
        QTest::newRow("GIFT") << QByteArray("::Q1:: Столица России? {=Москва ~Казань}\n") << 0
                              << "in.txt: Формат файла определён по содержимому: GIFT.";
        QTest::newRow("Aiken") << QByteArray("Столица России?\nA. Казань\nB. Москва\nANSWER: B\n")
                               << 0 << "in.txt: Формат файла определён по содержимому: Aiken.";
        QTest::newRow("neither")
            << QByteArray("Просто заметки.\n") << 2
            << "in.txt: ошибка: формат файла не распознан: это не Moodle XML, не GIFT, не Aiken "
               "и не файл теста";
    }
    void plainTextToldByContent() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        QTemporaryDir dir;
        QVERIFY(writeBytes(dir.filePath("in.txt"), bytes));
        const ToolRun run = runTool({"import", "in.txt", "out.txt"}, dir.path());
        QCOMPARE(run.exitCode, exitCode);
        if (exitCode == 0)
            QVERIFY2(run.outLines().contains(said), qPrintable(run.out));
        else
            QCOMPARE(run.err.section(u'\n', 0, 0), said);
        QCOMPARE(QFile::exists(dir.filePath("out.txt")), exitCode == 0);
    }

    // A document of no question writes no empty test over OUT.
    void aDocumentWithoutQuestionsIsAnError() {
        QTemporaryDir dir;
        QVERIFY(writeBytes(dir.filePath("notes.txt"), "Просто заметки.\n"));
        const ToolRun run =
            runTool({"import", "--format", "text", "notes.txt", "out.txt"}, dir.path());
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.err,
                 QStringLiteral("notes.txt: ошибка: в документе не найдено ни одного вопроса\n"));
        QVERIFY(!QFile::exists(dir.filePath("out.txt")));
    }

    // Without LibreOffice the message names the package to install.
    void namesThePackageForLegacyFiles() {
        QTemporaryDir dir;
        QVERIFY(writeBytes(dir.filePath("old.rtf"), "{\\rtf1\\ansi 1. Question?\\par}"));
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PATH", dir.path());  // no soffice there
        env.insert("LC_ALL", "C");
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(dir.path());
        process.start(toolProgram(), {"import", "old.rtf", "out.txt"});
        QVERIFY(process.waitForFinished(15000));
        QCOMPARE(process.exitCode(), 2);
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
                 QStringLiteral("old.rtf: ошибка: файлы .doc и .rtf читаются через LibreOffice, а "
                                "он не установлен: установите пакет libreoffice-writer\n"));
        QVERIFY(!QFile::exists(dir.filePath("out.txt")));
    }

    // LibreOffice runs in a group of its own, which a terminal's Ctrl+C does not reach: the
    // tool, interrupted, ends it (here a stand-in whose child would outlive it) before it ends.
    void anInterruptEndsTheConversion() {
        QTemporaryDir dir;
        QVERIFY(writeBytes(dir.filePath("old.rtf"), "{\\rtf1\\ansi 1. Question?\\par}"));
        QVERIFY(WriteFakeSoffice(dir.path(), 60, QString()));
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PATH", dir.path() + ":/usr/bin:/bin");
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(dir.path());
        process.start(toolProgram(), {"import", "old.rtf", "out.txt"});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath("child.pid")), 15000);
        QTest::qWait(100);  // the pid is written before the file is closed
        const pid_t child = pid_t(fileBytes(dir.filePath("child.pid")).trimmed().toInt());
        QVERIFY(child > 0);
        QCOMPARE(::kill(child, 0), 0);
        ::kill(pid_t(process.processId()), SIGINT);
        QVERIFY(process.waitForFinished(15000));
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);  // ended by the signal, as before
        // The stand-in's child is gone (a zombie until its parent's parent reaps it at most).
        QTRY_VERIFY_WITH_TIMEOUT(::kill(child, 0) != 0 || isZombie(child), 5000);
        QVERIFY(!QFile::exists(dir.filePath("out.txt")));
    }

    // Only where LibreOffice is installed (it is not needed to build or to run the other tests).
    void convertsLegacyFilesThroughLibreOffice() {
        if (QStandardPaths::findExecutable("soffice").isEmpty())
            QSKIP("LibreOffice (libreoffice-writer) is not installed");
        QTemporaryDir dir;
        QVERIFY(writeBytes(
            dir.filePath("old.rtf"),
            "{\\rtf1\\ansi\\ansicpg1251 1. Capital?\\par a) Tver\\par b) Moscow*\\par}"));
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(toolProgram(), {"import", "--pictures", ".", "old.rtf", "out.txt"});
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QString());
        QCOMPARE(process.exitCode(), 0);
        TestFileError error;
        const std::optional<TestFileContent> test = ReadTestFile(dir.filePath("out.txt"), &error);
        QVERIFY2(test, qPrintable(error.message));
        QCOMPARE(int(test->questionCount), 1);
        QCOMPARE(test->table.slot(1).rightAnswer, 2);
    }
};

QTEST_GUILESS_MAIN(TestCommandDocumentImport)
#include "test_command_document_import.moc"

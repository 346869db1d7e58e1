// The command line of vopralis-tool: help, version, wrong usage, which changes nothing, and the
// system's reasons for a failed open or save in Russian whatever the user's locale.

#include <unistd.h>

#include <QTemporaryDir>
#include <QTest>

#include "tool_process.h"

using namespace vopralis::testing;

class TestDispatcher : public QObject {
    Q_OBJECT
private slots:
    void helpAndVersion_data();
    void helpAndVersion();
    void summariesBeginWithACapital();
    void wrongUsage_data();
    void wrongUsage();
    void doubleDashEndsTheOptions();
    void systemReasonsAreRussian_data();
    void systemReasonsAreRussian();
    void outputOverInputIsRefused_data();
    void outputOverInputIsRefused();
    void importOfNoQuestionsWritesNothing_data();
    void importOfNoQuestionsWritesNothing();
};

void TestDispatcher::helpAndVersion_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("--help") << QStringList{"--help"}
                            << "Использование: vopralis-tool КОМАНДА [ПАРАМЕТРЫ] ФАЙЛ...";
    QTest::newRow("-h") << QStringList{"-h"}
                        << "Использование: vopralis-tool КОМАНДА [ПАРАМЕТРЫ] ФАЙЛ...";
    QTest::newRow("--version") << QStringList{"--version"} << "vopralis-tool 2006.3";
    QTest::newRow("check --help")
        << QStringList{"check", "--help"}
        << "Использование: vopralis-tool check [--pictures ПАПКА] ФАЙЛ...";
    QTest::newRow("convert --help after an option-less start")
        << QStringList{"convert", "--help"} << "Использование: vopralis-tool convert ВХОД ВЫХОД";
    QTest::newRow("help") << QStringList{"help"}
                          << "Использование: vopralis-tool КОМАНДА [ПАРАМЕТРЫ] ФАЙЛ...";
    QTest::newRow("help print")
        << QStringList{"help", "print"}
        << "Использование: vopralis-tool print [--key | --key-only | --key-file КЛЮЧ.pdf] "
           "[--variants N] [--seed S]";
    QTest::newRow("list --help")
        << QStringList{"list", "--help"}
        << "Использование: vopralis-tool list [--title НАЗВАНИЕ] ВХОД ВЫХОД";
}

void TestDispatcher::helpAndVersion() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, firstLine);
    const ToolRun run = runTool(arguments);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.outLines().value(0), firstLine);
    QCOMPARE(run.err, QString());
}

// Each command's line in the list begins with a capital, as a sentence.
void TestDispatcher::summariesBeginWithACapital() {
    const QStringList lines = runTool({"help"}).outLines();
    const qsizetype start = lines.indexOf(QStringLiteral("Команды:"));
    QVERIFY(start > 0);
    QCOMPARE(lines.value(start + 1),
             QStringLiteral("  check     Проверить тесты: вопросы без правильного ответа, пустые "
                            "тексты, недоступные рисунки, настройки"));
    for (qsizetype i = start + 1; i < start + 7; ++i)
        QVERIFY2(lines.value(i).mid(12, 1).at(0).isUpper(), qPrintable(lines.value(i)));
}

void TestDispatcher::wrongUsage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");  // the first line on standard error
    const QString clean = dataFile(QStringLiteral("tool/clean.txt"));
    QTest::newRow("nothing") << QStringList{} << "vopralis-tool: не указана команда";
    QTest::newRow("unknown command")
        << QStringList{"verify", clean} << "vopralis-tool: неизвестная команда «verify»";
    QTest::newRow("unknown option") << QStringList{"check", "--picture", "x", clean}
                                    << "vopralis-tool: неизвестный параметр «--picture»";
    QTest::newRow("option after a file name")
        << QStringList{"check", clean, "--pictures", "."}
        << "vopralis-tool: параметр «--pictures» стоит после имени файла: параметры пишутся "
           "перед именами файлов (имя файла, начинающееся с «-», пишется после «--»)";
    QTest::newRow("option without its value") << QStringList{"check", "--pictures"}
                                              << "vopralis-tool: после параметра «--pictures» "
                                                 "нужно значение: ПАПКА";
    QTest::newRow("empty value") << QStringList{"check", "--pictures=", clean}
                                 << "vopralis-tool: у параметра «--pictures» пустое значение";
    QTest::newRow("option given twice")
        << QStringList{"export", "--format", "gift", "--format=aiken", clean, "out.txt"}
        << "vopralis-tool: параметр «--format» указан дважды";
    QTest::newRow("flag given twice") << QStringList{"print", "--key", "--key", clean, "out.pdf"}
                                      << "vopralis-tool: параметр «--key» указан дважды";
    QTest::newRow("no file to check")
        << QStringList{"check"}
        << "vopralis-tool: команде check нужно хотя бы 1 имя файла, а не указано ни одного";
    QTest::newRow("convert with one name")
        << QStringList{"convert", clean}
        << "vopralis-tool: команде convert нужно 2 имени файла, а указано 1";
    QTest::newRow("list with three names")
        << QStringList{"list", clean, "a.txt", "b.txt"}
        << "vopralis-tool: команде list нужно 2 имени файла, а указано 3";
    QTest::newRow("print with five names")
        << QStringList{"print", clean, "a", "b", "c", "d"}
        << "vopralis-tool: команде print нужно 2 имени файла, а указано 5";
    QTest::newRow("help of no command")
        << QStringList{"help", "verify"} << "vopralis-tool: неизвестная команда «verify»";
    QTest::newRow("pictures folder that is not there")
        << QStringList{"check", "--pictures", "no-such-folder", clean}
        << "vopralis-tool: папка рисунков «no-such-folder» не найдена";
}

void TestDispatcher::wrongUsage() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir dir;  // nothing may appear in it
    const ToolRun run = runTool(arguments, dir.path());
    QCOMPARE(run.exitCode, 64);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err.split(u'\n').value(0), message);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestDispatcher::doubleDashEndsTheOptions() {
    QTemporaryDir dir;
    QVERIFY(QFile::copy(dataFile(QStringLiteral("tool/warnings.txt")), dir.filePath("-w.txt")));
    const ToolRun run = runTool({"check", "--pictures", dir.path(), "--", "-w.txt"}, dir.path());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.outLines(),
             (QStringList{"-w.txt: предупреждение: «Задавать вопросов» (3) больше, чем вопросов в "
                          "тесте (2)",
                          "-w.txt: вопрос 1: предупреждение: ответ 5 пуст"}));
}

void TestDispatcher::systemReasonsAreRussian_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>(
        "message");  // all the tool printed (check reports on standard output)
    const QString sample = dataFile("files/sample.txt");
    QTest::newRow("check of a missing file")
        << QStringList{"check", "нет такого.txt"}
        << "нет такого.txt: ошибка: Не удается открыть файл «нет такого.txt»: Файл или каталог "
           "не существует\n";
    // Qt leaves this reason to the C library, which speaks English without a Russian locale.
    QTest::newRow("check of a path through a file")
        << QStringList{"check", sample + "/x.txt"}
        << sample + "/x.txt: ошибка: Не удается открыть файл «" + sample +
               "/x.txt»: Это не каталог\n";
    QTest::newRow("convert into a path through a file")
        << QStringList{"convert", sample, sample + "/out.dat"}
        << sample + "/out.dat: ошибка: Не удалось сохранить файл «" + sample +
               "/out.dat»: Это не каталог\n";
    QTest::newRow("convert into a missing folder")
        << QStringList{"convert", sample, "нет папки/out.dat"}
        << "нет папки/out.dat: ошибка: Не удалось сохранить файл «нет папки/out.dat»: Файл или "
           "каталог не существует\n";
    QTest::newRow("export into a missing folder")
        << QStringList{"export", "--format", "gift", sample, "нет папки/out.txt"}
        << "нет папки/out.txt: ошибка: Не удалось сохранить файл «нет папки/out.txt»: Файл или "
           "каталог не существует\n";
    QTest::newRow("print into a missing folder")
        << QStringList{"print", dataFile("files/header_only.txt"), "нет папки/out.pdf"}
        << "нет папки/out.pdf: ошибка: Не удалось сохранить файл «нет папки/out.pdf»: Файл или "
           "каталог не существует\n";
}

// runTool starts the tool with LC_ALL=C, as a cron job or a build machine has it.
void TestDispatcher::systemReasonsAreRussian() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const ToolRun run = runTool(arguments, dir.path());
    QCOMPARE(run.out + run.err, message);
    QVERIFY(run.exitCode == 1 || run.exitCode == 2);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

void TestDispatcher::outputOverInputIsRefused_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("output");  // names the input, test.txt in the run's folder
    QTest::newRow("list") << QStringList{"list"} << "test.txt";
    QTest::newRow("export to GIFT, through another path")
        << QStringList{"export", "--format", "gift"} << "./test.txt";
    QTest::newRow("export to Aiken") << QStringList{"export", "--format=aiken"} << "test.txt";
    QTest::newRow("import") << QStringList{"import", "--format", "gift"} << "test.txt";
    QTest::newRow("print") << QStringList{"print"} << "test.txt";
    // A second name of the same file, made before the run.
    QTest::newRow("list onto a hard link") << QStringList{"list"} << "linked.dat";
}

// A command that writes something else than the test it reads would leave the test lost.
void TestDispatcher::outputOverInputIsRefused() {
    QFETCH(QStringList, options);
    QFETCH(QString, output);
    QTemporaryDir dir;
    const QByteArray test = fileBytes(dataFile("files/sample.txt"));
    QVERIFY(writeBytes(dir.filePath("test.txt"), test));
    QStringList names{"test.txt"};
    if (output == "linked.dat") {
        QCOMPARE(link(QFile::encodeName(dir.filePath("test.txt")).constData(),
                      QFile::encodeName(dir.filePath(output)).constData()),
                 0);
        names.prepend(output);
    }
    const ToolRun run = runTool(options + QStringList{"test.txt", output}, dir.path());
    QCOMPARE(run.exitCode, 64);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, QStringLiteral("vopralis-tool: ВЫХОД «%1» — тот же файл, что ВХОД "
                                     "«test.txt»: он был бы заменён, и прочитанное пропало бы\n")
                          .arg(output));
    QCOMPARE(fileBytes(dir.filePath("test.txt")), test);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), names);
}

void TestDispatcher::importOfNoQuestionsWritesNothing_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("kind");
    QTest::newRow("empty GIFT") << "gift" << QByteArray() << "GIFT";
    QTest::newRow("blank lines as Aiken")
        << "aiken" << QByteArray("\xEF\xBB\xBF\r\n\r\n") << "Aiken";
    QTest::newRow("a quiz of nothing")
        << "moodle" << QByteArray("<?xml version=\"1.0\"?><quiz></quiz>") << "Moodle XML";
}

// An empty test written in place of what was asked for would hide the mistake.
void TestDispatcher::importOfNoQuestionsWritesNothing() {
    QFETCH(QString, format);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath("in.txt"), bytes));
    const ToolRun run =
        runTool({"import", "--format", format, "--pictures", ".", "in.txt", "out.txt"}, dir.path());
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, "in.txt: ошибка: в файле нет вопросов " + kind + "\n");
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"in.txt"});
}

QTEST_GUILESS_MAIN(TestDispatcher)
#include "test_dispatcher.moc"

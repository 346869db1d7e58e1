// vopralis-tool export --format odt|docx as a real process, the document read back by readers
// that are not ours (python3-docx, python3-odf: read_document.py): every question, answer and
// picture of the test, the key as a table, the variants from new pages, the same bytes.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include "core/ansi.h"
#include "document/file_reader.h"
#include "tool_process.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

// Exports one sample test through the tool and checks the result against the sample itself. The
// tool writes the document, readDocument has a Python script turn it into JSON, and strings makes
// plain lists of the JSON arrays, which are compared with what ReadTestFile gives for the same
// sample or with fixed text. Other tests cover variants, the key alone, refused options and
// pictures that are not found. The slots share only this path, fixed at build time, and each
// writes to its own temporary folder.
const QString kSample = QStringLiteral(VOPRALIS_PROGRAM_DIR "/Answer/Геометрия.txt");

// What the independent reader found in the document.
QJsonObject readDocument(const QString& path) {
    QProcess reader;
    // The full path keeps another python3 that comes earlier in PATH from being run instead.
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(VOPRALIS_READ_DOCUMENT), path});
    // A reader that does not start, takes over a minute or exits with an error ends up here. Its
    // complaint goes to the test log and the caller gets an empty object, in which every key reads
    // as an empty list or 0.
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        qWarning("%s", reader.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

// A value that is not an array gives an empty list, and an element that is not a string gives an
// empty string, so numbers have to arrive from the reader as text to be compared.
QStringList strings(const QJsonValue& value) {
    QStringList out;
    for (const QJsonValue& v : value.toArray()) out << v.toString();
    return out;
}

}  // namespace

class TestCommandDocumentExport : public QObject {
    Q_OBJECT

private slots:
    void theTestAsADocument_data() {
        QTest::addColumn<QString>("format");
        QTest::newRow("docx") << QStringLiteral("docx");
        QTest::newRow("odt") << QStringLiteral("odt");
    }

    void theTestAsADocument() {
        QFETCH(QString, format);
        QTemporaryDir dir;
        const QString output = dir.filePath(QStringLiteral("sheet.") + format);
        // With --all-questions the sheet holds the whole test in file order, which lets the loop
        // below expect question n of the file under number n.
        const ToolRun run =
            runTool({"export", "--format", format, "--key", "--all-questions", kSample, output});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        // Another process writes the same bytes.
        const QString again = dir.filePath(QStringLiteral("again.") + format);
        QCOMPARE(runTool({"export", "--format", format, "--key", "--all-questions", kSample, again})
                     .exitCode,
                 0);
        // Compared with == inside QVERIFY, so a difference is reported without printing the bytes
        // of a binary file.
        QVERIFY(fileBytes(again) == fileBytes(output));
        const QJsonObject found = readDocument(output);
        QVERIFY(!found.isEmpty());
        const QStringList paragraphs = strings(found[QStringLiteral("paragraphs")]);

        TestFileError error;
        const std::optional<TestFileContent> test = ReadTestFile(kSample, &error);
        QVERIFY(test);
        QVERIFY(paragraphs.contains(QStringLiteral("Геометрия")));
        // Either form is accepted: the run of spaces kept as it is, or collapsed to a single space
        // on the way through the document.
        QVERIFY(paragraphs.contains(
                    QStringLiteral("Время: 15 мин        Вопросов: %1").arg(test->questionCount)) ||
                paragraphs.contains(
                    QStringLiteral("Время: 15 мин Вопросов: %1").arg(test->questionCount)));
        int pictures = 0;
        for (int n = 1; n <= test->questionCount; ++n) {
            const Question& q = test->table.slot(n);
            // The list's contains matches a whole paragraph, not a part of one. The question's
            // text is put in last, so a %1 inside it is not taken for a place to fill.
            QVERIFY2(paragraphs.contains(QStringLiteral("%1. %2").arg(n).arg(FromAnsi(q.question))),
                     qPrintable(FromAnsi(q.question)));
            // Numbers only the answers with text: slots holding "Три", blank, "Четыре" are
            // expected as "1) Три" and "2) Четыре".
            int printed = 0;
            for (const QByteArray& answer : q.answers)
                if (!answer.trimmed().isEmpty())
                    QVERIFY2(paragraphs.contains(
                                 QStringLiteral("%1) %2").arg(++printed).arg(FromAnsi(answer))),
                             qPrintable(FromAnsi(answer)));
            // Counts questions with a picture, not different files, so a picture used by two
            // questions has to be found twice.
            if (HasPictureName(q.picture)) ++pictures;
        }
        const QJsonArray images = found[QStringLiteral("pictures")].toArray();
        QCOMPARE(images.size(), pictures);
        for (const QJsonValue& size : images) QVERIFY(size.toInt() > 500);  // a whole picture
        // The key: a table of a row a question, after a page break.
        const QJsonArray tables = found[QStringLiteral("tables")].toArray();
        QCOMPARE(tables.size(), 1);
        const QJsonArray key = tables[0].toArray();
        // Row 0 is the header, so row n belongs to question n with no shift.
        QCOMPARE(key.size(), test->questionCount + 1);
        QCOMPARE(strings(key[0]), (QStringList{QStringLiteral("№"), QStringLiteral("Ответ")}));
        // rightAnswer is a slot number, while the sheet numbers only answers with text. The two
        // agree as long as no blank slot comes before a right answer in the sample. value(1) gives
        // an empty string for a row that is too short, which fails the comparison instead of
        // stopping the program.
        for (int n = 1; n <= test->questionCount; ++n)
            QCOMPARE(strings(key[n]).value(1), QString::number(test->table.slot(n).rightAnswer));
        QCOMPARE(found[QStringLiteral("pageBreaks")].toInt(), 1);
        QVERIFY(paragraphs.contains(QStringLiteral("Шкала оценок")));
        // The family of the printed sheets, so that the document looks like them.
        QCOMPARE(strings(found[QStringLiteral("fonts")]),
                 QStringList{QStringLiteral("Liberation Serif")});
    }

    // Variants from new pages, each with its name line; the key alone without the sheets.
    void variantsAndTheKeyAlone() {
        QTemporaryDir dir;
        const QString sheets = dir.filePath(QStringLiteral("sheets.docx"));
        QCOMPARE(runTool({"export", "--format", "docx", "--variants", "3", "--seed", "5", kSample,
                          sheets})
                     .exitCode,
                 0);
        QJsonObject found = readDocument(sheets);
        QStringList paragraphs = strings(found[QStringLiteral("paragraphs")]);
        QCOMPARE(paragraphs.count(QStringLiteral("Фамилия, имя: ______________________________    "
                                                 "Класс: __________")),
                 3);
        for (int k = 1; k <= 3; ++k)
            QVERIFY(paragraphs.contains(QStringLiteral("Вариант %1").arg(k)));
        // Breaks stand between the variants and not before the first: 3 variants, 2 breaks. There
        // is no table because --key was not given.
        QCOMPARE(found[QStringLiteral("pageBreaks")].toInt(), 2);
        QCOMPARE(found[QStringLiteral("tables")].toArray().size(), 0);

        const QString key = dir.filePath(QStringLiteral("key.odt"));
        // No seed is needed here: the header row checked below depends on the number of variants,
        // not on the questions drawn.
        QCOMPARE(
            runTool({"export", "--format", "odt", "--variants", "3", "--key-only", kSample, key})
                .exitCode,
            0);
        found = readDocument(key);
        paragraphs = strings(found[QStringLiteral("paragraphs")]);
        QVERIFY(paragraphs.contains(QStringLiteral("Ключ")));
        // The paragraphs are joined so that the name line is noticed anywhere inside a paragraph,
        // not only as a whole one.
        QVERIFY(!paragraphs.join(u' ').contains(QStringLiteral("Фамилия")));
        const QJsonArray table = found[QStringLiteral("tables")].toArray().at(0).toArray();
        QCOMPARE(strings(table[0]), (QStringList{"№", "1", "2", "3"}));
    }

    void failures_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("a sheet option for moodle")
            << QStringList{"export", "--format", "moodle", "--variants", "2", kSample, "out.xml"}
            << 64 << "--variants — только для --format odt и docx";
        QTest::newRow("key and key only")
            << QStringList{"export", "--format", "odt", "--key", "--key-only", kSample, "out.odt"}
            << 64 << "не сочетаются";
        // The same path as input and output. The other tests read this sample too, so the refusal
        // has to come before the output is opened.
        QTest::newRow("over the input")
            << QStringList{"export", "--format", "docx", kSample, kSample} << 64 << "";
    }

    void failures() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const ToolRun run = runTool(arguments, dir.path());
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    }

    // A picture that cannot be loaded: the teacher is told, the document has the rest.
    void aMissingPictureIsLeftOut() {
        QTemporaryDir dir;
        const QString output = dir.filePath(QStringLiteral("sheet.docx"));
        // The temporary folder stands in for the picture folder and holds no pictures, so none of
        // the sample's can be found.
        const ToolRun run = runTool({"export", "--format", "docx", "--pictures", dir.path(),
                                     "--all-questions", kSample, output});
        // Exit code 1 here does not mean that there is no document: it is written and read back
        // below.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("предупреждение")), qPrintable(run.err));
        const QJsonObject found = readDocument(output);
        QCOMPARE(found[QStringLiteral("pictures")].toArray().size(), 0);
        // An unreadable document would also show 0 pictures, since readDocument then returns an
        // empty object. Finding a numbered answer rules that out.
        QVERIFY(strings(found[QStringLiteral("paragraphs")])
                    .join(u' ')
                    .contains(QStringLiteral("1) ")));
    }
};

QTEST_GUILESS_MAIN(TestCommandDocumentExport)
#include "test_command_document_export.moc"

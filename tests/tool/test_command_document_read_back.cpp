// The documents that vopralis-tool export --format odt|docx writes, read back: the ODT's XML
// parts by xmllint against the OASIS OpenDocument 1.2 schema (shipped inside the jar of
// libjopendocument-java), and both documents by our own import, vopralis-tool import, which
// gives back every question, answer with text, right answer and picture.

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include "core/ansi.h"
#include "document/file_reader.h"
#include "document/file_writer.h"
#include "tool_process.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

const QString kSchemaJar = QStringLiteral("/usr/share/java/jOpenDocument-1.3.jar");
const QString kSchemaEntry =
    QStringLiteral("org/jopendocument/dom/oofficeDTDs/OpenDocument-v1.2-schema.rng");
const QString kSamples = QStringLiteral(VOPRALIS_PROGRAM_DIR "/Answer/");
const QString kSamplePictures = QStringLiteral(VOPRALIS_PROGRAM_DIR "/Picture/");

// Every entry of a zip file by name; nothing when it cannot be read.
QMap<QString, QByteArray> unzipped(const QString& path) {
    QMap<QString, QByteArray> entries;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip)) return {};
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile entry(&zip);
        if (!entry.open(QIODevice::ReadOnly)) return {};
        entries.insert(zip.getCurrentFileName(), entry.readAll());
    }
    return entries;
}

// The full paths of a manifest's entries; "/" (the package itself) only with the type of a text.
QStringList manifestEntries(const QByteArray& manifest) {
    const QString ns = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
    QStringList paths;
    QXmlStreamReader xml(manifest);
    while (xml.readNextStartElement()) {
        if (xml.name() == u"manifest") continue;
        const QString path = xml.attributes().value(ns, QLatin1String("full-path")).toString();
        if (path != u"/" || xml.attributes().value(ns, QLatin1String("media-type")) ==
                                u"application/vnd.oasis.opendocument.text")
            paths << path;
        xml.skipCurrentElement();
    }
    return xml.hasError() ? QStringList{} : paths;
}

Question question(const char* picture, const QString& text, const QStringList& answers, int right) {
    Question q;
    q.picture = picture;
    q.question = *ToAnsi(text);
    for (int i = 0; i < answers.size(); ++i) q.answers[i] = *ToAnsi(answers[i]);
    q.rightAnswer = right;
    return q;
}

// A test as teachers leave it: empty answer slots before and after the right one, two answers
// only, answers that begin with digits or are a sign, and pictures of both kinds.
bool writeFixture(const QString& path, const QString& pictures) {
    TestDocument doc;
    doc.settings = DefaultSettings(DefaultTestTimeForNewTest);
    const QList<Question> questions{
        question("triangle.bmp", QStringLiteral("Сколько сторон у треугольника?"),
                 {QStringLiteral("Три"), {}, QStringLiteral("Четыре"), {}, {}}, 3),
        question("", QStringLiteral("Столица России?"),
                 {QStringLiteral("Тверь"), QStringLiteral("Москва")}, 2),
        question(
            "angle.jpg", QStringLiteral("Какой угол на рисунке?"),
            {{}, QStringLiteral("Острый"), QStringLiteral("Прямой"), {}, QStringLiteral("Тупой")},
            5),
        question("", QStringLiteral("Сколько будет 2 + 2?"),
                 {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                  QStringLiteral("22"), QStringLiteral("-4")},
                 2),
        question(
            "", QStringLiteral("Какой знак в Паскале означает умножение?"),
            {QStringLiteral("+"), QStringLiteral("*"), QStringLiteral("/"), QStringLiteral("-")},
            2),
    };
    for (int i = 0; i < questions.size(); ++i) doc.table.setSlot(i + 1, questions[i]);
    doc.QuestionCount = static_cast<std::uint8_t>(questions.size());
    for (const char* name : {"triangle.bmp", "angle.jpg"})
        if (!QFile::copy(kSamplePictures + QLatin1String(name), pictures + u'/' + name))
            return false;
    QString error;
    return WriteTestFile(doc, path, &error);
}

// The answers of a question that have text, in their order: what the sheet prints.
QList<QByteArray> printedAnswers(const Question& q) {
    QList<QByteArray> out;
    for (const QByteArray& a : q.answers)
        if (!a.trimmed().isEmpty()) out << a;
    return out;
}

int printedPlace(const Question& q) {
    int place = 0;
    for (int i = 0; i < AnswersPerQuestion; ++i) {
        if (q.answers[i].trimmed().isEmpty()) continue;
        ++place;
        if (i + 1 == q.rightAnswer) return place;
    }
    return 0;
}

QImage pixels(const QString& path) { return QImage(path).convertToFormat(QImage::Format_RGB32); }

}  // namespace

class TestCommandDocumentReadBack : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_schemaDir;
    QString m_schema;

private slots:
    void initTestCase() {
        const QMap<QString, QByteArray> jar = unzipped(kSchemaJar);
        QVERIFY2(jar.contains(kSchemaEntry),
                 "the OpenDocument schema comes with libjopendocument-java "
                 "(scripts/install-deps.sh)");
        m_schema = m_schemaDir.filePath(QStringLiteral("OpenDocument-v1.2-schema.rng"));
        QVERIFY(writeBytes(m_schema, jar.value(kSchemaEntry)));
    }

    void theOdtIsValidOpenDocument_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("sheet with pictures and the key")
            << QStringList{"--key", "--all-questions", kSamples + "Геометрия.txt"};
        QTest::newRow("three variants and the key")
            << QStringList{"--variants", "3", "--seed", "7", "--key", kSamples + "Геометрия.txt"};
        QTest::newRow("the key of 30 variants alone")
            << QStringList{"--variants", "30", "--key-only", kSamples + "Природоведение.txt"};
        QTest::newRow("a coded test") << QStringList{"--key", kSamples + "Русский язык.dat"};
        QTest::newRow("empty answers") << QStringList{"--key", "fixture.txt"};
    }

    // Every XML part but the manifest, whose schema no Debian package ships: of the manifest,
    // that it names every part of the package and the document's type.
    void theOdtIsValidOpenDocument() {
        QFETCH(QStringList, arguments);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("pic"));
        QVERIFY(writeFixture(dir.filePath("fixture.txt"), dir.filePath("pic")));
        const bool fixture = arguments.last() == u"fixture.txt";
        const QStringList pictures{"--pictures", fixture ? QStringLiteral("pic") : kSamplePictures};
        const ToolRun run = runTool(QStringList{"export", "--format", "odt"} + pictures +
                                        arguments + QStringList{"sheet.odt"},
                                    dir.path());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const QMap<QString, QByteArray> parts = unzipped(dir.filePath("sheet.odt"));
        QCOMPARE(parts.value("mimetype"), QByteArray("application/vnd.oasis.opendocument.text"));
        QVERIFY(parts.contains("content.xml"));
        QStringList listed = manifestEntries(parts.value("META-INF/manifest.xml"));
        QVERIFY(listed.removeOne("/"));
        QStringList packed = parts.keys();
        packed.removeOne("mimetype");
        packed.removeOne("META-INF/manifest.xml");
        listed.sort();
        QCOMPARE(listed, packed);
        for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
            if (!it.key().endsWith(u".xml") || it.key().startsWith(u"META-INF/")) continue;
            const QString part = dir.filePath(QString(it.key()).replace(u'/', u'_'));
            QVERIFY(writeBytes(part, it.value()));
            QProcess xmllint;
            xmllint.start(QStringLiteral("xmllint"),
                          {QStringLiteral("--noout"), QStringLiteral("--relaxng"), m_schema, part});
            QVERIFY(xmllint.waitForFinished(60000));
            const QString said = QString::fromUtf8(xmllint.readAllStandardError());
            QVERIFY2(xmllint.exitCode() == 0, qPrintable(it.key() + QStringLiteral(": ") + said));
            QVERIFY2(said.contains(QStringLiteral("validates")), qPrintable(said));
        }
    }

    void ourImportReadsItBack_data() {
        QTest::addColumn<QString>("format");
        QTest::newRow("odt") << QStringLiteral("odt");
        QTest::newRow("docx") << QStringLiteral("docx");
    }

    // The sheet and its key, exported and imported: the test as pupils see it, every right
    // answer by the key's table, every picture pixel for pixel. What is no question (the
    // title, the name line, the key's note and header, the scale) is skipped and said so.
    void ourImportReadsItBack() {
        QFETCH(QString, format);
        QTemporaryDir dir;
        QDir folder(dir.path());
        QVERIFY(folder.mkdir("pic") && folder.mkdir("back"));
        QVERIFY(writeFixture(dir.filePath("test.txt"), dir.filePath("pic")));
        const QString sheet = QStringLiteral("sheet.") + format;
        const ToolRun exported = runTool({"export", "--format", format, "--pictures", "pic",
                                          "--key", "--all-questions", "test.txt", sheet},
                                         dir.path());
        QCOMPARE(exported.err, QString());
        QCOMPARE(exported.exitCode, 0);
        const ToolRun imported = runTool(
            {"import", "--format", format, "--pictures", "back", sheet, "back.txt"}, dir.path());
        QCOMPARE(imported.err, QString());
        QCOMPARE(imported.exitCode, 0);
        const QStringList report = imported.outLines();
        QCOMPARE(report.value(0), sheet + QStringLiteral(": Загружено вопросов: 5."));
        for (const QString& line : report.mid(2))
            QVERIFY2(line.startsWith(sheet + QStringLiteral(":   Пропущен")), qPrintable(line));

        TestFileError error;
        const std::optional<TestFileContent> original =
            ReadTestFile(dir.filePath("test.txt"), &error);
        const std::optional<TestFileContent> back = ReadTestFile(dir.filePath("back.txt"), &error);
        QVERIFY2(original && back, qPrintable(error.message));
        QCOMPARE(back->questionCount, original->questionCount);
        for (int n = 1; n <= original->questionCount; ++n) {
            const Question& was = original->table.slot(n);
            const Question& is = back->table.slot(n);
            QCOMPARE(FromAnsi(is.question), FromAnsi(was.question));
            QCOMPARE(printedAnswers(is), printedAnswers(was));
            QCOMPARE(is.rightAnswer, printedPlace(was));
            QCOMPARE(is.picture.isEmpty(), was.picture.isEmpty());
            if (was.picture.isEmpty()) continue;
            const QImage picture = pixels(dir.filePath("back/" + FromAnsi(is.picture)));
            QVERIFY2(!picture.isNull(), is.picture.constData());
            QCOMPARE(picture.size(), pixels(dir.filePath("pic/" + FromAnsi(was.picture))).size());
            QVERIFY(picture == pixels(dir.filePath("pic/" + FromAnsi(was.picture))));
        }
    }
};

QTEST_GUILESS_MAIN(TestCommandDocumentReadBack)
#include "test_command_document_read_back.moc"

/*
 * Exports generated tests to a Moodle XML file in a temporary folder and has xmllint, run as a
 * separate process, judge the result. The schema is checked first; XPath queries and a look at the
 * first bytes then cover rules that the schema leaves open. A second test gives the schema a file
 * it must refuse, so that a schema which accepts everything is noticed.
 */
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "exchange/exchange_files.h"
#include "exchange_documents.h"
#include "pictures/picture_files.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

struct Run {
    // Stays -1 when xmllint does not start or finish in time, so that is not mistaken for the
    // success code 0.
    int exitCode = -1;
    QString output;
};

// xmllint from libxml2-utils, a reader that is not ours.
Run xmllint(const QStringList& arguments) {
    QProcess process;
    // Validation messages come on the error channel; merged, they reach the failure text of the
    // tests.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("xmllint"), arguments);
    if (!process.waitForFinished(20000)) return {};
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

QString schema() { return QStringLiteral(VOPRALIS_TEST_DATA "/exchange/moodle_subset.xsd"); }

}  // namespace

class TestMoodleSchema : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // A failure in initTestCase keeps the other tests from running, so a missing tool gives
        // this one message.
        QVERIFY2(!QStandardPaths::findExecutable("xmllint").isEmpty(),
                 "xmllint (libxml2-utils) is needed: scripts/install-deps.sh installs it");
    }

    void exportedFilesFollowTheSchema_data() {
        QTest::addColumn<int>("seed");
        for (int seed = 1; seed <= 4; ++seed)
            QTest::newRow(qPrintable(QString::number(seed))) << seed;
    }
    void exportedFilesFollowTheSchema() {
        QFETCH(int, seed);
        // One generator with a fixed seed feeds the pictures and then the document, so a row
        // repeats only as long as the order of these calls is kept.
        QRandomGenerator random(seed);
        QTemporaryDir dir;
        const QList<QByteArray> pictures = makePictures(dir.path(), random, 3);
        TestDocument doc = exchangeDocument(random, pictures, MaxQuestions);
        doc.TestName = QStringLiteral("7 класс / <физика> & «химия»");
        ExportRequest request;
        request.picturesFolder = dir.path();
        PictureFiles converter;
        ExchangeReport report;
        const QString path = dir.filePath("export.xml");
        QString error;
        QVERIFY2(ExportTestFile(path, doc, request, converter, report, &error), qPrintable(error));
        // With no questions the counts of 0 below would hold trivially.
        QVERIFY(report.done > 0);

        const Run valid = xmllint({"--noout", "--schema", schema(), path});
        QVERIFY2(valid.exitCode == 0, qPrintable(valid.output));
        // What a schema of XML 1.0 cannot say: one right answer a question, the declaration
        // first, and every picture shown by the text it belongs to.
        const Run wrongCount = xmllint(
            {"--xpath",
             "count(//question[@type='multichoice'][count(answer[@fraction='100']) != 1])", path});
        QCOMPARE(wrongCount.output.trimmed(), QStringLiteral("0"));
        const Run unshown = xmllint({"--xpath",
                                     "count(//questiontext[file][not(contains(text, "
                                     "concat('@@PLUGINFILE@@/', file/@name)))])",
                                     path});
        QCOMPARE(unshown.output.trimmed(), QStringLiteral("0"));
        const Run files = xmllint({"--xpath", "count(//file)", path});
        // Shows that the zero above was counted over a file that does contain pictures.
        QVERIFY(files.output.trimmed().toInt() > 0);
        QVERIFY(readAll(path).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        // The title is the category the questions go into, first.
        const Run category = xmllint({"--xpath", "string(/quiz/question[1]/category/text)", path});
        // The slash in the name is doubled, as a single one separates categories in the path, and
        // the angle brackets become ‹ and ›. The & is plain because XPath gives the decoded text.
        QCOMPARE(category.output.trimmed(),
                 QStringLiteral("$course$/top/7 класс // ‹физика› & «химия»"));
    }

    void schemaRefusesWhatWeNeverWrite() {
        QTemporaryDir dir;
        const QString path = dir.filePath("other.xml");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(readAll(fixturePath("moodle_export.xml")));
        // Closed first so that the bytes are written out when the other process reads them.
        file.close();
        QVERIFY(xmllint({"--noout", "--schema", schema(), path}).exitCode != 0);
    }
};

QTEST_MAIN(TestMoodleSchema)
#include "test_moodle_schema.moc"

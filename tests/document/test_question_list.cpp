/*
 * Checks the export of a document's questions as a numbered list: a title line, then one numbered
 * entry per question, each ended by CR LF. Most cases compare the bytes that listBytes collects in
 * memory, and the others write to a folder or a device that fails. The list only reads the
 * document, so a successful export must leave the table, the current question and Modified alone.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "document/question_list.h"
#include "document_test_support.h"

using namespace vopralis;
using namespace vopralis::testing;

// Every question also gets an answer and a picture, so the expected bytes prove that the list
// leaves both out.
static TestDocument documentOf(const QList<QByteArray>& texts) {
    TestDocument doc;
    for (int i = 0; i < texts.size(); ++i)
        doc.table.setSlot(i + 1, makeQuestion(texts[i], {"a"}, 1, "pic.bmp"));
    doc.QuestionCount = static_cast<std::uint8_t>(texts.size());
    return doc;
}

static QByteArray listBytes(const TestDocument& doc, const QByteArray& title) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    // QVERIFY can't be used here, since it returns without a value on failure, so an error ends
    // the whole test program.
    if (!WriteQuestionListStream(buffer, doc, title, &error)) qFatal("%s", qPrintable(error));
    return buffer.data();
}

class TestQuestionList : public QObject {
    Q_OBJECT
private slots:
    void writesList_data() {
        QTest::addColumn<QList<QByteArray>>("texts");
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("no questions: the title alone")
            << QList<QByteArray>{} << QByteArray("T") << QByteArray("T\r\n");
        // An empty title still takes its line, so the first question is on the second line in
        // every list.
        QTest::newRow("empty title")
            << QList<QByteArray>{"A"} << QByteArray() << QByteArray("\r\n1. A\r\n");
        QTest::newRow("two questions") << QList<QByteArray>{"A", "B"} << QByteArray("T")
                                       << QByteArray("T\r\n1. A\r\n2. B\r\n");
        // Unlike in a test file, CR LF, NUL and Ctrl-Z inside a text are kept, so a question may
        // cover several lines. The length is needed because of the NUL: 6 bytes of title line, 8
        // for the first entry and 9 for the second make 23.
        QTest::newRow("texts byte for byte")
            << QList<QByteArray>{QByteArray("\xc0\0\x1a", 3), "x\r\ny"}
            << QByteArray("\xd2\xe5\xf1\xf2")
            << QByteArray("\xd2\xe5\xf1\xf2\r\n1. \xc0\0\x1a\r\n2. x\r\ny\r\n", 23);
    }
    void writesList() {
        QFETCH(QList<QByteArray>, texts);
        QFETCH(QByteArray, title);
        QFETCH(QByteArray, bytes);
        QCOMPARE(listBytes(documentOf(texts), title), bytes);
    }

    void numbersWithoutLeadingZeros() {
        QList<QByteArray> texts;
        for (int i = 1; i <= 12; ++i) texts.append("q");
        const QList<QByteArray> lines = listBytes(documentOf(texts), "T").split('\n');
        // The title, twelve entries and the empty piece after the last LF. With the title at 0,
        // lines[n] is question n.
        QCOMPARE(lines.size(), 14);
        QCOMPARE(lines[1], QByteArray("1. q\r"));
        QCOMPARE(lines[10], QByteArray("10. q\r"));
        QCOMPARE(lines[12], QByteArray("12. q\r"));
    }

    // Always plain, whatever the name ends with; the document is left as it was.
    void fileIsPlainAndDocumentUnchanged_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("dat") << QStringLiteral("list.dat");
        QTest::newRow("txt") << QStringLiteral("list.txt");
        QTest::newRow("no extension") << QStringLiteral("list");
    }
    void fileIsPlainAndDocumentUnchanged() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        TestDocument doc = documentOf({"A", "B"});
        doc.Modified = true;
        doc.CurrentQuestion = 2;
        const QuestionTable tableBefore = doc.table;
        QString error;
        QVERIFY2(WriteQuestionList(doc, dir.filePath(name), "T", &error), qPrintable(error));
        // Writing the list doesn't save the test, so Modified must stay true, whereas a save of
        // the test itself clears it.
        QVERIFY(doc.Modified);
        QCOMPARE(doc.CurrentQuestion, 2);
        QVERIFY(doc.table == tableBefore);
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("T\r\n1. A\r\n2. B\r\n"));
    }

    void failuresAreReported() {
        const TestDocument doc = documentOf({"A", "B"});
        const QByteArray full = listBytes(doc, "T");
        // The full list has 15 bytes, so capacities 0 to 14 are tried, and even a missing last LF
        // must be reported.
        for (qint64 capacity = 0; capacity < full.size(); ++capacity) {
            FailingDevice device(capacity);
            QString error;
            QVERIFY(!WriteQuestionListStream(device, doc, "T", &error));
            QCOMPARE(error, QStringLiteral("Ошибка записи: Нет места на устройстве"));
        }
        QTemporaryDir dir;
        // The folder doesn't exist, so here the failure comes from the file and the message must
        // name its path.
        const QString path = dir.filePath(QStringLiteral("missing/list.txt"));
        QString error;
        QVERIFY(!WriteQuestionList(doc, path, "T", &error));
        QVERIFY2(error.startsWith(QStringLiteral("Не удалось сохранить файл «%1»: ")
                                      .arg(QDir::toNativeSeparators(path))),
                 qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestQuestionList)
#include "test_question_list.moc"

// Hostile containers and pictures, each refused with a clear message before anything is
// inflated or decoded, and nothing written.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "document_files.h"
#include "document_import/document_import.h"
#include "document_import/zip_container.h"
#include "exchange/stand_in_pictures.h"

using namespace vopralis;
using namespace vopralis::testing;

Q_DECLARE_METATYPE(vopralis::DocumentFormat)

namespace {

QByteArray documentXml(const QByteArray& body) {
    return "<?xml version=\"1.0\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/"
           "wordprocessingml/2006/main\"><w:body>" +
           body + "</w:body></w:document>";
}

QByteArray plainDocument() { return documentXml("<w:p><w:r><w:t>1. Вопрос?</w:t></w:r></w:p>"); }

const QByteArray kLaughs =
    "<?xml version=\"1.0\"?>\n<!DOCTYPE w:document [\n<!ENTITY a \"aaaaaaaaaa\">\n"
    "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n<!ENTITY c "
    "\"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
    "]>\n<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:body><w:p><w:r><w:t>&c;</w:t></w:r></w:p></w:body></w:document>";

}  // namespace

class TestHostileDocuments : public QObject {
    Q_OBJECT
private slots:
    void refusesTheContainer_data() {
        QTest::addColumn<DocumentFormat>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const auto D = DocumentFormat::Docx;
        QTest::newRow("zip bomb")
            << D
            << BuildZip({{"word/document.xml", plainDocument()},
                         {"word/media/image1.png", QByteArray(20 << 20, '\0')}})
            << "файл «word/media/image1.png» в архиве документа сжат в 1028 раз: так сжимают "
               "только поддельные архивы, документ не читается";
        QTest::newRow("../ in an entry name")
            << D << BuildZip({{"word/document.xml", plainDocument()}, {"../../evil.sh", "x"}})
            << "в архиве документа есть файл с именем вне архива («../../evil.sh»): такой "
               "документ не читается";
        QTest::newRow("an absolute entry name")
            << D << BuildZip({{"/tmp/evil.sh", "x"}, {"word/document.xml", plainDocument()}})
            << "в архиве документа есть файл с именем вне архива («/tmp/evil.sh»): такой "
               "документ не читается";
        QTest::newRow("entity expansion in DOCX")
            << D << BuildZip({{"word/document.xml", kLaughs}})
            << "в файле «word/document.xml» документа есть объявления DTD или сущностей: такой "
               "документ не читается";
        QTest::newRow("entity expansion in ODT")
            << DocumentFormat::Odt
            << BuildZip({{"mimetype", "application/vnd.oasis.opendocument.text"},
                         {"content.xml", kLaughs}})
            << "в файле «content.xml» документа есть объявления DTD или сущностей: такой "
               "документ не читается";
        QByteArray crowded = "<w:document xmlns:w=\"x\"><w:body><w:p";
        for (int i = 0; i < 5000; ++i) crowded += " a" + QByteArray::number(i) + "=\"\"";
        crowded += "/></w:body></w:document>";
        QTest::newRow("an element of thousands of attributes")
            << D << BuildZip({{"word/document.xml", crowded}})
            << "в файле «word/document.xml» документа у элемента больше 1000 атрибутов (строка "
               "1): такой документ не читается";
        QTest::newRow("no zip") << D << QByteArray("1. Вопрос?")
                                << "это не документ: файл не является архивом ZIP";
        QTest::newRow("no document inside") << D << BuildZip({{"readme.txt", "x"}})
                                            << "это не документ Word: в нём нет word/document.xml";
        QTest::newRow("broken XML") << D << BuildZip({{"word/document.xml", "<document><body>"}})
                                    << "файл «word/document.xml» документа повреждён (строка 1): "
                                       "Premature end of document.";
    }
    void refusesTheContainer() {
        QFETCH(DocumentFormat, format);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QString error;
        QVERIFY(!RecognizeDocument(bytes, format, &error));
        QCOMPARE(error, message);
    }

    // The limits of the directory, with small limits to keep the test quick.
    void refusesByTheDirectory_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<qint64>("totalBytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("too many entries") << 3 << qint64(1 << 20)
                                          << "в архиве документа слишком много файлов (4, а "
                                             "читается не больше 3)";
        QTest::newRow("too many bytes in all")
            << 100 << qint64(1000)
            << "архив документа распаковывается больше чем в 1 МБ: такой документ не читается";
    }
    void refusesByTheDirectory() {
        QFETCH(int, entries);
        QFETCH(qint64, totalBytes);
        QFETCH(QString, message);
        ZipEntries files;
        for (int i = 0; i < 4; ++i)
            files.append({QStringLiteral("f%1").arg(i), QByteArray(400, 'x')});
        ContainerLimits limits;
        limits.entries = entries;
        limits.totalBytes = totalBytes;
        ZipContainer zip;
        QString error;
        QVERIFY(!zip.open(BuildZip(files), &error, limits));
        QCOMPARE(error, message);
    }

    // An entry is never inflated beyond its limit, whatever its directory says.
    void refusesAnEntryOverItsLimit() {
        ZipContainer zip;
        QVERIFY(
            zip.open(BuildZip({{"word/document.xml", QByteArray(3 << 20, 'x')}}, true), nullptr));
        QString error;
        QVERIFY(!zip.read("word/document.xml", 2 << 20, &error));
        QCOMPARE(error, QStringLiteral("файл «word/document.xml» в архиве документа больше 2 МБ: "
                                       "такой документ не читается"));
    }

    void refusesAFileOver64Megabytes() {
        QTemporaryDir dir;
        QFile file(dir.filePath("huge.docx"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("PK\x03\x04") == 4);
        QVERIFY(file.resize(64LL * 1024 * 1024 + 1));
        file.close();
        QString error;
        QVERIFY(!RecognizeDocumentFile(file.fileName(), std::nullopt, &error));
        QVERIFY2(error.startsWith(QStringLiteral("файл слишком велик")), qPrintable(error));
    }

    // A picture of 40 megapixels is refused by its header: nothing decodes it, nothing is
    // written, and the question keeps its text with the reason in the report.
    void refusesAPictureOf40Megapixels() {
        const QByteArray bytes =
            BuildDocx(DocxParagraph(DocxRun("1. Что это?") + DocxPicture("rIdbig.png")) +
                          DocxParagraph(DocxRun("а) Круг*")) + DocxParagraph(DocxRun("б) Овал")),
                      {{"big.png", PngHeaderOnly(8000, 5000)}});
        const std::optional<RecognizedDocument> document =
            RecognizeDocument(bytes, DocumentFormat::Docx, nullptr);
        QVERIFY(document);
        QTemporaryDir pictures;
        StandInPictures converter;
        ImportOptions options;
        options.picturesFolder = pictures.path();
        const ImportOutcome outcome =
            ConvertRecognized(*document, std::nullopt, converter, options);
        QCOMPARE(outcome.questions.size(), 1);
        QVERIFY(outcome.questions[0].picture.isEmpty());
        QCOMPARE(QDir(pictures.path()).entryList(QDir::Files), QStringList());
        QVERIFY(outcome.report.notes.contains(
            ReportEntry{1, QStringLiteral("рисунок «big.png» не загружен: в нём 8000 × 5000 "
                                          "точек, а загружаются рисунки не больше 30 млн точек")}));
    }
};

QTEST_GUILESS_MAIN(TestHostileDocuments)
#include "test_hostile_documents.moc"

// Files written by real word processors: DOCX and ODT that LibreOffice wrote from our own
// texts (tests/data/documents/make-libreoffice-fixtures.sh), and DOCX shaped as Word writes
// it (make-word-shaped.py): numbering definitions, words split into runs, a bold run in an
// automatic item, an inline picture, a table key. And a teacher's document told by content
// from the exchange's files.

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include "document_files.h"
#include "document_import/document_guess.h"
#include "document_summary.h"

using namespace vopralis;
using namespace vopralis::testing;

// Test columns hold their values as metatypes. The macro has to stand outside any namespace, which
// is why the types are named in full.
Q_DECLARE_METATYPE(vopralis::DocumentFormat)
Q_DECLARE_METATYPE(std::optional<vopralis::DocumentFormat>)

namespace {

// VOPRALIS_TEST_DATA has to be a string literal from the build, since it is joined to the next
// literal at compile time.
QString documentFile(const QString& name) {
    return QStringLiteral(VOPRALIS_TEST_DATA "/documents/") + name;
}

// A file that cannot be opened gives the same empty array as an empty file, so callers that need a
// fixture have to check for it.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// In the form Summary gives: " / " between questions, "|" before an answer, "*" on the right one.
// The DOCX and ODT rows share this text, so both formats must read alike.
const char* kTyped =
    "Столица России?|Казань|*Москва|Самара / Самая длинная река Европы?|Дон|*Волга|Днепр / "
    "Сколько океанов на Земле?|3|*5 / Самая высокая гора мира?|Эльбрус|Монблан|*Эверест / "
    "Какое море самое солёное?|*Красное|Чёрное";
// The title and the instruction are reported in document order, joined with "; " as Notes does.
const char* kTypedNotes =
    "Пропущен текст: «Контрольная работа по географии»; Пропущен текст: «Выберите один "
    "правильный ответ.»";
// The picture mark comes after the last answer because Summary adds it there, wherever the picture
// stands in the document.
const char* kLists =
    "Сколько будет 2 + 2?|3|*4|5 / Какая фигура на рисунке?|Круг|*Прямоугольник [рисунок]";

}  // namespace

class TestDocumentFiles : public QObject {
    Q_OBJECT
private slots:
    // The expected texts are plain C strings; QTest stores such a value as a QString read from
    // UTF-8, so these columns must be declared QString.
    void readsWhatWordProcessorsWrote_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("questions");
        QTest::addColumn<QString>("notes");
        QTest::newRow("LibreOffice DOCX, typed labels") << "typed.docx" << kTyped << kTypedNotes;
        QTest::newRow("LibreOffice ODT, typed labels") << "typed.odt" << kTyped << kTypedNotes;
        QTest::newRow("LibreOffice DOCX, lists")
            << "lists.docx" << kLists << "Пропущен текст: «Тест по математике»";
        QTest::newRow("LibreOffice ODT, lists")
            << "lists.odt" << kLists << "Пропущен текст: «Тест по математике»";
        // The table's heading row names no question, so it is reported in a note with its cells
        // joined by " | ", while the rest of the key still marks answers.
        QTest::newRow("Word's shapes")
            << "word-shaped.docx"
            << "Который орган клетки даёт ей энергию?|Ядро|*Митохондрия|Клеточная стенка / "
               "Какой орган показан на рисунке?|*Сердце|Печень [рисунок] / "
               "Сколько камер в сердце человека?|Три|*Четыре"
            << "Пропущен текст: «Тест по биологии»; Пропущена строка таблицы: «№ | Ответ»";
    }
    void readsWhatWordProcessorsWrote() {
        QFETCH(QString, file);
        QFETCH(QString, questions);
        QFETCH(QString, notes);
        QString error;
        // No format is passed, so the call has to settle between DOCX and ODT itself.
        const std::optional<RecognizedDocument> document =
            RecognizeDocumentFile(documentFile(file), std::nullopt, &error);
        // The macro leaves the function on failure, so the optional is not dereferenced below when
        // recognition fails; the reader's own message is printed.
        QVERIFY2(document, qPrintable(error));
        // The names word processors give their pictures are theirs.
        static const QRegularExpression picture(QStringLiteral(R"(\[[^\]]+\])"));
        // Everything between the brackets is replaced, so a row says that a question has a
        // picture, not what its name or note is.
        QCOMPARE(Summary(*document).replace(picture, QStringLiteral("[рисунок]")), questions);
        QCOMPARE(Notes(*document), notes);
    }

    // The example the help gives teachers to copy reads as the help says.
    void helpExampleReadsAsItSays() {
        // The help source is read as it stands in the source tree's configured path, so editing
        // the example there can change the result of this test.
        const QString help = QString::fromUtf8(bytesOf(QStringLiteral(VOPRALIS_HELP_SOURCE)));
        const qsizetype section = help.indexOf(QStringLiteral("<a name=\"documents\">"));
        QVERIFY(section > 0);
        // The search begins at the documents section, so an earlier <pre> block is not taken by
        // mistake. The 6 is the length of "<pre>\n", which makes the example start at its first
        // line.
        const qsizetype start = help.indexOf(QStringLiteral("<pre>\n"), section) + 6;
        const QString example =
            help.mid(start, help.indexOf(QStringLiteral("</pre>"), start) - start);
        // The slice is passed on without decoding HTML, so an entity such as &lt; written in the
        // example would reach the recogniser as those four characters.
        const std::optional<RecognizedDocument> document =
            RecognizeDocument(example.toUtf8(), DocumentFormat::Text, nullptr);
        QVERIFY(document);
        QCOMPARE(Summary(*document),
                 QStringLiteral("Столица России?|Казань|*Москва|Самара / Самая длинная река "
                                "Европы?|Дон|*Волга|Днепр / Сколько океанов на Земле?|3|*5"));
        QCOMPARE(Notes(*document),
                 QStringLiteral("Пропущен текст: «Контрольная работа по географии»"));
    }

    // An empty optional means that no document format is recognised from the bytes.
    void toldByContent_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<std::optional<DocumentFormat>>("format");
        QTest::newRow("DOCX") << bytesOf(documentFile("typed.docx"))
                              << std::optional(DocumentFormat::Docx);
        QTest::newRow("ODT") << bytesOf(documentFile("typed.odt"))
                             << std::optional(DocumentFormat::Odt);
        QTest::newRow("Word's DOCX")
            << bytesOf(documentFile("word-shaped.docx")) << std::optional(DocumentFormat::Docx);
        // Being a zip with a mimetype entry is not enough: the entry here names a spreadsheet, not
        // a text document.
        QTest::newRow("another zip")
            << BuildZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}})
            << std::optional<DocumentFormat>();
        // This is a readable teacher's test, yet the guess stays empty; telling plain text from
        // the exchange's formats is checked through IsTeachersDocument below.
        QTest::newRow("plain text")
            << QByteArray("1. Вопрос?\nа) да\nб) нет") << std::optional<DocumentFormat>();
        QTest::newRow("Moodle XML")
            << QByteArray("<?xml version=\"1.0\"?><quiz/>") << std::optional<DocumentFormat>();
    }
    void toldByContent() {
        QFETCH(QByteArray, bytes);
        QFETCH(std::optional<DocumentFormat>, format);
        // A fixture that could not be read arrives empty; stopping here shows that cause instead
        // of a mismatch of formats.
        QVERIFY(!bytes.isEmpty());
        QCOMPARE(GuessDocumentFormat(bytes), format);
    }

    // Without a format named, a teacher's document against the exchange's formats and tests.
    void teachersDocumentToldFromExchangeFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("document");
        QTest::newRow("numbered text") << bytesOf(documentFile("typed.txt")) << true;
        // Aiken's reader takes Cyrillic labels and "Ответ:": what it reads stays Aiken.
        QTest::newRow("numbered text Aiken reads")
            << QByteArray("1. Столица России?\nа) Казань\nб) Москва\nОтвет: б\n") << false;
        // A brace and a key line in a teacher's text, where GIFT and Aiken read nothing.
        QTest::newRow("numbered text with a brace and a key line")
            << QByteArray(
                   "1. Сколько будет {2 + 2}?\nа) 3\nб) 4*\nв) 5\n"
                   "Ответ дан в конце.\nОтвет:\n")
            << true;
        QTest::newRow("DOCX") << bytesOf(documentFile("word-shaped.docx")) << true;
        // Expected to count as a document although it holds only a.txt: this question is wider
        // than that of GuessDocumentFormat, which finds no format in the other zip above.
        QTest::newRow("another zip") << BuildZip({{"a.txt", "a"}}) << true;
        // RTF opens with a brace, as a GIFT answer block does, and still has to go to the document
        // side.
        QTest::newRow("RTF") << QByteArray("{\\rtf1 x}") << true;
        QTest::newRow("GIFT") << QByteArray("::Q1:: Столица России? {=Москва ~Казань}\n") << false;
        // Lettered answers alone do not make it a teacher's document: the question has no number
        // and the ANSWER line is Aiken's.
        QTest::newRow("Aiken") << QByteArray("Столица России?\nA. Казань\nB. Москва\nANSWER: B\n")
                               << false;
        QTest::newRow("Moodle XML") << QByteArray("<?xml version=\"1.0\"?><quiz/>") << false;
        // Text that neither side can read as questions is not claimed as a document.
        QTest::newRow("neither") << QByteArray("Просто заметки.\n") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void teachersDocumentToldFromExchangeFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, document);
        // Only the bytes are passed, so a file's name or extension cannot sway the answer.
        QCOMPARE(IsTeachersDocument(bytes), document);
    }
};

QTEST_GUILESS_MAIN(TestDocumentFiles)
#include "test_document_files.moc"

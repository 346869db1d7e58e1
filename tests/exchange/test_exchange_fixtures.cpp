/*
 * Imports sample files and short sources written in the code, and compares the questions, the
 * places left out and the messages with what is expected. One table, expectations(), drives two
 * tests: one imports each file in its stated format, the other guesses that format from the
 * content. Tests of the full import go through ImportQuestionsFile with a picture converter and
 * look at finished questions and the report. Tests of the reading alone call ReadExchangeBytes and
 * look at texts, answers and notes before they become questions of a test.
 */
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "exchange_test_support.h"
#include "pictures/picture_files.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

// `questions` lists those taken, in order, while `leftOut` counts places among all questions of
// the file: two taken and {3, 4, 5} left out make a file of five.
struct Expected {
    ExchangeFormat format;
    QList<Question> questions;
    QList<int> leftOut;  // places in the file
};

// What must come out of each file of tests/data/exchange, written in the shapes learning
// systems and word processors write.
const QMap<QString, Expected>& expectations() {
    // Built at the first call and kept, so the reference returned stays valid. A right answer of 0
    // means that none is marked: such a question, like the second of moodle_windows.xml, is still
    // imported, not left out.
    static const QMap<QString, Expected> table = {
        {"moodle_export.xml",
         {ExchangeFormat::Moodle,
          {testQuestion("Какой город — столица России?", {"Санкт-Петербург", "Москва", "Казань"},
                        2),
           testQuestion("Какого цвета левая верхняя клетка?", {"красный", "«зелёный» & синий"}, 1,
                        "picture.bmp")},
          {3, 4, 5}}},
        {"moodle_windows.xml",
         {ExchangeFormat::Moodle,
          {testQuestion(QStringLiteral("Что больше: 2\u00A0<\u00A03 или ё? Вторая строка"),
                        {"первое", "второе"}, 1),
           testQuestion("Текст <как есть> & без HTML", {"a < b", "a > b"}, 0),
           testQuestion("Рисунок рядом с текстом", {"нет", "да"}, 2, "pic.bmp")},
          {}}},
        {"gift_windows.txt",
         {ExchangeFormat::Gift,
          {testQuestion("Какой город — столица России?", {"Санкт-Петербург", "Москва", "Казань"},
                        2),
           testQuestion("Символы ~ = # { } \\ в тексте\r\nи вторая строка", {"4", "3", "5"}, 1),
           testQuestion("Москва _____ России.", {"Киев", "столица", "город"}, 2)},
          {4, 5, 6, 7}}},
        {"aiken_moodle.txt",
         {ExchangeFormat::Aiken,
          {testQuestion("Какой город — столица России?", {"Санкт-Петербург", "Москва", "Казань"},
                        2),
           testQuestion("Сколько будет 2+2?", {"3", "4"}, 2)},
          {}}},
        {"aiken_word.txt",
         {ExchangeFormat::Aiken,
          {testQuestion("1) Сколько будет 2+2?", {"3", "4", "5"}, 2),
           testQuestion("2. Кто написал «Евгения Онегина»?", {"Пушкин", "Лермонтов"}, 1),
           testQuestion("Вопрос с латинской буквой в ключе", {"да", "нет"}, 2),
           testQuestion("Малые буквы, как нумерует текстовый редактор",
                        {"первый", "второй", "третий"}, 3),
           testQuestion("Ключ буквой при номерах", {"один", "два"}, 2)},
          {6, 7}}},
    };
    return table;
}

}  // namespace

class TestExchangeFixtures : public QObject {
    Q_OBJECT
private slots:
    void fixtureGivesItsQuestions_data() {
        QTest::addColumn<QString>("file");
        // A row carries the file name alone and the tests look up the rest, so a new entry in the
        // table is picked up by both tests that use these rows.
        for (const QString& file : expectations().keys()) QTest::newRow(qPrintable(file)) << file;
    }
    void fixtureGivesItsQuestions() {
        QFETCH(QString, file);
        // On a const map, operator[] returns a copy, which this reference keeps alive. A name not
        // in the table would give a default Expected, not a new entry.
        const Expected& expected = expectations()[file];
        QTemporaryDir pictures;
        PictureFiles converter;
        ImportOptions options;
        options.picturesFolder = pictures.path();
        QString error;
        const std::optional<ImportOutcome> outcome =
            ImportQuestionsFile(fixturePath(file), expected.format, converter, options, &error);
        QVERIFY2(outcome, qPrintable(error));
        // An outcome can be returned and still be blocked, so having a value is not enough.
        QVERIFY(!outcome->blocked);
        // Compared before the loop: QCOMPARE leaves the test when the sizes differ, so the index
        // below stays within both lists.
        QCOMPARE(outcome->questions.size(), expected.questions.size());
        for (int i = 0; i < expected.questions.size(); ++i)
            QCOMPARE(describe(outcome->questions[i]), describe(expected.questions[i]));
        QCOMPARE(questionNumbers(outcome->report.leftOut), expected.leftOut);
        QCOMPARE(outcome->report.done, expected.questions.size());
    }

    void formatIsGuessedFromContent_data() { fixtureGivesItsQuestions_data(); }
    void formatIsGuessedFromContent() {
        QFETCH(QString, file);
        QCOMPARE(GuessExchangeFormat(readAll(fixturePath(file))), expectations()[file].format);
    }

    // The file embeds a picture that must end up as a BMP in the pictures folder with the pixels
    // of square.png. It must also be the one path in picturesWritten, which names what the import
    // added to the folder.
    void embeddedPictureKeepsItsPixels() {
        QTemporaryDir pictures;
        PictureFiles converter;
        ImportOptions options;
        options.picturesFolder = pictures.path();
        const std::optional<ImportOutcome> outcome = ImportQuestionsFile(
            fixturePath("moodle_export.xml"), ExchangeFormat::Moodle, converter, options, nullptr);
        QVERIFY(outcome);
        QCOMPARE(outcome->picturesWritten, QStringList{pictures.filePath("picture.bmp")});
        const QImage stored(pictures.filePath("picture.bmp"), "bmp");
        const QImage original(fixturePath("square.png"), "png");
        // QImage's comparison looks at the pixel format too, and the BMP and PNG readers may
        // choose different ones, so both are brought to RGB32 first.
        QCOMPARE(stored.convertToFormat(QImage::Format_RGB32),
                 original.convertToFormat(QImage::Format_RGB32));
    }

    // The table checks which places are left out; this checks the wording the user sees. If the
    // first reason is missing, the whole report is printed to show what came instead.
    void reasonsNameWhatWasLeftOut() {
        PictureFiles converter;
        const std::optional<ImportOutcome> outcome = ImportQuestionsFile(
            fixturePath("gift_windows.txt"), ExchangeFormat::Gift, converter, {}, nullptr);
        QVERIFY(outcome);
        const QStringList lines = outcome->report.lines(false);
        QVERIFY2(lines.contains(QStringLiteral("  Вопрос 4: вопрос типа «верно/неверно», а не с "
                                               "выбором ответа")),
                 qPrintable(lines.join(u'\n')));
        QVERIFY(lines.contains(QStringLiteral("  Вопрос 6: больше пяти ответов (6)")));
        QVERIFY(lines.contains(QStringLiteral("  Вопрос 7: несколько правильных ответов (2)")));
    }

    // Moodle needs a space after an answer's label: "A)первый" begins a new question there.
    void aikenLabelWithoutASpaceIsReadAsMoodleReadsIt() {
        const std::optional<QList<ReadQuestion>> read =
            ReadExchangeBytes(QByteArray("Столица?\nA)Москва\nB) Казань\nC) Тверь\nANSWER: A\n"),
                              ExchangeFormat::Aiken, nullptr);
        QVERIFY(read);
        // The first question ends without answers when "A)Москва" turns up, and that line becomes
        // the text of the second. Its key A then means the first answer kept, Казань, although the
        // file labels that one B.
        QCOMPARE(read->size(), 2);
        QCOMPARE(read->at(0).text, QStringLiteral("Столица?"));
        QCOMPARE(read->at(0).unsupported,
                 QStringLiteral("строка «A)Москва» — не ответ: Moodle ждёт пробел после «A)» и "
                                "начинает с неё новый вопрос"));
        QCOMPARE(read->at(1).text, QStringLiteral("A)Москва"));
        QCOMPARE(read->at(1).answers, (QList<QString>{"Казань", "Тверь"}));
        QCOMPARE(read->at(1).correct, (QList<bool>{true, false}));
    }

    // Pictures and feedback inside answers, and files that are no pictures, are named.
    void whatAnswersCarryIsNamed() {
        // Three things a test cannot take in: a sound file beside the question, a picture inside
        // an answer, and feedback to an answer. They cost the question nothing but a note; the
        // three parts of the note come in a fixed order, joined by semicolons.
        const QByteArray xml =
            "<quiz><question type=\"multichoice\"><questiontext format=\"html\"><text>"
            "<![CDATA[<p>Флаг?</p>]]></text><file name=\"song.mp3\" path=\"/\" "
            "encoding=\"base64\">AAAA</file></questiontext>"
            "<answer fraction=\"100\" format=\"html\"><text><![CDATA[<img "
            "src=\"@@PLUGINFILE@@/fr.png\">Франция]]></text><feedback><text>Верно</text>"
            "</feedback></answer>"
            "<answer fraction=\"0\"><text>Италия</text></answer></question></quiz>";
        const std::optional<QList<ReadQuestion>> read =
            ReadExchangeBytes(xml, ExchangeFormat::Moodle, nullptr);
        QVERIFY(read);
        QCOMPARE(read->size(), 1);
        QVERIFY(read->at(0).pictureData.isEmpty());
        QCOMPARE(read->at(0).pictureNote,
                 QStringLiteral("отзывы к ответам не загружены; рисунки в ответах не загружены; "
                                "файл «song.mp3» не рисунок, не загружен"));
    }

    // GIFT as Moodle reads it: HTML without a mark, answers with marks of their own.
    void giftTextsAreReadAsMoodleReadsThem_data() {
        QTest::addColumn<QByteArray>("gift");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QString>>("answers");
        // The entity becomes &, and both <br> and GIFT's own \n, a backslash and a letter here,
        // become a CR LF line break.
        QTest::newRow("unmarked is HTML, line breaks kept")
            << QByteArray("x &amp; y<br>z\\nw{=a ~b}") << "x & y\r\nz\r\nw"
            << QList<QString>{"a", "b"};
        // A mark holds for its own answer alone: [plain] keeps the tags as text, [html] drops
        // them, and none of the marks stays in the answer.
        QTest::newRow("answers' own marks")
            << QByteArray("q{=[plain]<b>blue</b> ~[html]<b>red</b> ~[markdown]green}") << "q"
            << QList<QString>{"<b>blue</b>", "red", "green"};
        // After = the text starts at once, so %50% belongs to it. After ~ the first pair, %0%, is
        // read as the weight and taken off, and the %25% behind it is text again.
        QTest::newRow("a weight after = is text")
            << QByteArray("q{=%50% скидка ~%0%%25% наценка}") << "q"
            << QList<QString>{"%50% скидка", "%25% наценка"};
    }
    void giftTextsAreReadAsMoodleReadsThem() {
        QFETCH(QByteArray, gift);
        QFETCH(QString, text);
        QFETCH(QList<QString>, answers);
        const std::optional<QList<ReadQuestion>> read =
            ReadExchangeBytes(gift, ExchangeFormat::Gift, nullptr);
        QVERIFY(read);
        QCOMPARE(read->value(0).text, text);
        QCOMPARE(read->value(0).answers, answers);
        QCOMPARE(read->value(0).correct.value(0), true);
    }

    // An empty answer is dropped and the others move up, so six elements give five answers and the
    // question still fits a test.
    void sixAnswersOfWhichOneIsEmptyAreFive() {
        QByteArray xml =
            "<quiz><question type=\"multichoice\"><questiontext><text>q</text>"
            "</questiontext>";
        for (const char* a : {"1", "2", "", "3", "4", "5"})
            xml += QByteArray("<answer fraction=\"0\"><text>") + a + "</text></answer>";
        xml += "</question></quiz>";
        const std::optional<QList<ReadQuestion>> read =
            ReadExchangeBytes(xml, ExchangeFormat::Moodle, nullptr);
        QVERIFY(read);
        QCOMPARE(read->at(0).answers, (QList<QString>{"1", "2", "3", "4", "5"}));
    }

    // 200000 levels are below the limit of 262144, so the file is read. The unknown elements are
    // closed properly and passed over, and both the text before them and the answers after them
    // must survive.
    void deepNestingIsSkipped() {
        QByteArray xml = "<quiz><question type=\"multichoice\"><questiontext><text>q</text>";
        for (int i = 0; i < 200000; ++i) xml += "<a>";
        for (int i = 0; i < 200000; ++i) xml += "</a>";
        xml +=
            "</questiontext><answer fraction=\"100\"><text>1</text></answer>"
            "<answer fraction=\"0\"><text>2</text></answer></question></quiz>";
        const std::optional<QList<ReadQuestion>> read =
            ReadExchangeBytes(xml, ExchangeFormat::Moodle, nullptr);
        QVERIFY(read);
        QCOMPARE(read->value(0).text, QStringLiteral("q"));
        QCOMPARE(read->value(0).answers, (QList<QString>{"1", "2"}));
    }

    void unreadableFilesFailWithTheReason_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // The markup breaks off at its end: <quiz> is 6 characters and the question tag 29, which
        // gives position 35.
        QTest::newRow("not xml")
            << QByteArray("<quiz><question type=\"multichoice\">")
            << QStringLiteral("это не файл Moodle XML: ошибка разметки XML (строка 1, позиция 35)");
        QTest::newRow("other root")
            << QByteArray("<?xml version=\"1.0\"?><html/>") << QStringLiteral("нет элемента quiz");
        // Well-formed, but costing Qt's reader seconds: refused before it reads a byte.
        QByteArray crowded = "<?xml version=\"1.0\"?>\n<quiz>\n<question type=\"multichoice\"";
        for (int i = 0; i < 100000; ++i) crowded += " a" + QByteArray::number(i) + "=\"\"";
        QTest::newRow("element of 100,000 attributes")
            << crowded + "/>\n</quiz>"
            << QStringLiteral("это не файл Moodle XML: у элемента больше 64 атрибутов (строка 3)");
    }
    void unreadableFilesFailWithTheReason() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath("broken.xml");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        PictureFiles converter;
        QString error;
        QVERIFY(!ImportQuestionsFile(path, ExchangeFormat::Moodle, converter, {}, &error));
        // The reason is looked for inside the error, so the import may put words of its own around
        // it.
        QVERIFY2(error.contains(message), qPrintable(error));
    }
};

QTEST_MAIN(TestExchangeFixtures)
#include "test_exchange_fixtures.moc"

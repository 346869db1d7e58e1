// The shapes in which teachers write tests, one a row: how a question is numbered, how its
// answers are labelled, how the correct one is marked, its picture, and the text that fits
// none and is skipped. Plain text where the shape is in the text; DOCX where it is in the
// marks, lists or tables that only a word processor has.

#include <QTest>

#include "document_files.h"
#include "document_summary.h"

using namespace vopralis;
using namespace vopralis::testing;

// Needed for the format column of the table below; like any use of this macro, it stays outside
// the namespaces.
Q_DECLARE_METATYPE(vopralis::DocumentFormat)

namespace {

// Gives the row a QByteArray. A bare literal would be stored as a QString and would not fit the
// input column.
QByteArray text(const char* utf8) { return QByteArray(utf8); }

// Run properties for DocxRun's second argument.
QString bold() { return QStringLiteral("<w:b/>"); }

// Paragraphs of plain runs; a line starting with "~" is one bold run.
QByteArray docx(std::initializer_list<QString> paragraphs, const ZipEntries& pictures = {}) {
    QString body;
    // A string that starts with "<" goes into the body as ready XML, which lets item(), pictures
    // and tables be mixed with plain lines; other text becomes a paragraph of one plain run.
    for (const QString& p : paragraphs) body += p.startsWith(u"<") ? p : DocxParagraph(DocxRun(p));
    return BuildDocx(body, pictures);
}

// Takes ready runs, so an answer can carry formatting; numId picks the list and level the depth in
// it.
QString item(int numId, int level, const QString& runs) {
    return DocxParagraph(runs, numId, level);
}
// Takes plain text and puts it at the top level, 0, of the list.
QString item(int numId, const QString& text) { return item(numId, 0, DocxRun(text)); }

// A paragraph of the paragraph style.
QString styled(const QString& style, const QString& text) {
    // The paragraph itself has no list properties, so a number can reach it only through the
    // style. Both values are filled in one pass, so a "%1" inside the text would stay as it is.
    return QStringLiteral("<w:p><w:pPr><w:pStyle w:val=\"%1\"/></w:pPr>%2</w:p>")
        .arg(style, DocxRun(text));
}

// A teacher's style "Question" numbers its paragraphs, and "Question2" is based on it.
ZipEntries questionStyles() {
    // Plain is based on Question too, but its numId of 0 switches the inherited numbering off.
    // Without that override its paragraphs would be numbered like questions.
    return {{QStringLiteral("word/styles.xml"),
             DocxStyles(QStringLiteral(
                 "<w:style w:type=\"paragraph\" w:styleId=\"Question\"><w:pPr><w:numPr>"
                 "<w:numId w:val=\"4\"/></w:numPr></w:pPr></w:style>"
                 "<w:style w:type=\"paragraph\" w:styleId=\"Question2\">"
                 "<w:basedOn w:val=\"Question\"/></w:style>"
                 "<w:style w:type=\"paragraph\" w:styleId=\"Plain\">"
                 "<w:basedOn w:val=\"Question\"/><w:pPr><w:numPr><w:numId w:val=\"0\"/>"
                 "</w:numPr></w:pPr></w:style>"))}};
}

// An ODT list of the items in the style L1, with `attributes` on the list; an item that
// begins with "@" carries text:start-value="1".
QString odtList(const QString& attributes, const QStringList& items) {
    // Every list gets the same style, so the style cannot tell questions from answers; the
    // attributes and start values have to.
    QString list = QStringLiteral("<text:list text:style-name=\"L1\" %1>").arg(attributes);
    for (const QString& i : items)
        list += i.startsWith(u'@')
                    ? QStringLiteral(
                          "<text:list-item text:start-value=\"1\"><text:p>%1</text:p>"
                          "</text:list-item>")
                          .arg(i.mid(1))
                    : QStringLiteral("<text:list-item><text:p>%1</text:p></text:list-item>").arg(i);
    return list + QStringLiteral("</text:list>");
}
// A paragraph outside any list, for answers whose labels are typed.
QString odtParagraph(const QString& text) {
    return QStringLiteral("<text:p>%1</text:p>").arg(text);
}

}  // namespace

class TestDocumentShapes : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the format, the input, the questions as Summary writes them and the notes as
    // Notes writes them. An empty last value means that nothing may be skipped or reported.
    void recognisesTheShape_data() {
        QTest::addColumn<DocumentFormat>("format");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("questions");
        QTest::addColumn<QString>("notes");
        const auto T = DocumentFormat::Text;
        const auto D = DocumentFormat::Docx;
        const auto O = DocumentFormat::Odt;

        // How a question is numbered.
        QTest::newRow("number with a dot")
            << T << text("1. Столица?\nа) Тверь\nб) Москва*") << "Столица?|Тверь|*Москва"
            << "";
        // "2)" follows the answers and must open a new question, while in the "digits" row below
        // "1)" under a question numbered "1." is an answer.
        QTest::newRow("number with a parenthesis")
            << T << text("1) Столица?\nа) Тверь\nб) Москва*\n2) Река?\nа) Волга*\nб) Тверь")
            << "Столица?|Тверь|*Москва / Река?|*Волга|Тверь"
            << "";
        // The word and the number are both taken off, leaving only the question's text.
        QTest::newRow("the word Вопрос")
            << T << text("Вопрос 1. Столица?\nа) Тверь*\nб) Москва") << "Столица?|*Тверь|Москва"
            << "";
        // Here the number has no dot or parenthesis after it; the sign in front is what marks it.
        QTest::newRow("the sign №")
            << T << text("№1 Столица?\nа) Тверь*\nб) Москва") << "Столица?|*Тверь|Москва"
            << "";
        // The numbers exist only in list 1's properties, not in the text, and the typed answers
        // between its items must not end the numbering of questions.
        QTest::newRow("the document's list numbering")
            << D
            << docx({item(1, "Столица?"), "а) Тверь", "б) Москва*", item(1, "Река?"), "а) Волга*",
                     "б) Дон"})
            << "Столица?|Тверь|*Москва / Река?|*Волга|Дон"
            << "";
        // "Столица?" is numbered by its own style and "Река?" through the style it is based on.
        // "Волга" is in the style that switches numbering off, so it stays an answer by its typed
        // label.
        QTest::newRow("numbering through a paragraph style")
            << D
            << BuildDocx(styled("Question", "Столица?") + DocxParagraph(DocxRun("а) Тверь")) +
                             DocxParagraph(DocxRun("б) Москва*")) + styled("Question2", "Река?") +
                             styled("Plain", "а) Волга*") + DocxParagraph(DocxRun("б) Дон")),
                         {}, questionStyles())
            << "Столица?|Тверь|*Москва / Река?|*Волга|Дон"
            << "";
        // The lists count 1, then 1 and 2, then 2, then 1 and 2: the answer lists start afresh,
        // and continue-list takes up the question list by its id.
        QTest::newRow("ODT answers in restarted lists of the questions' style")
            << O
            << BuildOdt(odtList("xml:id=\"q\"", {"Столица?"}) + odtList("", {"Тверь", "Москва*"}) +
                        odtList("text:continue-list=\"q\"", {"Река?"}) +
                        odtList("", {"Волга*", "Дон"}))
            << "Столица?|Тверь|*Москва / Река?|*Волга|Дон"
            << "";
        // The second list goes on from the first, so "Река?" is number 2 and a question, though
        // paragraphs stand between the two.
        QTest::newRow("ODT questions continued in the same style")
            << O
            << BuildOdt(odtList("", {"Столица?"}) + odtParagraph("а) Тверь") +
                        odtParagraph("б) Москва*") +
                        odtList("text:continue-numbering=\"true\"", {"Река?"}) +
                        odtParagraph("а) Волга*") + odtParagraph("б) Дон"))
            << "Столица?|Тверь|*Москва / Река?|*Волга|Дон"
            << "";
        // Continued numbering alone would make "Тверь" number 2, like a next question. The start
        // value sets it back to 1, which shows that the answers begin there.
        QTest::newRow("ODT answers restarted by a start value")
            << O
            << BuildOdt(odtList("xml:id=\"q\"", {"Столица?"}) +
                        odtList("text:continue-numbering=\"true\"", {"@Тверь", "Москва*"}) +
                        odtList("text:continue-list=\"q\"", {"Река?"}) +
                        odtList("text:continue-numbering=\"true\"", {"@Волга*", "Дон"}))
            << "Столица?|Тверь|*Москва / Река?|*Волга|Дон"
            << "";
        // Lines without a label before the first answer extend the question and are joined with
        // spaces, even when the numbered line has no text of its own.
        QTest::newRow("question text on more lines")
            << T << text("Вопрос 1.\nСтолица\nРоссии?\nа) Тверь\nб) Москва*")
            << "Столица России?|Тверь|*Москва"
            << "";

        // How answers are labelled.
        QTest::newRow("capital Cyrillic letters")
            << T << text("1. Столица?\nА) Тверь\nБ) Москва*") << "Столица?|Тверь|*Москва"
            << "";
        QTest::newRow("Latin letters")
            << T << text("1. Capital?\na) Tver\nb) Moscow*") << "Capital?|Tver|*Moscow"
            << "";
        // The parenthesis after the digits sets these answers apart from the question's "1.".
        QTest::newRow("digits") << T << text("1. Сколько?\n1) 3\n2) 4*\n3) 5") << "Сколько?|3|*4|5"
                                << "";
        QTest::newRow("dashes") << T << text("1. Столица?\n- Тверь\n- Москва*")
                                << "Столица?|Тверь|*Москва"
                                << "";
        // The same kind of list item is a question in "the document's list numbering"; here a
        // typed question is already open, so the items are its answers.
        QTest::newRow("a list inside the question")
            << D << docx({"1. Столица?", item(7, "Тверь"), item(7, "Москва*")})
            << "Столица?|Тверь|*Москва"
            << "";
        // The item is labelled twice, by the list and in its text, and the typed label must not
        // remain in the answer.
        QTest::newRow("labels typed in a list")
            << D << docx({"1. Столица?", item(7, "а) Тверь"), item(7, "б) Москва*")})
            << "Столица?|Тверь|*Москва"
            << "";
        // A sign directly before a digit belongs to the number. "+5" is not marked as right and
        // "-5*" keeps its minus, while its star still counts.
        QTest::newRow("signed numbers are no marks or dashes")
            << D << docx({"1. Температура?", item(7, "+5"), item(7, "-5*"), item(7, "0")})
            << "Температура?|+5|*-5|0"
            << "";
        // Questions and answers share list 1, and only the level separates them: 0 for the
        // question, 1 for the answers.
        QTest::newRow("a nested list level")
            << D
            << docx({item(1, "Столица?"), item(1, 1, DocxRun("Тверь")),
                     item(1, 1, DocxRun("Москва", bold()))})
            << "Столица?|Тверь|*Москва"
            << "";
        // The largest number of answers that the conversion accepts; the next row goes one over.
        QTest::newRow("five answers")
            << T << text("1. Буква?\nа) а\nб) б\nв) в\nг) г\nд) д*") << "Буква?|а|б|в|г|*д"
            << "";
        // Recognition still gives the question with all six answers; the text after "!" comes from
        // the conversion's report, which leaves it out.
        QTest::newRow("six answers are left out")
            << T << text("1. Буква?\nа) а\nб) б\nв) в\nг) г\nд) д*\nе) е")
            << "Буква?|а|б|в|г|*д|е !больше пяти ответов (6)"
            << "";
        // The lower bound: a question needs at least two answers, even if the only one is marked
        // as right.
        QTest::newRow("one answer is left out")
            << T << text("1. Столица?\nа) Москва*") << "Столица?|*Москва !меньше двух ответов (1)"
            << "";

        // How the correct answer is marked.
        QTest::newRow("a leading star")
            << T << text("1. Столица?\n*а) Москва\nб) Тверь") << "Столица?|*Москва|Тверь"
            << "";
        // The plus comes after the label here, whereas the star above comes before it; both are
        // removed from the answer's text.
        QTest::newRow("a leading plus")
            << T << text("1. Столица?\nа) + Москва\nб) Тверь") << "Столица?|*Москва|Тверь"
            << "";
        // The pluses of "C++" are joined to the word and stay; the one after a space is the mark.
        QTest::newRow("a trailing plus")
            << T << text("1. Язык?\nа) C++\nб) Паскаль +") << "Язык?|C++|*Паскаль"
            << "";
        // The label's run is not bold, so the formatting has to be judged on the answer's text
        // without its label.
        QTest::newRow("bold answer")
            << D
            << docx({"1. Столица?", "а) Тверь",
                     DocxParagraph(DocxRun("б) ") + DocxRun("Москва", bold()))})
            << "Столица?|Тверь|*Москва"
            << "";
        // Here the label and the text share one underlined run, and the label is still taken off.
        QTest::newRow("underlined answer")
            << D
            << docx({"1. Столица?", DocxParagraph(DocxRun("а) Москва", "<w:u w:val=\"single\"/>")),
                     "б) Тверь"})
            << "Столица?|*Москва|Тверь"
            << "";
        QTest::newRow("highlighted answer")
            << D
            << docx({"1. Столица?", "а) Тверь",
                     DocxParagraph(DocxRun("б) Москва", "<w:highlight w:val=\"yellow\"/>"))})
            << "Столица?|Тверь|*Москва"
            << "";
        // Only part of the answer is bold, which is emphasis; the star on the other answer
        // decides.
        QTest::newRow("a bold word is no mark")
            << D
            << docx({"1. Столица?",
                     DocxParagraph(DocxRun("а) Великий ") + DocxRun("Новгород", bold())),
                     "б) Москва*"})
            << "Столица?|Великий Новгород|*Москва"
            << "";
        // Formatting marks an answer only when it sets it apart from the others. No "!" is
        // expected, so the conversion keeps a question without a right answer.
        QTest::newRow("every answer bold is no mark")
            << D
            << docx({"1. Столица?", DocxParagraph(DocxRun("а) Тверь", bold())),
                     DocxParagraph(DocxRun("б) Москва", bold()))})
            << "Столица?|Тверь|Москва"
            << "";
        // The letter names an answer by its label, and the line itself is neither a further answer
        // nor skipped text.
        QTest::newRow("a line Ответ")
            << T << text("1. Столица?\nа) Тверь\nб) Москва\nОтвет: б") << "Столица?|Тверь|*Москва"
            << "";
        // With digit labels the key's number is the answer's: 2 marks "4", the second answer, not
        // an answer whose text is 2.
        QTest::newRow("a line Правильный ответ")
            << T << text("1. Сколько?\n1) 3\n2) 4\nПравильный ответ: 2") << "Сколько?|3|*4"
            << "";
        // Each pair is a question number and an answer label, so "1-б" marks the second answer of
        // question 1 and "2-а" the first of question 2.
        QTest::newRow("a key at the end")
            << T
            << text(
                   "1. Столица?\nа) Тверь\nб) Москва\n2. Река?\nа) Волга\nб) Дон\n"
                   "Ключ: 1-б, 2-а")
            << "Столица?|Тверь|*Москва / Река?|*Волга|Дон"
            << "";
        // After the heading, lines such as "1 - б" are read as key entries, not as new questions
        // or as answers of the last one.
        QTest::newRow("a key on lines of its own")
            << T
            << text(
                   "1. Столица?\nа) Тверь\nб) Москва\n2. Река?\nа) Волга\nб) Дон\n"
                   "Ответы:\n1 - б\n2 - а")
            << "Столица?|Тверь|*Москва / Река?|*Волга|Дон"
            << "";
        // "г" is the fourth letter, so it stands for answer 4 of a question with two. Nothing is
        // marked, and the note opens with "1: " because it belongs to question 1.
        QTest::newRow("a key naming no answer")
            << T << text("1. Столица?\nа) Тверь\nб) Москва\nКлюч: 1-г") << "Столица?|Тверь|Москва"
            << "1: ключ называет ответ 4, а ответов 2";
        // A two-cell row whose cells are filled together; the table below uses it once for each
        // question.
        const QString row = QStringLiteral("<w:tr><w:tc>%1</w:tc><w:tc>%2</w:tc></w:tr>");
        // The cells give the question number and the answer letter, with no dash between them. The
        // table starts with "<", so docx() puts it in unchanged.
        QTest::newRow("a table key")
            << D
            << docx({"1. Столица?", "а) Тверь", "б) Москва", "2. Река?", "а) Волга", "б) Дон",
                     "Ключ",
                     QStringLiteral("<w:tbl>%1%2</w:tbl>")
                         .arg(row.arg(DocxParagraph(DocxRun("1")), DocxParagraph(DocxRun("б"))),
                              row.arg(DocxParagraph(DocxRun("2")), DocxParagraph(DocxRun("а"))))})
            << "Столица?|Тверь|*Москва / Река?|*Волга|Дон"
            << "";
        // Both stars are kept in what was read; it is the conversion that refuses more than one
        // right answer and gives their count.
        QTest::newRow("several marks are left out")
            << T << text("1. Столица?\nа) Тверь*\nб) Москва*")
            << "Столица?|*Тверь|*Москва !несколько правильных ответов (2)"
            << "";

        // Pictures inside the question.
        QTest::newRow("a picture")
            << D
            << docx({DocxParagraph(DocxRun("1. Что это?") + DocxPicture("rIdp.png")), "а) Круг*",
                     "б) Квадрат"},
                    {{"p.png", PngPicture(4, 3)}})
            << "Что это?|*Круг|Квадрат [p.png]"
            << "";
        // A paragraph with a picture and no text still belongs to the open question, and it must
        // not end it before the answers.
        QTest::newRow("a picture on a line of its own")
            << D
            << docx({"1. Что это?", DocxParagraph(DocxPicture("rIdp.png")), "а) Круг*",
                     "б) Квадрат"},
                    {{"p.png", PngPicture(4, 3)}})
            << "Что это?|*Круг|Квадрат [p.png]"
            << "";
        // The first picture in document order stays, and the note counts both. In these rows a
        // picture's id is "rId" followed by the name of its entry.
        QTest::newRow("two pictures keep the first")
            << D
            << docx({DocxParagraph(DocxRun("1. Что это?") + DocxPicture("rIdp.png") +
                                   DocxPicture("rIdq.png")),
                     "а) Круг*", "б) Квадрат"},
                    {{"p.png", PngPicture(4, 3)}, {"q.png", PngPicture(2, 2)}})
            << "Что это?|*Круг|Квадрат [p.png: рисунков в вопросе: 2, загружен только первый]"
            << "";

        // One picture written twice, as a drawing for programs that know it and as VML in the
        // fallback for others. Both point to the same image.
        const QString alternatives = QStringLiteral(
            "<w:r><mc:AlternateContent "
            "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\">"
            "<mc:Choice Requires=\"wps\">%1</mc:Choice><mc:Fallback><w:pict><v:imagedata "
            "xmlns:v=\"urn:schemas-microsoft-com:vml\" r:id=\"rIdp.png\"/></w:pict>"
            "</mc:Fallback></mc:AlternateContent></w:r>");
        // Reading both branches would count two pictures, and a note like the one in the row above
        // would then appear in the brackets.
        QTest::newRow("a drawing and its fallback are one picture")
            << D
            << docx({DocxParagraph(DocxRun("1. Что это?") +
                                   alternatives.arg(DocxPicture("rIdp.png"))),
                     "а) Круг*", "б) Квадрат"},
                    {{"p.png", PngPicture(4, 3)}})
            << "Что это?|*Круг|Квадрат [p.png]"
            << "";
        // Tracked deletions stay in the file as w:delText. The runs on either side have to join as
        // "Столица?" with nothing between them.
        QTest::newRow("deleted text is not read")
            << D
            << docx({DocxParagraph(DocxRun("1. Столица") +
                                   "<w:del><w:r><w:delText> Франции</w:delText></w:r></w:del>" +
                                   DocxRun("?")),
                     "а) Тверь", "б) Москва*"})
            << "Столица?|Тверь|*Москва"
            << "";

        // Text that fits no shape.
        QTest::newRow("a title and an instruction are skipped")
            << T
            << text("Контрольная работа\nОтветьте на вопросы.\n1. Столица?\nа) Тверь\nб) Москва*")
            << "Столица?|Тверь|*Москва"
            << "Пропущен текст: «Контрольная работа»; Пропущен текст: «Ответьте на вопросы.»";
        // Unlike the extra lines before the answers, an unlabelled line after them is not joined
        // to the last one; it is reported.
        QTest::newRow("text after the answers is not guessed into them")
            << T << text("1. Столица?\nа) Тверь\nб) Москва*\nУдачи!") << "Столица?|Тверь|*Москва"
            << "Пропущен текст: «Удачи!»";
        // "1.5" begins like question number 1, but a digit follows the dot. The answer "1.5" must
        // likewise keep its text whole.
        QTest::newRow("a decimal number is no question number")
            << T << text("1.5 литра воды\n1. Сколько?\nа) 1.5*\nб) 2") << "Сколько?|*1.5|2"
            << "Пропущен текст: «1.5 литра воды»";
        // The line opens with the same word as the key heading "Ответы:", but goes on as a
        // sentence, so it is skipped text and does not start a key.
        QTest::newRow("a sentence on answers is no key")
            << T
            << text(
                   "Ответы учеников оцениваются по пятибалльной шкале.\n1. Столица?\nа) Тверь\nб) "
                   "Москва*")
            << "Столица?|Тверь|*Москва"
            << "Пропущен текст: «Ответы учеников оцениваются по пятибалльной шкале.»";
        // Finding no questions is not a failure: the document is still returned, with an empty
        // summary and the skipped line in its notes.
        QTest::newRow("no question at all") << T << text("Просто текст") << ""
                                            << "Пропущен текст: «Просто текст»";

        // Plain text in its encodings.
        QTest::newRow("UTF-8 with a byte-order mark") << T
                                                      << text(
                                                             "\xEF\xBB\xBF"
                                                             "1. Столица?\nа) Тверь\nб) Москва*")
                                                      << "Столица?|Тверь|*Москва"
                                                      << "";
        // These bytes are not valid UTF-8, so the text has to be read in the other encoding. The
        // CR LF ends must leave no stray character after an answer or its star.
        QTest::newRow("Windows-1251")
            << T
            << QByteArray(
                   "1. \xD1\xF2\xEE\xEB\xE8\xF6\xE0?\r\n\xE0) \xD2\xE2\xE5\xF0\xFC\r\n"
                   "\xE1) \xCC\xEE\xF1\xEA\xE2\xE0*\r\n")
            << "Столица?|Тверь|*Москва"
            << "";
    }
    void recognisesTheShape() {
        QFETCH(DocumentFormat, format);
        QFETCH(QByteArray, input);
        QFETCH(QString, questions);
        QFETCH(QString, notes);
        QString error;
        // The row names the format, so this checks the reading of a shape and not the guessing of
        // a format.
        const std::optional<RecognizedDocument> document = RecognizeDocument(input, format, &error);
        // A failed recognition ends the row here with the reader's message, before the optional is
        // dereferenced.
        QVERIFY2(document, qPrintable(error));
        // Summary also runs the conversion, so this one comparison covers both what was read and
        // which questions are left out.
        QCOMPARE(Summary(*document), questions);
        QCOMPARE(Notes(*document), notes);
    }

    // A second picture is not lost silently: the report says so.
    void reportsPicturesLeftBehind() {
        // The second picture stands in an answer's paragraph, not beside the question, and it
        // still counts towards the question's two.
        const QByteArray input =
            docx({DocxParagraph(DocxRun("1. Что это?") + DocxPicture("rIdp.png")),
                  DocxParagraph(DocxRun("а) Круг*") + DocxPicture("rIdq.png")), "б) Квадрат"},
                 {{"p.png", PngPicture(4, 3)}, {"q.png", PngPicture(2, 2)}});
        const std::optional<RecognizedDocument> document =
            RecognizeDocument(input, DocumentFormat::Docx, nullptr);
        QVERIFY(document);
        // value(0) gives a default question if none was read, so the comparison fails instead of
        // reading past the end of the list.
        QCOMPARE(document->questions.value(0).pictureNote,
                 QStringLiteral("рисунков в вопросе: 2, загружен только первый"));
    }
};

QTEST_GUILESS_MAIN(TestDocumentShapes)
#include "test_document_shapes.moc"

/*
 * Turns the test into a flat list of blocks for the word-processor writers. SheetDocument takes
 * the question order from SheetsFor, walks each sheet to append heading, questions, pictures and
 * answers, and then appends the key from the same orders, so key and sheets agree. One
 * PrintedPictures serves all sheets, and the problems it gathers are handed over at the end.
 */
#include "print/sheet_document.h"

#include "core/ansi.h"
#include "print/answer_key.h"
#include "print/printed_pictures.h"
#include "print/sheet_order.h"
#include "print/sheet_rows.h"

namespace vopralis {

namespace {

constexpr double kPictureDpi = 96;      // a picture's pixels at the screen's size, as on paper
constexpr double kMaxPictureMm = 56.0;  // a third of the text's width on A4

// Line breaks become a single '\n'. The pair is replaced first; the other way round "\r\n" would
// end as two breaks.
QString documentText(const QByteArray& bytes) {
    QString text = FromAnsi(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

DocumentBlock block(DocumentBlock::Kind kind, const QString& text = {}) {
    DocumentBlock b;
    b.kind = kind;
    b.text = text;
    return b;
}

}  // namespace

QList<DocumentBlock> SheetDocument(const PrintSource& source, const PrintOptions& options,
                                   QStringList* problems) {
    using Kind = DocumentBlock::Kind;
    PrintedPictures pictures(source.pictureFolder, source.pictures);
    const QList<SheetOrder> sheets = SheetsFor(source.questions, options);
    QList<DocumentBlock> blocks;
    // Nothing is added ahead of the first block, so the document does not open with an empty page.
    auto newPage = [&] {
        if (!blocks.isEmpty()) blocks.append(block(Kind::PageBreak));
    };
    if (!options.keyOnly) {
        for (const SheetOrder& sheet : sheets) {
            newPage();
            if (!source.title.isEmpty()) blocks.append(block(Kind::Title, source.title));
            if (sheet.variant > 0)
                blocks.append(
                    block(Kind::Subtitle, QStringLiteral("Вариант %1").arg(sheet.variant)));
            blocks.append(block(Kind::Text, NameLine()));
            blocks.append(block(Kind::Text, QStringLiteral("Время: %1 мин        Вопросов: %2")
                                                .arg(source.settings.TestTime)
                                                .arg(sheet.questions.size())));
            for (qsizetype i = 0; i < sheet.questions.size(); ++i) {
                const PrintedQuestion& printed = sheet.questions[i];
                const Question& question = source.questions[printed.testNumber - 1];
                // The text goes in with the last arg(), so a "%1" typed inside a question is left
                // as it is.
                blocks.append(block(Kind::Question, QStringLiteral("%1. %2").arg(i + 1).arg(
                                                        documentText(question.question))));
                if (HasPictureName(question.picture)) {
                    if (const QImage* image = pictures.load(question.picture)) {
                        DocumentBlock picture = block(Kind::Picture, FromAnsi(question.picture));
                        picture.picture = *image;
                        picture.pictureMm =
                            QSizeF(image->width(), image->height()) * 25.4 / kPictureDpi;
                        // The height limit is out of practical reach, so the width decides: 400 x
                        // 200 pixels are about 105.8 x 52.9 mm and shrink to 56 x 28 mm.
                        if (picture.pictureMm.width() > kMaxPictureMm)
                            picture.pictureMm.scale(kMaxPictureMm, 1e6, Qt::KeepAspectRatio);
                        blocks.append(picture);
                    }
                }
                const QList<int> answers = PrintedAnswers(question, printed);
                // Numbers count the answers that have a text: in an unshuffled test with answer 3
                // empty, answer 4 is printed as "3)", and rightPlace counts the same way.
                for (qsizetype p = 0; p < answers.size(); ++p)
                    blocks.append(
                        block(Kind::Answer, QStringLiteral("%1) %2").arg(p + 1).arg(
                                                documentText(question.answers[answers[p] - 1]))));
            }
        }
    }
    if (options.withKey || options.keyOnly) {
        newPage();
        // A single requested variant also counts: its number is 1, so its column is headed "1" and
        // not by the word used for an unshuffled test.
        const bool variants = sheets.size() > 1 || sheets.value(0).variant > 0;
        blocks.append(block(Kind::Title, QStringLiteral("Ключ")));
        if (!source.title.isEmpty()) blocks.append(block(Kind::Subtitle, source.title));
        blocks.append(
            block(Kind::Text, KeyTableNote(variants ? static_cast<int>(sheets.size()) : 0)));
        DocumentBlock table = block(Kind::Table);
        QStringList header{QStringLiteral("№")};
        for (const SheetOrder& sheet : sheets)
            header << (variants ? QString::number(sheet.variant) : QStringLiteral("Ответ"));
        table.rows.append(header);
        // SheetsFor gives its sheets equally many questions, so the first sheet's count sets the
        // rows for all columns and indexing the others stays in range.
        const qsizetype count = sheets.value(0).questions.size();
        for (qsizetype i = 0; i < count; ++i) {
            QStringList row{QString::number(i + 1)};
            for (const SheetOrder& sheet : sheets) row << KeyCellText(sheet.questions[i]);
            table.rows.append(row);
        }
        blocks.append(table);
        blocks.append(block(Kind::Subtitle, QStringLiteral("Шкала оценок")));
        // The scale is worked out for the questions on one sheet, which askCount may make fewer
        // than the test has.
        for (const QString& line : GradeScaleLines(source.settings, static_cast<int>(count)))
            blocks.append(block(Kind::Text, line));
    }
    if (problems) *problems = pictures.problems();
    return blocks;
}

}  // namespace vopralis

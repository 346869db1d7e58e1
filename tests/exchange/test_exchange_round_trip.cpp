/*
 * Sends tests out through ExportTestStream into a memory buffer, reads the bytes back with
 * ReadExchangeBytes and turns them into questions again with ConvertForTest. The main test does
 * this for random documents and compares each question with a prediction made here without the
 * exporter's help. The others check repeatable output, line breaks and metafile pictures. Pictures
 * start in one temporary folder and land in another, so the two copies can be loaded and compared
 * pixel by pixel.
 */
#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "exchange/exchange_files.h"
#include "exchange_documents.h"
#include "pictures/picture_files.h"
#include "pictures/picture_loader.h"
#include "stand_in_pictures.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

constexpr int Documents = 150;

// What a learning system keeps of a question, worked out apart from the exporter: the text
// (trimmed where the format trims), the answers, the right one among them.
// Nothing for a question that is to be left out.
std::optional<Question> expectedBack(const Question& q, ExchangeFormat format) {
    // A tab goes out as four spaces (learning systems collapse tabs); an answer of spaces only
    // as an empty one.
    auto kept = [&](const QByteArray& bytes) {
        QString text = FromAnsi(bytes);
        text.replace(u'\t', QStringLiteral("    "));
        // trimmed() also strips non-breaking spaces, so a text made only of those counts as empty
        // too.
        if (text.trimmed().isEmpty()) return QString();
        // Aiken keeps a run of spaces with non-breaking ones, read back after a space as spaces.
        if (format == ExchangeFormat::Aiken)
            for (qsizetype i = 1; i < text.size(); ++i)
                if (text[i] == u'\u00A0' && text[i - 1] == u' ') text[i] = u' ';
        // The Aiken loop above works forwards in place, so one space followed by two non-breaking
        // ones becomes three spaces: each changed character is the "space before" of the next. A
        // non-breaking space after a letter stays.
        return format == ExchangeFormat::Moodle ? text : text.trimmed();
    };
    // Without question text nothing comes back, however good the answers are.
    if (FromAnsi(q.question).trimmed().isEmpty()) return std::nullopt;
    Question out;
    out.question = ansi(kept(q.question));
    // Moodle XML keeps all five answers in their places; GIFT and Aiken only those with text.
    const bool allFive = format == ExchangeFormat::Moodle;
    // The next free place in out.answers. With answers "", "да", "", "нет" and the fourth right,
    // GIFT and Aiken give "да", "нет" with the second right, while Moodle XML keeps the fourth.
    int n = 0;
    for (int k = 0; k < AnswersPerQuestion; ++k) {
        const bool hasText = !FromAnsi(q.answers[k]).trimmed().isEmpty();
        if (!hasText && !allFive) continue;
        // Read n before the next line advances it: n + 1 is the 1-based number of the place about
        // to be filled. A right answer without text is not recorded, so the question falls out
        // below.
        if (q.rightAnswer == k + 1 && hasText) out.rightAnswer = n + 1;
        out.answers[n++] = ansi(kept(q.answers[k]));
    }
    // Counted on the original answers, because for Moodle XML the copy also holds the empty ones.
    int withText = 0;
    for (const QByteArray& a : q.answers) withText += !FromAnsi(a).trimmed().isEmpty();
    if (withText < 2 || out.rightAnswer == 0) return std::nullopt;
    return out;
}

// Paints the picture over white in one fixed pixel format. QImage comparison takes the format into
// account, and a picture stored as BMP has lost its transparency, so both sides have to go through
// this before they are compared.
QImage flat(const QImage& image) {
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, image);
    return out;
}

}  // namespace

class TestExchangeRoundTrip : public QObject {
    Q_OBJECT
private slots:
    // The last two columns are lower bounds that keep a row from passing when hardly anything was
    // compared. The picture bound matters only for Moodle XML; in the other formats the count of
    // pictures stays at 0.
    void exportThenImportGivesTheQuestionsBack_data() {
        QTest::addColumn<ExchangeFormat>("format");
        QTest::addColumn<bool>("throughHelper");
        QTest::addColumn<int>("documents");
        QTest::addColumn<int>("moreCompared");  // than this many questions
        QTest::addColumn<int>("morePictured");  // than this many with pictures, in Moodle XML
        // Many documents with the stand-in converter, a few with the pictures converted as the
        // editor converts them; only Moodle XML carries pictures.
        QTest::newRow("moodle") << ExchangeFormat::Moodle << false << Documents << 1000 << 300;
        QTest::newRow("gift") << ExchangeFormat::Gift << false << Documents << 1000 << 300;
        QTest::newRow("aiken") << ExchangeFormat::Aiken << false << Documents << 1000 << 300;
        QTest::newRow("moodle, pictures through the helper")
            << ExchangeFormat::Moodle << true << 6 << 10 << 5;
    }
    // Walks the original slots and the imported questions side by side. Slots that expectedBack
    // drops are skipped, and each remaining one must match the next imported question, so order is
    // checked along with content.
    void exportThenImportGivesTheQuestionsBack() {
        QFETCH(ExchangeFormat, format);
        QFETCH(bool, throughHelper);
        QFETCH(int, documents);
        QFETCH(int, moreCompared);
        QFETCH(int, morePictured);
        // A fixed seed for each format makes a failing document come up again on the next run.
        QRandomGenerator random(20100 + int(format));
        QTemporaryDir source;
        const QList<QByteArray> pictures = makePictures(source.path(), random, 4);
        PictureFiles pictureFiles;
        StandInPictures standIn;
        // The cast gives both branches a common type, so the reference binds to one of the two
        // objects above instead of failing to compile.
        PictureConverter& converter =
            throughHelper ? static_cast<PictureConverter&>(pictureFiles) : standIn;
        // Pictures have to be viewed by the means that belongs to the chosen converter, both
        // before and after the trip.
        const auto shown = [throughHelper](const QString& path) {
            return throughHelper ? LoadPicture(path).image : StandInPictures::shown(path);
        };
        int compared = 0, pictured = 0;
        for (int i = 0; i < documents; ++i) {
            // bounded(12) yields 0 to 11, hence 1 to 12 questions; about every tenth document is
            // filled to the limit.
            const int count = random.bounded(10) == 0 ? MaxQuestions : 1 + random.bounded(12);
            const TestDocument doc = exchangeDocument(random, pictures, count);
            ExportRequest request;
            request.format = format;
            request.picturesFolder = source.path();
            QBuffer exported;
            exported.open(QIODevice::WriteOnly);
            ExchangeReport exportReport;
            QVERIFY(ExportTestStream(exported, doc, request, converter, exportReport, nullptr));

            QString error;
            const std::optional<QList<ReadQuestion>> read =
                ReadExchangeBytes(exported.data(), format, &error);
            QVERIFY2(read, qPrintable(error));
            // A new folder for each document, so that pictures of earlier ones cannot occupy
            // names.
            QTemporaryDir target;
            ImportOptions options;
            options.picturesFolder = target.path();
            const ImportOutcome imported = ConvertForTest(*read, converter, options);
            QVERIFY(!imported.blocked);
            // Whatever cannot travel must be dropped by the export; the import has to take
            // everything that was written.
            QVERIFY(imported.report.leftOut.isEmpty());

            // Index of the imported question expected next. It moves only for slots that survive,
            // so after the loop it is also the number of survivors.
            int next = 0;
            for (int slot = 1; slot <= count; ++slot) {
                const Question& original = doc.table.slot(slot);
                const std::optional<Question> expected = expectedBack(original, format);
                if (!expected) continue;
                // Checked before the index is used, since a question lost on the way would
                // otherwise mean reading past the end of the list.
                QVERIFY2(next < imported.questions.size(), qPrintable(exported.data()));
                const Question& back = imported.questions[next++];
                ++compared;
                // The picture is taken out of the comparison because expectedBack leaves it empty
                // and the import may store it under another name. It is checked separately below.
                Question withoutPicture = back;
                withoutPicture.picture.clear();
                QVERIFY2(withoutPicture == *expected,
                         qPrintable(QStringLiteral("document %1 slot %2:\n%3\n%4\n%5")
                                        .arg(i)
                                        .arg(slot)
                                        .arg(describe(back), describe(*expected),
                                             QString::fromUtf8(exported.data()))));
                const bool pictureTravels =
                    format == ExchangeFormat::Moodle && !original.picture.isEmpty();
                // Holds both ways: a picture that travels must arrive, and a question without one,
                // or in a format without pictures, must come back bare.
                QCOMPARE(back.picture.isEmpty(), !pictureTravels);
                if (pictureTravels) {
                    ++pictured;
                    const QImage before =
                        shown(QDir(source.path()).filePath(FromAnsi(original.picture)));
                    const QImage after =
                        shown(QDir(target.path()).filePath(FromAnsi(back.picture)));
                    QCOMPARE(flat(after), flat(before));
                }
            }
            // Catches extra questions at the end, then checks the export's own count. With 12
            // slots of which 10 survive, 10 are imported, done is 10 and 2 are listed as left out.
            QCOMPARE(next, imported.questions.size());
            QCOMPARE(exportReport.done, next);
            QCOMPARE(exportReport.leftOut.size(), count - next);
        }
        // The property held for many questions, not for a few that happened to pass.
        QVERIFY2(compared > moreCompared, qPrintable(QString::number(compared)));
        // For Moodle XML the bound must be exceeded. For GIFT and Aiken pictured is 0, so the left
        // side is false, as the right side is.
        QCOMPARE(pictured > morePictured, format == ExchangeFormat::Moodle);
    }

    void sameTestGivesTheSameBytes_data() { addFormatRows(); }
    // Exports one document twice and requires identical bytes, so the output may not depend on the
    // time, on chance or on temporary names.
    void sameTestGivesTheSameBytes() {
        QFETCH(ExchangeFormat, format);
        QRandomGenerator random(7);
        QTemporaryDir source;
        const QList<QByteArray> pictures = makePictures(source.path(), random, 3);
        const TestDocument doc = exchangeDocument(random, pictures, 30);
        ExportRequest request;
        request.format = format;
        request.picturesFolder = source.path();
        QByteArray first;
        for (int run = 0; run < 2; ++run) {
            // A new converter for each run, so that nothing kept from the first can influence the
            // second.
            PictureFiles converter;
            QBuffer out;
            out.open(QIODevice::WriteOnly);
            ExchangeReport report;
            QVERIFY(ExportTestStream(out, doc, request, converter, report, nullptr));
            if (run == 0)
                first = out.data();
            else
                QCOMPARE(out.data(), first);
        }
    }

    void lineBreaksOfTheEditor_data() {
        QTest::addColumn<ExchangeFormat>("format");
        QTest::addColumn<QString>("back");
        // The CR LF pair counts as one break: it becomes a single space here and in Aiken, and
        // only GIFT brings the break back.
        QTest::newRow("moodle: <br>, read as a space") << ExchangeFormat::Moodle << "две строки";
        QTest::newRow("gift: \\n, read as a line break") << ExchangeFormat::Gift << "две\r\nстроки";
        QTest::newRow("aiken: one line") << ExchangeFormat::Aiken << "две строки";
    }
    void lineBreaksOfTheEditor() {
        QFETCH(ExchangeFormat, format);
        QFETCH(QString, back);
        TestDocument doc;
        // A text box stores each line break as CR LF.
        doc.table.setSlot(1, testQuestion("две\r\nстроки", {"да", "нет"}, 1));
        // The count belongs to the document, not to its table, so it is set by hand after the slot
        // is filled.
        doc.QuestionCount = 1;
        ExportRequest request;
        request.format = format;
        PictureFiles converter;
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        ExchangeReport report;
        QVERIFY(ExportTestStream(out, doc, request, converter, report, nullptr));
        const ImportOutcome imported =
            ConvertForTest(*ReadExchangeBytes(out.data(), format, nullptr), converter, {});
        // value(0) yields an empty question if nothing was imported, so the comparison fails
        // instead of reading outside the list.
        QCOMPARE(FromAnsi(imported.questions.value(0).question), back);
    }

    // Follows one WMF picture through two conversions: the export embeds it as PNG, and the import
    // stores that as BMP. The result must look like the metafile as LoadPicture draws it.
    void metafilesGoAsTheEditorDrawsThem() {
        QTemporaryDir source;
        QVERIFY(QFile::copy(QStringLiteral(VOPRALIS_TEST_DATA "/pictures/picture.wmf"),
                            source.filePath("chart.wmf")));
        TestDocument doc;
        doc.table.setSlot(1, testQuestion("График", {"да", "нет"}, 1, "chart.wmf"));
        doc.QuestionCount = 1;
        // The format is left at its default, and the result is read as Moodle XML below, so this
        // test relies on that default.
        ExportRequest request;
        request.picturesFolder = source.path();
        PictureFiles converter;
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        ExchangeReport report;
        QVERIFY(ExportTestStream(out, doc, request, converter, report, nullptr));
        QVERIFY(out.data().contains("name=\"chart.png\""));
        QTemporaryDir target;
        ImportOptions options;
        options.picturesFolder = target.path();
        const ImportOutcome back = ConvertForTest(
            *ReadExchangeBytes(out.data(), ExchangeFormat::Moodle, nullptr), converter, options);
        QCOMPARE(back.questions.value(0).picture, QByteArray("chart.bmp"));
        QCOMPARE(flat(QImage(target.filePath("chart.bmp"))),
                 flat(LoadPicture(source.filePath("chart.wmf")).image));
    }
};

// Supplies main() with an application object. The moc file is included after it because the
// Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestExchangeRoundTrip)
#include "test_exchange_round_trip.moc"

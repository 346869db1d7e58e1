// Import of a teacher's DOCX against importing the same questions from our own Moodle XML
// export, in the same run: 100 questions with a picture of their own each, the pictures
// written into a fresh folder by the picture helper in both; and the growth of the DOCX
// import's time from 25 to 100 questions.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "bench/bench_report.h"
#include "bench/fresh_folder_import.h"
#include "core/ansi.h"
#include "document/edited_document.h"
#include "document_files.h"
#include "document_import/document_import.h"
#include "exchange/exchange_files.h"
#include "pictures/picture_files.h"

using namespace vopralis;
using namespace vopralis::bench;
using namespace vopralis::testing;

namespace {

// Builds a text that depends only on its arguments, so each run imports the same questions.
QString words(int count, int seed) {
    static const QStringList dictionary = {"сколько", "город", "река", "море", "какой",
                                           "столица", "гора",  "лес",  "поле", "остров"};
    QStringList out;
    // Steps of 3 through ten words meet all ten before one repeats, as 3 and 10 have no common
    // factor. Seed 1 takes indexes 7, 0, 3, 6. Seeds that differ by 10 give the same text, such as
    // 1 and 11.
    for (int i = 0; i < count; ++i) out << dictionary[(seed * 7 + i * 3) % dictionary.size()];
    return out.join(u' ');
}

// A picture of 320 x 240 pixels for each question, every other one a JPEG, as teachers'
// scans and drawings are: the bytes a document embeds (PNG for a drawing).
struct Picture {
    // The file's name in the pictures folder, which the question refers to and the Moodle export
    // needs.
    QString name;
    // The encoded image for the DOCX: JPEG where the file is a JPEG, but PNG where the file is a
    // bitmap.
    QByteArray embedded;
};

// Saves each picture as a file in folder and also keeps its embedded form. The folder must exist
// already and outlive the use of the files.
QList<Picture> makePictures(const QString& folder, int count) {
    QList<Picture> pictures;
    for (int i = 0; i < count; ++i) {
        QImage image(320, 240, QImage::Format_RGB32);
        // The factor i + 1 makes each picture's content differ from the others, and the mask with
        // 255 keeps every colour part within a byte.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb((x * (i + 1)) & 255, (y * 3) & 255, (x ^ y) & 255));
        // Counted from 0: the picture of slot 1 is a bitmap, that of slot 2 a JPEG.
        const bool jpeg = i % 2 == 1;
        Picture p{QStringLiteral("p%1.%2").arg(i).arg(jpeg ? "jpg" : "bmp"), {}};
        image.save(QDir(folder).filePath(p.name), jpeg ? "jpeg" : "bmp");
        // The buffer writes straight into p.embedded, so p is appended to the list only after the
        // second save has filled it.
        QBuffer buffer(&p.embedded);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, jpeg ? "jpeg" : "png");
        pictures.append(p);
    }
    return pictures;
}

struct Inputs {
    QByteArray docx;
    QByteArray moodle;
};

// The same questions as a DOCX written as teachers type it and as our Moodle XML export.
Inputs makeInputs(int questions) {
    // Deleted with its files on return. The export below has to finish within this function; the
    // returned Inputs hold bytes only and do not need the folder.
    QTemporaryDir folder;
    const QList<Picture> pictures = makePictures(folder.path(), questions);
    TestDocument doc;
    QString body;
    ZipEntries media;
    static const QString labels = QStringLiteral("абвгд");
    for (int slot = 1; slot <= questions; ++slot) {
        Question q;
        const QString text = words(20, slot) + u'?';
        q.question = *ToAnsi(text);
        // Stays within 1 to 5: slot 1 gets 2, slot 4 gets 5, slot 5 gets 1.
        q.rightAnswer = 1 + slot % AnswersPerQuestion;
        const Picture& picture = pictures[slot - 1];
        q.picture = picture.name.toLatin1();
        // One string serves both the media entry and, after "rId", the picture in the paragraph,
        // so the two agree. Slot 2 gives image2.jpeg and rIdimage2.jpeg.
        const QString embedded = QStringLiteral("image%1.%2")
                                     .arg(slot)
                                     .arg(picture.name.endsWith(u"jpg") ? QStringLiteral("jpeg")
                                                                        : QStringLiteral("png"));
        body += DocxParagraph(DocxRun(QStringLiteral("%1. %2").arg(slot).arg(text)) +
                              DocxPicture(QStringLiteral("rId") + embedded));
        media.append({embedded, picture.embedded});
        for (int k = 0; k < AnswersPerQuestion; ++k) {
            // The five seeds of a question are consecutive, so its answers start at five different
            // words and none equals another.
            const QString answer = words(4, slot * 5 + k);
            q.answers[k] = *ToAnsi(answer);
            // The right answer is marked by a star at its end. For slot 1, where rightAnswer is 2,
            // the line labelled "б" gets it. The label and the star exist only in the DOCX; the
            // test document holds the bare answer.
            body += DocxParagraph(DocxRun(
                QStringLiteral("%1) %2%3")
                    .arg(labels[k])
                    .arg(answer, k + 1 == q.rightAnswer ? QStringLiteral("*") : QString())));
        }
        doc.table.setSlot(slot, q);
    }
    doc.QuestionCount = static_cast<std::uint8_t>(questions);
    Inputs inputs;
    inputs.docx = BuildDocx(body, media);
    ExportRequest request;
    // The same folder makePictures filled, so the exporter finds each picture under the name its
    // question holds.
    request.picturesFolder = folder.path();
    PictureFiles converter;
    ExchangeReport report;
    QBuffer buffer(&inputs.moodle);
    buffer.open(QIODevice::WriteOnly);
    ExportTestStream(buffer, doc, request, converter, report, nullptr);
    return inputs;
}

// Makes the inputs of each size once, since the library may call a benchmark function several
// times while it settles the number of iterations. A std::map keeps its elements in place when
// others are added, so references handed out earlier stay valid.
const Inputs& inputsOf(int questions) {
    static std::map<int, Inputs> made;
    auto it = made.find(questions);
    if (it == made.end()) it = made.emplace(questions, makeInputs(questions)).first;
    return it->second;
}

// Both check that every question went through.
void takeAll(benchmark::State& state, int taken) {
    // A failed import is passed in as -1, which equals no question count, so it ends in this error
    // too.
    if (taken != state.range(0)) state.SkipWithError("questions were lost");
}

void ImportDocx(benchmark::State& state) {
    const QByteArray& bytes = inputsOf(int(state.range(0))).docx;
    PictureFiles pictures;
    // Both steps are inside the measured call, recognizing the document and converting it, because
    // ImportQuestions does the whole import in one call for the baseline.
    TimeImportsIntoFreshFolders(state, [&](const ImportOptions& options) {
        const std::optional<RecognizedDocument> document =
            RecognizeDocument(bytes, DocumentFormat::Docx, nullptr);
        takeAll(state, document ? int(ConvertRecognized(*document, std::nullopt, pictures, options)
                                          .questions.size())
                                : -1);
    });
}
BENCHMARK(ImportDocx)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond);

void ImportMoodle(benchmark::State& state) {
    const QByteArray& bytes = inputsOf(int(state.range(0))).moodle;
    PictureFiles pictures;
    TimeImportsIntoFreshFolders(state, [&](const ImportOptions& options) {
        const std::optional<ImportOutcome> outcome =
            ImportQuestions(bytes, ExchangeFormat::Moodle, pictures, options, nullptr);
        takeAll(state, outcome ? int(outcome->questions.size()) : -1);
    });
}
// Only 100 questions: it serves as the baseline for ImportDocx/100 and has no growth figure of its
// own.
BENCHMARK(ImportMoodle)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // Qt's image plug-ins (JPEG)
    RecordingReporter reporter;
    RunBenchmarks(argc, argv, reporter);
    std::printf(
        "\nDOCX import against our Moodle XML export of the same 100 questions with a "
        "picture each (DOCX time / Moodle XML time):\n");
    // Ours over the baseline, the reverse of a speed ratio: 300 ms against 100 ms would be 3, and
    // smaller is better.
    printCost(reporter, "import from DOCX", "ImportDocx/100", "ImportMoodle/100", 3.0);
    std::printf("\nGrowth from 25 to 100 questions:\n");
    // 100 questions are 4 times 25, so an import whose time is linear in the questions comes to
    // about 4.
    printGrowth(reporter, "import from DOCX", "ImportDocx/25", "ImportDocx/100", 4);
    return 0;
}

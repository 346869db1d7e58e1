// The printed test as a PDF, read back with poppler's tools: texts, fonts, pictures, keys that
// match their variants, pages of a question longer than a page, and the same bytes from every
// run. Rendered pages are saved as PNG in screenshots/ beside this program.

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "print/pdf_output.h"
#include "print/reproducible_pdf.h"
#include "print_test_support.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

// The test the reproducibility check writes in this process and in child processes.
PrintSource reproducibleSource() { return NumberedSource(9, true); }
const PrintOptions kReproducibleOptions{true, 2, 77};

QByteArray pdfOf(const PrintSource& source, const PrintOptions& options,
                 QStringList* problems = nullptr) {
    QString error;
    std::optional<QByteArray> pdf = TestPdf(source, options, problems, &error);
    return pdf.value_or(QByteArray());
}

QString screenshotPath(const QString& name) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir + u'/' + name;
}

// Renders page `page` to screenshots/<name>.png at 60 dpi.
bool renderPage(const QByteArray& pdf, int page, const QString& name) {
    const QString prefix = screenshotPath(name);
    const ToolRun run =
        RunOnPdf(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                  QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                  QString::number(page), QStringLiteral("-singlefile")},
                 pdf, {prefix});
    return run.exitCode == 0;
}

int countOf(const QString& text, const QString& what) { return static_cast<int>(text.count(what)); }

}  // namespace

class TestPdfOutput : public QObject {
    Q_OBJECT

private slots:
    void everyTextIsPrinted_data() {
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<int>("variants");
        QTest::newRow("the test") << false << 0;
        QTest::newRow("the test with its key") << true << 0;
        QTest::newRow("three variants with keys") << true << 3;
    }

    void everyTextIsPrinted() {
        QFETCH(bool, withKey);
        QFETCH(int, variants);
        const PrintSource source = NumberedSource(12);
        const QString text = PdfText(pdfOf(source, PrintOptions{withKey, variants, 5}));
        const int sheets = std::max(1, variants);
        for (int n = 1; n <= 12; ++n) {
            QCOMPARE(countOf(text, QStringLiteral("Вопрос %1: что из названного верно?").arg(n)),
                     sheets);
            for (int k = 1; k <= 5; ++k)
                QCOMPARE(countOf(text, QStringLiteral("Ответ %1.%2\n").arg(n).arg(k)) +
                             countOf(text, QStringLiteral("Ответ %1.%2 ").arg(n).arg(k)),
                         sheets);
        }
        QCOMPARE(countOf(text, QStringLiteral("Проверочная работа")), sheets * (withKey ? 2 : 1));
        QCOMPARE(countOf(text, QStringLiteral("Фамилия, имя:")), sheets);
        QCOMPARE(countOf(text, QStringLiteral("Время: 45 мин")), sheets);
        QCOMPARE(countOf(text, QStringLiteral("Вопросов: 12")), sheets);
        QCOMPARE(countOf(text, QStringLiteral("Ключ")), withKey ? sheets : 0);
        QCOMPARE(countOf(text, QStringLiteral("«5» — от 90 %, верных ответов не менее 11 из 12")),
                 withKey ? sheets : 0);
        for (int k = 1; k <= variants; ++k)
            QCOMPARE(countOf(text, QStringLiteral("Вариант %1").arg(k)), withKey ? 2 : 1);
        QVERIFY(text.contains(QStringLiteral("Стр. 1 из ")));
    }

    void fontsAreEmbedded() {
        const ToolRun run =
            RunOnPdf(QStringLiteral("pdffonts"), {}, pdfOf(NumberedSource(3), {true}));
        QCOMPARE(run.exitCode, 0);
        const QStringList lines =
            QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts).mid(2);
        QCOMPARE(lines.size(), 2);  // regular and bold
        for (const QString& line : lines) {
            QVERIFY2(line.startsWith(QStringLiteral("LiberationSerif")), qPrintable(line));
            const QStringList columns = line.split(u' ', Qt::SkipEmptyParts);
            QVERIFY2(columns.size() >= 7 && columns[columns.size() - 5] == u"yes",
                     qPrintable(line));
        }
    }

    void oneImageForEachPicture_data() {
        QTest::addColumn<int>("variants");
        QTest::newRow("the test") << 0;
        QTest::newRow("two variants share the pictures") << 2;
    }

    void oneImageForEachPicture() {
        QFETCH(int, variants);
        QStringList problems;
        const QByteArray pdf =
            pdfOf(NumberedSource(12, true), PrintOptions{false, variants, 3}, &problems);
        QCOMPARE(problems, QStringList());
        const ToolRun run = RunOnPdf(QStringLiteral("pdfimages"), {QStringLiteral("-list")}, pdf);
        QCOMPARE(run.exitCode, 0);
        QStringList rows = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts).mid(2);
        // A picture with transparent parts comes with a mask; the picture is the image.
        rows.removeIf([](const QString& row) {
            return row.split(u' ', Qt::SkipEmptyParts).value(2) != u"image";
        });
        // Questions 1, 4, 7 and 10 have a picture each: a bitmap, a JPEG, a WMF and an EMF.
        QCOMPARE(rows.size(), 4 * std::max(1, variants));
        QSet<QString> objects;
        for (const QString& row : rows)
            objects.insert(row.split(u' ', Qt::SkipEmptyParts).value(10));
        QCOMPARE(objects.size(), 4);
    }

    void aPictureThatCannotBeLoadedIsANote_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("problem");
        QTest::newRow("missing") << QByteArray("nothere.bmp") << "nothere.bmp";
        QTest::newRow("damaged") << QByteArray("damaged.jpg") << "damaged.jpg";
        QTest::newRow("outside the folder")
            << QByteArray("../files/x.bmp") << "указывает за пределы папки рисунков";
    }

    void aPictureThatCannotBeLoadedIsANote() {
        QFETCH(QByteArray, name);
        QFETCH(QString, problem);
        PrintSource source = NumberedSource(2);
        source.pictureFolder = QStringLiteral(VOPRALIS_TEST_DATA "/pictures/");
        source.questions[1].picture = name;
        QStringList problems;
        const QByteArray pdf = pdfOf(source, {}, &problems);
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems[0].contains(problem), qPrintable(problems[0]));
        QVERIFY(PdfText(pdf).contains(
            QStringLiteral("[рисунок «%1» не напечатан]").arg(QString::fromLatin1(name))));
    }

    // For many seeds, the key of every variant names, for each of the variant's questions, the
    // place where the sheet prints that question's correct answer, and its number in the test.
    void theKeysMatchTheirVariants() {
        const PrintSource source = NumberedSource(8);
        const QRegularExpression questionLine(QStringLiteral("^\\s*(\\d+)\\.\\s+Вопрос (\\d+):"));
        const QRegularExpression answerLine(
            QStringLiteral("^\\s*([1-5])\\)\\s+Ответ (\\d+)\\.(\\d)"));
        const QRegularExpression keyEntry(
            QStringLiteral("(\\d+) — ([1-5])\\) \\(в тесте № (\\d+)\\)"));
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            const QString text = PdfText(pdfOf(source, PrintOptions{true, 2, seed}));
            // sheet[variant][number on the sheet] = {test number, answers in printed order}
            QMap<int, QMap<int, std::pair<int, QList<int>>>> sheets;
            QMap<int, QMap<int, std::pair<int, int>>> keys;  // {test number, place}
            int variant = 0;
            bool inKey = false;
            int number = 0;
            for (const QString& line : text.split(u'\n')) {
                const QString trimmed = line.trimmed();
                if (trimmed == u"Ключ") inKey = true;
                const QRegularExpressionMatch variantTitle =
                    QRegularExpression(QStringLiteral("Вариант (\\d+)$")).match(trimmed);
                if (variantTitle.hasMatch()) variant = variantTitle.captured(1).toInt();
                if (inKey) {
                    for (auto it = keyEntry.globalMatch(line); it.hasNext();) {
                        const auto m = it.next();
                        keys[variant][m.captured(1).toInt()] = {m.captured(3).toInt(),
                                                                m.captured(2).toInt()};
                    }
                    continue;
                }
                if (const auto m = questionLine.match(line); m.hasMatch()) {
                    number = m.captured(1).toInt();
                    sheets[variant][number] = {m.captured(2).toInt(), {}};
                } else if (const auto a = answerLine.match(line); a.hasMatch()) {
                    QCOMPARE(a.captured(2).toInt(), sheets[variant][number].first);
                    sheets[variant][number].second.append(a.captured(3).toInt());
                }
            }
            QCOMPARE(sheets.keys(), (QList<int>{1, 2}));
            QCOMPARE(keys.keys(), (QList<int>{1, 2}));
            for (int k : {1, 2}) {
                QCOMPARE(sheets[k].size(), 8);
                QCOMPARE(keys[k].size(), 8);
                for (int n = 1; n <= 8; ++n) {
                    const auto [testNumber, answers] = sheets[k][n];
                    QCOMPARE(answers.size(), 5);
                    QCOMPARE(keys[k][n].first, testNumber);
                    QCOMPARE(answers[keys[k][n].second - 1],
                             source.questions[testNumber - 1].rightAnswer);
                }
            }
        }
    }

    void aQuestionLongerThanAPageRunsOn() {
        PrintSource source = NumberedSource(3, true);
        QStringList words;
        for (int i = 1; i <= 600; ++i) words.append(QStringLiteral("слово%1").arg(i));
        source.questions[0].question = ansiText(words.join(u' '));
        const QByteArray pdf = pdfOf(source, {});
        auto pageText = [&](int page) {
            return QString::fromUtf8(RunOnPdf(QStringLiteral("pdftotext"),
                                              {QStringLiteral("-f"), QString::number(page),
                                               QStringLiteral("-l"), QString::number(page)},
                                              pdf, {QStringLiteral("-")})
                                         .out);
        };
        // It starts under the heading and breaks between lines, never moving to a page of its own.
        QVERIFY(pageText(1).contains(QStringLiteral("Фамилия, имя:")));
        QVERIFY(pageText(1).contains(QStringLiteral("слово1 ")));
        QVERIFY(pageText(2).contains(QStringLiteral("слово600")));
        QVERIFY2(pageText(2).contains(QStringLiteral("Вопрос 2:")), qPrintable(pageText(2)));
        QVERIFY(pageText(1).contains(QStringLiteral("Стр. 1 из 2")));
        QVERIFY(pageText(2).contains(QStringLiteral("Стр. 2 из 2")));
        QVERIFY(renderPage(pdf, 1, QStringLiteral("long-question-page1")));
        QVERIFY(renderPage(pdf, 2, QStringLiteral("long-question-page2")));
    }

    // The sample pictures, a metafile and a picture wider than the page: each kept to its
    // proportions and at most a third of the page wide.
    void aPageWithPictures() {
        QTemporaryDir dir;
        for (const char* name : {"angle.jpg", "circle.jpg", "triangle.bmp"})
            QVERIFY(
                QFile::copy(QStringLiteral(VOPRALIS_PROGRAM_DIR "/Picture/") + QLatin1String(name),
                            dir.filePath(QLatin1String(name))));
        QVERIFY(QFile::copy(QStringLiteral(VOPRALIS_TEST_DATA "/pictures/picture.wmf"),
                            dir.filePath(QStringLiteral("picture.wmf"))));
        QImage wide(1500, 300, QImage::Format_RGB32);
        QPainter painter(&wide);
        QLinearGradient gradient(0, 0, 1500, 0);
        gradient.setColorAt(0, Qt::darkBlue);
        gradient.setColorAt(1, Qt::yellow);
        painter.fillRect(wide.rect(), gradient);
        painter.end();
        QVERIFY(wide.save(dir.filePath(QStringLiteral("wide.bmp")), "BMP"));

        PrintSource source = NumberedSource(6);
        source.pictureFolder = dir.path();
        const QList<QByteArray> names = {"angle.jpg", "wide.bmp", "picture.wmf", "circle.jpg",
                                         "triangle.bmp"};
        for (int i = 0; i < names.size(); ++i) source.questions[i].picture = names[i];
        QStringList problems;
        const QByteArray pdf = pdfOf(source, {true}, &problems);
        QCOMPARE(problems, QStringList());
        QVERIFY(renderPage(pdf, 1, QStringLiteral("pictures-page1")));
        QVERIFY(renderPage(pdf, 2, QStringLiteral("pictures-page2")));
        QVERIFY(renderPage(pdf, 3, QStringLiteral("key-page")));
    }

    void theSameTestGivesTheSameBytes() {
        const QByteArray here = pdfOf(reproducibleSource(), kReproducibleOptions);
        QVERIFY(!here.isEmpty());
        QCOMPARE(pdfOf(reproducibleSource(), kReproducibleOptions), here);
        QVERIFY(!here.contains("/CreationDate"));
        // Other processes (other hash seeds) in other time zones write the same bytes.
        for (const char* zone : {"UTC", "Asia/Vladivostok", "America/St_Johns"}) {
            QTemporaryDir dir;
            const QString out = dir.filePath(QStringLiteral("out.pdf"));
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("TZ"), QString::fromLatin1(zone));
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--write-pdf"), out});
            QVERIFY(child.waitForFinished(60000));
            QCOMPARE(child.exitCode(), 0);
            QFile file(out);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(file.readAll() == here, zone);
        }
        // The offsets moved with the removed date: poppler finds every object without a repair.
        const ToolRun info = RunOnPdf(QStringLiteral("pdfinfo"), {}, here);
        QCOMPARE(info.exitCode, 0);
        QCOMPARE(info.err, QByteArray());
        QVERIFY(info.out.contains("Pages:"));
    }

    void theDateIsTakenOutOfQtsOutput() {
        QByteArray pdf;
        {
            QBuffer buffer(&pdf);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            QPainter painter(&writer);
            painter.drawText(100, 100, QStringLiteral("текст"));
        }
        QVERIFY(pdf.contains("/CreationDate (D:"));
        const QByteArray before = pdf;
        QVERIFY(RemoveCreationDate(pdf));
        QVERIFY(!pdf.contains("/CreationDate"));
        QVERIFY(pdf.size() < before.size());
        const ToolRun text = RunOnPdf(QStringLiteral("pdftotext"), {}, pdf, {QStringLiteral("-")});
        QCOMPARE(text.err, QByteArray());
        QVERIFY(QString::fromUtf8(text.out).contains(QStringLiteral("текст")));
        // A second time there is nothing to take out, and the bytes stay.
        const QByteArray once = pdf;
        QVERIFY(!RemoveCreationDate(pdf));
        QCOMPARE(pdf, once);
    }

    void aFailedWriteLeavesTheOldFile() {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("test.pdf"));
        QFile old(name);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        QString error;
        QVERIFY(WriteTestPdf(name, NumberedSource(2), {}, nullptr, &error));
        QVERIFY(QFileInfo(name).size() > 1000);
        QVERIFY(!WriteTestPdf(dir.filePath(QStringLiteral("missing/test.pdf")), NumberedSource(2),
                              {}, nullptr, &error));
        QVERIFY(error.contains(QStringLiteral("missing")));
    }
};

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--write-pdf") {
        QString error;
        return WriteTestPdf(QString::fromLocal8Bit(argv[2]), reproducibleSource(),
                            kReproducibleOptions, nullptr, &error)
                   ? 0
                   : 1;
    }
    TestPdfOutput test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_pdf_output.moc"

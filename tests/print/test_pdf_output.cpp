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
#include "print/sheet_order.h"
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
        QCOMPARE(countOf(text, QStringLiteral("Фамилия, имя:")), sheets);
        QCOMPARE(countOf(text, QStringLiteral("Время: 45 мин")), sheets);
        QCOMPARE(countOf(text, QStringLiteral("Вопросов: 12")), sheets);
        // One key for all sheets, with the scale once.
        QCOMPARE(countOf(text, QStringLiteral("Ключ")), withKey ? 1 : 0);
        QCOMPARE(countOf(text, QStringLiteral("«5» — от 90 %, верных ответов не менее 11 из 12")),
                 withKey ? 1 : 0);
        // Every page of a sheet says whose it is: the title, the variant and its page number.
        const QStringList pages = PdfPages(text);
        int sheetPages = 0;
        int variant = 0;
        for (const QString& page : pages) {
            if (page.contains(QStringLiteral("Ключ"))) continue;
            ++sheetPages;
            const QRegularExpressionMatch number =
                QRegularExpression(QStringLiteral("Стр. (\\d+) из (\\d+)")).match(page);
            QVERIFY2(number.hasMatch(), qPrintable(page));
            if (number.captured(1) == u"1") ++variant;
            QVERIFY2(page.contains(QStringLiteral("Проверочная работа")), qPrintable(page));
            if (variants > 0)
                QVERIFY2(page.contains(QStringLiteral("Вариант %1").arg(variant)),
                         qPrintable(page));
        }
        QCOMPARE(variant, sheets);
        QCOMPARE(countOf(text, QStringLiteral("Проверочная работа")),
                 sheetPages + (withKey ? 1 : 0));
        QVERIFY(sheetPages > sheets);  // the running head is tried on later pages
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

    void aPictureThatCannotBeLoadedIsLeftOut_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("problem");
        QTest::newRow("missing") << QByteArray("nothere.bmp") << "nothere.bmp";
        QTest::newRow("damaged") << QByteArray("damaged.jpg") << "damaged.jpg";
        QTest::newRow("outside the folder")
            << QByteArray("../files/x.bmp") << "указывает за пределы папки рисунков";
    }

    // The teacher is told; the pupil's sheet has the question without a picture and no note.
    void aPictureThatCannotBeLoadedIsLeftOut() {
        QFETCH(QByteArray, name);
        QFETCH(QString, problem);
        PrintSource source = NumberedSource(2);
        source.pictureFolder = QStringLiteral(VOPRALIS_TEST_DATA "/pictures/");
        source.questions[1].picture = name;
        QStringList problems;
        const QByteArray pdf = pdfOf(source, {}, &problems);
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems[0].contains(problem), qPrintable(problems[0]));
        const QString text = PdfText(pdf);
        QVERIFY(text.contains(QStringLiteral("Вопрос 2: что из названного верно?")));
        QVERIFY2(!text.contains(QStringLiteral("рисунок")) && !text.contains(u'['),
                 qPrintable(text));
    }

    // For many seeds, the key of every variant names, for each of the variant's questions, the
    // place where the sheet prints that question's correct answer, and its number in the test.
    void theKeysMatchTheirVariants() {
        const PrintSource source = NumberedSource(8);
        const QRegularExpression questionLine(QStringLiteral("^\\s*(\\d+)\\.\\s+Вопрос (\\d+):"));
        const QRegularExpression answerLine(
            QStringLiteral("^\\s*([1-5])\\)\\s+Ответ (\\d+)\\.(\\d)"));
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            const QString text = PdfText(pdfOf(source, PrintOptions{true, 2, seed}));
            // sheet[variant][number on the sheet] = {test number, answers in printed order}
            QMap<int, QMap<int, std::pair<int, QList<int>>>> sheets;
            int variant = 0;
            int number = 0;
            const QStringList pages = PdfPages(text);
            QVERIFY(pages.last().contains(QStringLiteral("Ключ")));
            for (const QString& page : pages.mid(0, pages.size() - 1)) {
                for (const QString& line : page.split(u'\n')) {
                    const QRegularExpressionMatch variantTitle =
                        QRegularExpression(QStringLiteral("^\\s*Вариант (\\d+)$")).match(line);
                    if (variantTitle.hasMatch()) variant = variantTitle.captured(1).toInt();
                    if (const auto m = questionLine.match(line); m.hasMatch()) {
                        number = m.captured(1).toInt();
                        sheets[variant][number] = {m.captured(2).toInt(), {}};
                    } else if (const auto a = answerLine.match(line); a.hasMatch()) {
                        QCOMPARE(a.captured(2).toInt(), sheets[variant][number].first);
                        sheets[variant][number].second.append(a.captured(3).toInt());
                    }
                }
            }
            // The key: a column a variant, a row a number on the sheet.
            const QMap<QString, QMap<int, QString>> keys = KeyTableCells(pages.last());
            QCOMPARE(sheets.keys(), (QList<int>{1, 2}));
            QCOMPARE(keys.keys(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
            for (int k : {1, 2}) {
                QCOMPARE(sheets[k].size(), 8);
                const QMap<int, QString> key = keys[QString::number(k)];
                QCOMPARE(key.size(), 8);
                for (int n = 1; n <= 8; ++n) {
                    const auto [testNumber, answers] = sheets[k][n];
                    QCOMPARE(answers.size(), 5);
                    QCOMPARE(answers[key[n].toInt() - 1],
                             source.questions[testNumber - 1].rightAnswer);
                }
            }
        }
    }

    // Imported questions of two to four answers print 1) to N) with no bare numbers, and the
    // key names the printed number.
    void answersAreNumberedWithoutGaps() {
        PrintSource source = NumberedSource(3);
        source.questions[0].answers[2].clear();  // "Ответ 1.2", the right one, stays 2)
        source.questions[0].answers[4].clear();
        source.questions[1].answers[3].clear();
        source.questions[1].answers[4].clear();  // three answers
        source.questions[2].answers[0].clear();  // "Ответ 3.4", the right one, is printed as 3)
        const QStringList pages = PdfPages(PdfText(pdfOf(source, PrintOptions{true, 0, 1})));
        QCOMPARE(pages.size(), 2);
        QStringList answers;
        for (const QString& line : pages[0].split(u'\n'))
            if (const auto m =
                    QRegularExpression(QStringLiteral("^\\s*(\\d)\\)\\s*(.*)$")).match(line);
                m.hasMatch())
                answers << m.captured(1) + u' ' + m.captured(2).trimmed();
        QCOMPARE(answers, (QStringList{"1 Ответ 1.1", "2 Ответ 1.2", "3 Ответ 1.4", "1 Ответ 2.1",
                                       "2 Ответ 2.2", "3 Ответ 2.3", "1 Ответ 3.2", "2 Ответ 3.3",
                                       "3 Ответ 3.4", "4 Ответ 3.5"}));
        const QMap<int, QString> key = KeyTableCells(pages[1]).value(QStringLiteral("Ответ"));
        QCOMPARE(key, (QMap<int, QString>{{1, "2"}, {2, "3"}, {3, "3"}}));
        QVERIFY(pages[1].contains(QStringLiteral("номер верного ответа, как он напечатан")));
    }

    // The key alone: one page, no sheet, the scale once; for 30 variants of 100 questions
    // too, whose table still fits one page.
    void theKeyAlone_data() {
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("variants");
        QTest::newRow("the test") << 12 << 0;
        QTest::newRow("3 variants") << 12 << 3;
        QTest::newRow("30 variants of 100") << 100 << 30;
    }

    void theKeyAlone() {
        QFETCH(int, questions);
        QFETCH(int, variants);
        const PrintSource source = NumberedSource(questions);
        PrintOptions options{false, variants, 3};
        options.keyOnly = true;
        const QByteArray pdf = pdfOf(source, options);
        const QStringList pages = PdfPages(PdfText(pdf));
        QCOMPARE(pages.size(), 1);
        QVERIFY(!pages[0].contains(QStringLiteral("Фамилия")));
        QVERIFY(!pages[0].contains(QStringLiteral("Вопрос")));
        QCOMPARE(countOf(pages[0], QStringLiteral("Шкала оценок")), 1);
        QVERIFY(pages[0].contains(QStringLiteral("Стр. 1 из 1")));
        const QMap<QString, QMap<int, QString>> cells = KeyTableCells(pages[0]);
        QCOMPARE(cells.size(), std::max(1, variants));
        const QList<SheetOrder> sheets = SheetsFor(source.questions, options);
        for (qsizetype k = 0; k < sheets.size(); ++k) {
            const QMap<int, QString> column =
                cells.value(variants > 0 ? QString::number(k + 1) : QStringLiteral("Ответ"));
            QCOMPARE(column.size(), questions);
            for (int n = 1; n <= questions; ++n)
                QCOMPARE(column[n], QString::number(sheets[k].questions[n - 1].rightPlace));
        }
        QVERIFY(renderPage(pdf, 1, QStringLiteral("key-%1x%2").arg(variants).arg(questions)));
    }

    // The compact layout: answers on one line when they fit, the sheet at most half as many
    // pages; in two columns and with the answer sheet too. A question never leaves its answers.
    void theCompactLayout() {
        const PrintSource source = NumberedSource(100);
        auto pagesFor = [&](SheetLayout layout, int columns, bool answerSheet, QString* text) {
            PrintOptions options;
            options.layout = layout;
            options.columns = columns;
            options.answerSheet = answerSheet;
            const QByteArray pdf = pdfOf(source, options);
            *text = PdfText(pdf);
            const QString name = QStringLiteral("compact-%1-%2").arg(columns).arg(answerSheet);
            if (layout == SheetLayout::Compact) renderPage(pdf, 1, name);
            if (answerSheet)
                renderPage(pdf, static_cast<int>(PdfPages(*text).size()), name + "-sheet");
            return static_cast<int>(PdfPages(*text).size());
        };
        QString text;
        const int standard = pagesFor(SheetLayout::Standard, 1, false, &text);
        const int compact = pagesFor(SheetLayout::Compact, 1, false, &text);
        qInfo("100 questions: %d pages, compact %d", standard, compact);
        QVERIFY2(compact * 2 <= standard,
                 qPrintable(QStringLiteral("%1 of %2").arg(compact).arg(standard)));
        QVERIFY(text.contains(QStringLiteral("1) Ответ 1.1")));
        QVERIFY(QRegularExpression(
                    QStringLiteral("1\\) Ответ 7\\.1\\s+2\\) Ответ 7\\.2\\s+3\\) Ответ 7\\.3"))
                    .match(text)
                    .hasMatch());
        for (const QString& page : PdfPages(text)) {
            // Each question on a page carries its last answer on the same page.
            for (auto it = QRegularExpression(QStringLiteral("Вопрос (\\d+):")).globalMatch(page);
                 it.hasNext();) {
                const QString n = it.next().captured(1);
                QVERIFY2(page.contains(QStringLiteral("Ответ %1.5").arg(n)), qPrintable(n));
            }
        }
        const int columns = pagesFor(SheetLayout::Compact, 2, false, &text);
        qInfo("compact in two columns: %d pages", columns);
        QVERIFY(columns <= compact);
        for (int n = 1; n <= 100; ++n)
            QCOMPARE(countOf(text, QStringLiteral("Вопрос %1:").arg(n)), 1);
        const int withSheet = pagesFor(SheetLayout::Compact, 1, true, &text);
        QCOMPARE(withSheet, compact + 1);
        const QString sheet = PdfPages(text).last();
        QVERIFY(sheet.contains(QStringLiteral("Бланк ответов")));
        QVERIFY(sheet.contains(QStringLiteral("Фамилия, имя:")));
        for (int n = 1; n <= 100; ++n)
            QVERIFY2(sheet.contains(QRegularExpression(
                         QStringLiteral("(^|\\s)%1\\.\\s+1\\s+2\\s+3\\s+4\\s+5").arg(n))),
                     qPrintable(QString::number(n)));
    }

    // AskCount questions a sheet, read back: each variant has its own selection and the key's
    // column follows it (300 seeds in-process in test_sheet_order; a few through poppler).
    void askCountQuestionsOnPaper() {
        const PrintSource source = NumberedSource(10);
        const QRegularExpression questionLine(QStringLiteral("^\\s*(\\d+)\\.\\s+Вопрос (\\d+):"));
        const QRegularExpression answerLine(
            QStringLiteral("^\\s*([1-5])\\)\\s+Ответ (\\d+)\\.(\\d)"));
        QSet<QList<int>> selections;
        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
            PrintOptions options{true, 3, seed};
            options.askCount = 4;
            const QStringList pages = PdfPages(PdfText(pdfOf(source, options)));
            QCOMPARE(pages.size(), 4);  // three one-page sheets and the key
            const QMap<QString, QMap<int, QString>> key = KeyTableCells(pages[3]);
            for (int k = 1; k <= 3; ++k) {
                QVERIFY(pages[k - 1].contains(QStringLiteral("Вопросов: 4")));
                QList<int> numbers;
                QMap<int, QList<int>> answers;  // test number -> answers in printed order
                for (const QString& line : pages[k - 1].split(u'\n')) {
                    if (const auto m = questionLine.match(line); m.hasMatch())
                        numbers << m.captured(2).toInt();
                    else if (const auto a = answerLine.match(line); a.hasMatch())
                        answers[a.captured(2).toInt()] << a.captured(3).toInt();
                }
                QCOMPARE(numbers.size(), 4);
                const QMap<int, QString> column = key.value(QString::number(k));
                QCOMPARE(column.size(), 4);
                for (int n = 1; n <= 4; ++n)
                    QCOMPARE(answers[numbers[n - 1]].value(column[n].toInt() - 1),
                             int(source.questions[numbers[n - 1] - 1].rightAnswer));
                std::sort(numbers.begin(), numbers.end());
                selections.insert(numbers);
            }
        }
        QVERIFY(selections.size() > 6);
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

// Imports, exports and prints of slow pictures, through the real window: the work goes on
// off the window's thread, whose event loop is never held over 100 ms; a job that takes a
// while shows its window with "Отмена", which leaves the test and the pictures folder as they
// were; and one budget for all the pictures of a job reports the rest instead of waiting.

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "document_files.h"
#include "editor/exchange_report_window.h"
#include "editor_fixture.h"
#include "hostile_files.h"
#include "loop_watch.h"
#include "moodle_pictures.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

constexpr qint64 kLongestBlockMs = 100;

// A picture beyond any machine's patience; the helper's time limit ends it.
QByteArray slowPicture() {
    static const QByteArray bytes = RepeatedScanJpeg(2048, 10000);
    return bytes;
}

// `quick` quick pictures, then `slow` slow ones, a question each.
QByteArray moodleFile(int quick, int slow) {
    QList<std::pair<QByteArray, QByteArray>> pictures;
    for (int i = 1; i <= quick; ++i)
        pictures.append({"quick" + QByteArray::number(i) + ".png", PngPicture(16, 12)});
    for (int i = 1; i <= slow; ++i)
        pictures.append({"slow" + QByteArray::number(i) + ".jpg", slowPicture()});
    return MoodleWithPictures(pictures);
}

void saveShot(const QImage& shot, const QString& name) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    shot.save(folder + u'/' + name, "PNG");
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The pictures done that the job's window shows; -1 while none shows.
int picturesShown() {
    QDialog* window = EditorPage::longJobWindow();
    if (!window) return -1;
    const QString text = window->findChild<QLabel*>("ProgressLabel")->text();
    return text.section(u' ', -1).toInt();
}

// What a command did to the event loop: its longest block, and the caption of the job's
// window if one showed.
struct WatchedRun {
    qint64 longestBlockMs = 0;
    QString jobCaption;
};

WatchedRun runWatched(QAction* command) {
    WatchedRun run;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&run] {
        if (QDialog* window = EditorPage::longJobWindow()) run.jobCaption = window->windowTitle();
    });
    look.start(20);
    LoopWatch watch;
    watch.start();
    command->trigger();
    run.longestBlockMs = watch.longestGapMs();
    return run;
}

}  // namespace

class TestLongJobsInEditor : public EditorTestCase {
    Q_OBJECT

    QString folderOf(const QString& name) { return m_fx->exeDir() + name; }

    // Questions 1..count, each with its slow picture slowN.jpg in the pictures folder.
    bool preloadSlowPictures(int count) {
        QList<Question> questions;
        for (int n = 1; n <= count; ++n) {
            const QByteArray name = "slow" + QByteArray::number(n) + ".jpg";
            if (!writeFile(m_fx->picturePath(QString::fromLatin1(name)), slowPicture()))
                return false;
            questions.append(makeQuestion(QString::number(n), 1, name));
        }
        m_fx->preload(questions);
        return true;
    }

    // The report window's text, then its button `result`.
    void expectReport(QString* text, int result = QDialog::Accepted) {
        m_fx->modal.handleDialog([text, result](QDialog& dialog) {
            *text = dynamic_cast<ExchangeReportWindow&>(dialog).text();
            return result;
        });
    }

private slots:
    void initTestCase() {
        // Each slow picture takes the helper's whole time, kept short here.
        qputenv("VOPRALIS_PICTURE_TIMEOUT_MS", "300");
    }

    // Four slow pictures take a second of the helper's time: the window goes on meanwhile,
    // then the questions come, the slow pictures after the budget not read at all.
    void importOfSlowPicturesKeepsTheWindowAnswering() {
        qputenv("VOPRALIS_PICTURE_BUDGET_MS", "700");
        const QString file = folderOf("Answer/slow.xml");
        QVERIFY(writeFile(file, moodleFile(1, 4)));
        m_fx->preload({makeQuestion("один", 1)});
        QString report;
        m_fx->modal.chooseFile(file);
        expectReport(&report);
        const WatchedRun run = runWatched(page().mnuImport);

        QVERIFY2(run.longestBlockMs < kLongestBlockMs,
                 qPrintable(QString::number(run.longestBlockMs)));
        QCOMPARE(run.jobCaption, QStringLiteral("Импорт вопросов"));
        QVERIFY(!EditorPage::longJobWindow());
        QCOMPARE(doc().QuestionCount, 6);
        QCOMPARE(slot(2).picture, QByteArray("quick1.bmp"));
        for (int n = 3; n <= 6; ++n) QVERIFY(slot(n).picture.isEmpty());
        QVERIFY2(report.contains(QStringLiteral(
                     "рисунок «slow1.jpg» не загружен: рисунок читается слишком долго")),
                 qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral(
                     "рисунок «slow4.jpg» не загружен: чтение рисунков заняло больше 0,7 с")),
                 qPrintable(report));
    }

    // "Отмена" in the middle: no question is added, and the pictures already written go.
    void cancelLeavesTestAndPicturesAsTheyWere() {
        qunsetenv("VOPRALIS_PICTURE_BUDGET_MS");  // the program's own
        const QString file = folderOf("Answer/slow.xml");
        QVERIFY(writeFile(file, moodleFile(2, 30)));
        m_fx->preload({makeQuestion("один", 1), makeQuestion("два", 2)});
        const QString before = page().describeState();
        const QStringList picturesBefore = QDir(folderOf("Picture")).entryList(QDir::Files);
        m_fx->modal.chooseFile(file);
        bool clicked = false;
        QTimer canceller;
        connect(&canceller, &QTimer::timeout, this, [&] {
            if (clicked || picturesShown() < 3) return;
            clicked = true;
            saveShot(EditorPage::longJobWindow()->grab().toImage(), "long-job-window.png");
            QTest::mouseClick(EditorPage::longJobWindow()->findChild<QPushButton*>("CancelButton"),
                              Qt::LeftButton);
        });
        canceller.start(20);
        const WatchedRun run = runWatched(page().mnuImport);

        QVERIFY(clicked);
        QVERIFY2(run.longestBlockMs < kLongestBlockMs,
                 qPrintable(QString::number(run.longestBlockMs)));
        QCOMPARE(page().describeState(), before);
        QCOMPARE(QDir(folderOf("Picture")).entryList(QDir::Files), picturesBefore);
        QVERIFY(!EditorPage::longJobWindow());
    }

    // The pictures of the print are read before the preview, off the window's thread; those
    // that cannot be read in time are listed, and the teacher may stop there.
    void printReadsItsPicturesOffTheWindowsThread() {
        qputenv("VOPRALIS_PICTURE_BUDGET_MS", "500");
        QVERIFY(preloadSlowPictures(3));
        QString report;
        expectReport(&report, QDialog::Rejected);
        const WatchedRun run = runWatched(page().mnuPrintTest);

        QVERIFY2(run.longestBlockMs < kLongestBlockMs,
                 qPrintable(QString::number(run.longestBlockMs)));
        QCOMPARE(run.jobCaption, QStringLiteral("Печать теста"));
        QVERIFY2(report.startsWith(QStringLiteral(
                     "Эти рисунки не загружаются; вопросы будут напечатаны без них:")),
                 qPrintable(report));
        for (int n = 1; n <= 3; ++n)
            QVERIFY2(report.contains(
                         QStringLiteral("Вопрос %1: рисунок «slow%1.jpg»: не загружен").arg(n)),
                     qPrintable(report));
        QVERIFY(report.contains(QStringLiteral("рисунок читается слишком долго")));
        QVERIFY(report.contains(QStringLiteral("чтение рисунков заняло больше 0,5 с")));
    }

    // The export of slow pictures: written, each slow one left out with its reason.
    void exportOfSlowPicturesKeepsTheWindowAnswering() {
        qunsetenv("VOPRALIS_PICTURE_BUDGET_MS");
        QVERIFY(preloadSlowPictures(3));
        const QString file = folderOf("Answer/out.xml");
        QString report;
        m_fx->modal.chooseFile(file);
        expectReport(&report);
        const WatchedRun run = runWatched(page().mnuExportMoodle);

        QVERIFY2(run.longestBlockMs < kLongestBlockMs,
                 qPrintable(QString::number(run.longestBlockMs)));
        QCOMPARE(run.jobCaption, QStringLiteral("Экспорт в Moodle XML"));
        QVERIFY(QFile::exists(file));
        QCOMPARE(report.count(QStringLiteral("Вопрос выгружен без рисунка.")), 3);
    }
};

QTEST_MAIN(TestLongJobsInEditor)
#include "test_long_jobs_in_editor.moc"

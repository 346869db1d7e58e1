// Files made to hold the editor up: pictures that take its decoders seconds or for ever,
// texts too long to lay out, and files that are no test at all. The window must go on
// answering (a timer that asks for a turn every 10 ms gets one within a second) and keep
// every byte of the test.

#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QFile>
#include <QTest>

#include "editor_fixture.h"
#include "hostile_files.h"
#include "loop_watch.h"
#include "pictures/background_picture_loader.h"
#include "platform/widgets/image_box.h"
#include "platform/widgets/plain_text_box.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

constexpr qint64 kAnswersWithin = 1000;  // ms

}  // namespace

class TestHostileFiles : public EditorTestCase {
    Q_OBJECT

private:
    BackgroundPictureLoader* pictureLoader() {
        return form().findChild<BackgroundPictureLoader*>("PictureLoader");
    }

    void open(const QString& path, bool answersAMessage = false) {
        m_fx->modal.chooseFile(path);
        if (answersAMessage) m_fx->modal.answerMessage();
        page().mnuOpTest->trigger();
    }

private slots:
    void initTestCase() {
        // The program's own grace, not the one the other tests give every picture.
        qputenv("VOPRALIS_PICTURE_GRACE_MS", "50");
    }

    void slowPictureNeverHoldsTheWindow_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("endless");  // beyond any machine within the helper's time
        QTest::newRow("progressive JPEG, 10,000 repeated scans")
            << "scans.jpg" << RepeatedScanJpeg(2048, 10000) << true;
        QTest::newRow("progressive JPEG, 300 repeated scans")
            << "some-scans.jpg" << RepeatedScanJpeg(2048, 300) << false;
        QTest::newRow("WMF of 5,000 polygons") << "many.wmf" << ManyRecordWmf(5000) << false;
        QTest::newRow("EMF of 400 polygons") << "many.emf" << ManyRecordEmf(400) << false;
    }

    // The question shows at once; the picture when it is ready, or never if it is not ready
    // within the helper's time; the next question's picture does not wait for it.
    void slowPictureNeverHoldsTheWindow() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, endless);
        // Only the helper's time limit ends the endless one: a short limit spares the wait.
        qputenv("VOPRALIS_PICTURE_TIMEOUT_MS", endless ? "300" : "");  // empty: the program's own
        QVERIFY(!bytes.isEmpty());
        QVERIFY(writeFile(m_fx->picturePath(name), bytes));
        QVERIFY(writePicture(m_fx->picturePath("plain.bmp"), "BMP", {21, 17}));
        const QList<Question> questions = {makeQuestion("один", 1),
                                           makeQuestion("два", 2, name.toLatin1()),
                                           makeQuestion("три", 3, "plain.bmp")};
        m_fx->preload(questions);
        LoopWatch watch;
        watch.start();

        m_fx->next();

        QCOMPARE(page().StText->ansiText(), questions[1].question);
        QVERIFY(!page().Image1->isVisible());
        QVERIFY(pictureLoader()->busy());
        QTRY_VERIFY_WITH_TIMEOUT(!pictureLoader()->busy(), 10000);
        QVERIFY2(watch.longestGapMs() < kAnswersWithin,
                 qPrintable(QString::number(watch.longestGapMs())));
        if (endless) QVERIFY(!page().Image1->isVisible());
        if (page().Image1->isVisible()) QVERIFY(!page().Image1->picture().isNull());

        // Back to it, and straight on: the slow picture is dropped for the next one.
        m_fx->previous();
        m_fx->next();
        m_fx->next();
        QTRY_VERIFY(page().Image1->isVisible());
        QCOMPARE(page().Image1->picture().size(), QSize(21, 17));
        QVERIFY2(watch.longestGapMs() < kAnswersWithin,
                 qPrintable(QString::number(watch.longestGapMs())));
        for (int n = 1; n <= 3; ++n) QCOMPARE(slot(n), questions[n - 1]);
    }

    // A question of 1 MB and answers of 256 KB without a space, where Qt's layout would take
    // minutes: shown as a note with the beginning, read-only, and saved byte for byte.
    void longTextsOpenBrowseAndSaveWhole() {
        const QByteArray question(1024 * 1024, '\xFF');
        const QByteArray answer(256 * 1024, 'w');
        QByteArray file = "10 45 90 75 60\r\n" + question + "\r\n";
        for (int k = 1; k <= 5; ++k) file += (k == 2 ? "*" : "") + answer + "\r\n";
        file += "\r\nshort\r\na\r\n*b\r\nc\r\nd\r\ne\r\n\r\n";
        const QString path = m_fx->exeDir() + "Answer/long.txt";
        QVERIFY(writeFile(path, file));
        LoopWatch watch;
        watch.start();

        open(path);

        QVERIFY2(watch.longestGapMs() < kAnswersWithin,
                 qPrintable(QString::number(watch.longestGapMs())));
        QVERIFY(page().StText->holdsLongText());
        QVERIFY(page().StText->isReadOnly());
        QVERIFY(page().StText->toPlainText().startsWith(
            QStringLiteral("[Текст слишком длинный, чтобы показать его целиком: 1048576 знаков.")));
        QVERIFY(page().StText->toPlainText().size() < 5000);
        QCOMPARE(page().StText->ansiText(), question);
        for (int k = 1; k <= 5; ++k) QVERIFY(page().answerBox(k)->holdsLongText());
        // A click and a key in the box change nothing.
        m_fx->typeInto(page().StText, "x");
        QCOMPARE(page().StText->ansiText(), question);

        m_fx->next();
        QVERIFY(!page().StText->isReadOnly());
        QCOMPARE(page().StText->ansiText(), QByteArray("short"));
        m_fx->previous();
        QVERIFY(page().StText->holdsLongText());
        QVERIFY2(watch.longestGapMs() < kAnswersWithin,
                 qPrintable(QString::number(watch.longestGapMs())));

        const QString copy = m_fx->exeDir() + "Answer/copy.txt";
        m_fx->modal.chooseFile(copy);
        page().mnuSave->trigger();
        QCOMPARE(readFile(copy), file);
    }

    void noTestFileIsRefusedBeforeItIsRead_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("FIFO named .txt") << "fifo" << QStringLiteral("это не обычный файл");
        QTest::newRow("/dev/zero behind a link")
            << "device" << QStringLiteral("это не обычный файл");
        QTest::newRow("2 GB sparse file")
            << "sparse"
            << QStringLiteral(
                   "файл слишком велик для теста (2147483648 байт, а тест не бывает "
                   "больше 16777216 байт)");
    }

    void noTestFileIsRefusedBeforeItIsRead() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString path = m_fx->exeDir() + "Answer/hostile.txt";
        const QByteArray native = QFile::encodeName(path);
        if (kind == u"fifo") {
            QCOMPARE(mkfifo(native.constData(), 0600), 0);
        } else if (kind == u"device") {
            QVERIFY(QFile::link("/dev/zero", path));
        } else {
            QFile sparse(path);
            QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(2LL * 1024 * 1024 * 1024));
        }
        m_fx->preload({makeQuestion("один", 1), makeQuestion("два", 2)});
        const QString before = page().describeState();

        open(path, true);

        QCOMPARE(m_fx->modal.messages.size(), 1);
        QCOMPARE(m_fx->modal.messages.first().text,
                 QStringLiteral("Не удается открыть файл «%1»: %2").arg(path, reason));
        QCOMPARE(page().describeState(), before);
    }
};

QTEST_MAIN(TestHostileFiles)
#include "test_hostile_files.moc"

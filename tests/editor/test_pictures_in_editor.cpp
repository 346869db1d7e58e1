// Pictures of questions in the editor: attaching one through the picture dialog, removing
// it, and what showing a question does with the picture box and the remove button.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>

#include "core/ansi.h"
#include "editor_fixture.h"
#include "platform/widgets/image_box.h"
#include "platform/widgets/plain_text_box.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/tool_bar.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

// The two sizes differ so that a size check tells which picture the box holds. The tests write 21
// by 17 for a picture shown earlier and 33 by 25 for the one that the step under test should
// bring.
const QSize kSourceSize(21, 17);
const QSize kTargetSize(33, 25);

// True only when the file opened and every byte went in; a failed write returns -1, which never
// equals a size. The file is closed, and so flushed, as the QFile goes out of scope, so whoever
// reads the path next finds all the bytes.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A start of a JPEG file whose data never comes.
const QByteArray kDamagedJpeg("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00 and then nothing of a picture");

}  // namespace

// The tests put real files on disk, act through the fixture, then compare three things that can
// disagree: the stored slot, the picture box Image1 and the remove button SpeedButton4. Going back
// to a question whose file is missing, for instance, hides the box but leaves the button enabled
// and the name stored.
class TestPicturesInEditor : public EditorTestCase {
    Q_OBJECT

private slots:
    // The format is what the file is written as, apart from its extension: photo.jpeg and
    // PHOTO.JPG are both written as JPG. In the last row the file lies outside the pictures
    // folder, which changes only what a later showing finds.
    void attachPicture_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("inPicturesFolder");
        QTest::newRow("bitmap") << "flower.bmp" << QByteArray("BMP") << true;
        QTest::newRow("jpeg") << "flower.jpg" << QByteArray("JPG") << true;
        QTest::newRow("jpeg, long extension") << "photo.jpeg" << QByteArray("JPG") << true;
        QTest::newRow("icon") << "sign.ico" << QByteArray("ICO") << true;
        QTest::newRow("upper-case extension") << "PHOTO.JPG" << QByteArray("JPG") << true;
        QTest::newRow("Cyrillic name") << "рисунок.bmp" << QByteArray("BMP") << true;
        QTest::newRow("from another folder") << "elsewhere.bmp" << QByteArray("BMP") << false;
    }

    // Attaches a file to question 1, then leaves the question and comes back. For elsewhere.bmp
    // the first showing uses the chosen path and succeeds; the second has only the stored name to
    // go by, so the box is hidden while the button stays enabled.
    void attachPicture() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, format);
        QFETCH(bool, inPicturesFolder);
        const QString path = inPicturesFolder
                                 ? m_fx->picturePath(fileName)
                                 : m_fx->exeDir() + QStringLiteral("Answer/") + fileName;
        QVERIFY(writePicture(path, format.constData(), kTargetSize));
        const Question first = makeQuestion("один", 1);
        m_fx->preload({first, makeQuestion("два", 2)});
        // The question starts without a picture and with a hidden box, so the visible box checked
        // later can only come from attaching.
        QVERIFY(!page().Image1->isVisible());
        // The file dialog's answer is set up before the dialog is opened by the attaching below.
        m_fx->modal.chooseFile(path);

        m_fx->attachPicture();

        QCOMPARE(m_fx->modal.fileRequests.size(), 1);
        const FileDialogRequest& request = m_fx->modal.fileRequests.first();
        QCOMPARE(request.kind, FileDialogKind::OpenPicture);
        // The dialog starts in the pictures folder wherever the chosen file lies.
        QCOMPARE(request.directory, m_fx->exeDir() + QStringLiteral("Picture"));
        // The whole question is compared, so attaching may change the picture field and nothing
        // else. The field takes the bare file name in the ANSI encoding, without its folder, also
        // for a file from another folder.
        Question expected = first;
        expected.picture = ansi(fileName);
        QCOMPARE(slot(1), expected);
        QVERIFY(page().Image1->isVisible());
        QCOMPARE(page().Image1->picture().size(), kTargetSize);
        QVERIFY(page().SpeedButton4->isEnabled());
        QVERIFY(doc().Modified);

        // Later showings look for the name in the pictures folder only.
        m_fx->next();
        // Coming back shows question 1 from its stored name, no longer from the path given to the
        // dialog.
        m_fx->previous();
        QCOMPARE(page().Image1->isVisible(), inPicturesFolder);
        QVERIFY(page().SpeedButton4->isEnabled());
        QCOMPARE(slot(1).picture, ansi(fileName));
    }

    // The picture column belongs to question 2, the one being edited; question 1 has shown.bmp in
    // every row. The last row opens question 1 first and steps on, so that question 2 is reached
    // with a picture already loaded.
    void attachCancelled_data() {
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<bool>("fromPictureQuestion");
        QTest::newRow("question without a picture") << QByteArray() << false;
        QTest::newRow("question with a picture") << QByteArray("shown.bmp") << false;
        QTest::newRow("question without one, reached from one with a picture")
            << QByteArray() << true;
    }

    // A cancelled dialog changes neither slot nor the Modified flag, but the box is visible and
    // the remove button enabled afterwards, even where question 2 has no picture name.
    void attachCancelled() {
        QFETCH(QByteArray, picture);
        QFETCH(bool, fromPictureQuestion);
        QVERIFY(writePicture(m_fx->picturePath("shown.bmp"), "BMP", kSourceSize));
        const QList<Question> questions = {makeQuestion("один", 1, "shown.bmp"),
                                           makeQuestion("два", 2, picture)};
        m_fx->preload(questions, fromPictureQuestion ? 1 : 2);
        if (fromPictureQuestion) m_fx->next();
        // Taken after the step to question 2 and just before attaching, so the comparison holds
        // for each row, whatever picture the box was left with.
        const QImage held = page().Image1->picture();
        const bool modified = doc().Modified;
        m_fx->modal.cancelFileDialog();

        m_fx->attachPicture();

        QCOMPARE(m_fx->modal.fileRequests.size(), 1);
        QVERIFY(page().Image1->isVisible());  // with whatever picture it had
        QCOMPARE(page().Image1->picture(), held);
        QVERIFY(page().SpeedButton4->isEnabled());
        QCOMPARE(slot(1), questions[0]);
        QCOMPARE(slot(2), questions[1]);
        QCOMPARE(doc().Modified, modified);
    }

    // The content column has three uses: "png" or "bmp" names a format in which a good picture is
    // written, an empty value leaves the file out, and other bytes are written as they are. So
    // a.b, ab and picture.png hold loadable images and are refused for their names alone.
    void attachFailureIsReported_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("damaged jpeg") << "broken.jpg" << kDamagedJpeg;
        QTest::newRow("missing file") << "absent.bmp" << QByteArray();
        QTest::newRow("format that is not loaded") << "picture.png" << QByteArray("png");
        // Every loadable extension has 4 characters with its dot, so a name part under
        // 4 characters never loads.
        QTest::newRow("name part under 4 characters") << "a.b" << QByteArray("bmp");
        QTest::newRow("name without extension") << "ab" << QByteArray("bmp");
    }

    // A failed attach gives one error message and leaves the question, the Modified flag and the
    // picture on view as they were.
    void attachFailureIsReported() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        const QString path = m_fx->picturePath(fileName);
        if (content == "png" || content == "bmp")
            QVERIFY(writePicture(path, content.constData()));
        else if (!content.isEmpty())
            QVERIFY(writeFile(path, content));
        QVERIFY(writePicture(m_fx->picturePath("before.bmp"), "BMP", kSourceSize));
        // The question already has a picture that loads, so the checks at the end can see that the
        // failure did not replace or hide it.
        const Question question = makeQuestion("один", 3, "before.bmp");
        m_fx->preload({question});
        QCOMPARE(page().Image1->picture().size(), kSourceSize);
        m_fx->modal.chooseFile(path);
        // The error report waits for an answer too, so one is set up after the file choice.
        m_fx->modal.answerMessage();

        m_fx->attachPicture();

        QCOMPARE(m_fx->modal.messages.size(), 1);
        const MessageRequest& report = m_fx->modal.messages.first();
        QCOMPARE(report.kind, MessageKind::Error);
        QVERIFY2(report.text.contains(fileName), qPrintable(report.text));
        QCOMPARE(slot(1), question);
        QVERIFY(!doc().Modified);
        QVERIFY(page().Image1->isVisible());
        QCOMPARE(page().Image1->picture().size(), kSourceSize);
        QVERIFY(page().SpeedButton4->isEnabled());
    }

    // In the second row gone.bmp is never written. The button must be enabled all the same, or a
    // name without its file could not be taken out of the question.
    void removePicture_data() {
        QTest::addColumn<QByteArray>("picture");
        QTest::newRow("picture on view") << QByteArray("shown.bmp");
        QTest::newRow("picture file missing") << QByteArray("gone.bmp");
    }

    void removePicture() {
        QFETCH(QByteArray, picture);
        QVERIFY(writePicture(m_fx->picturePath("shown.bmp"), "BMP"));
        const Question question = makeQuestion("один", 2, picture);
        // Question 2 uses the same file name, so the removal from question 1 can be seen to leave
        // the other slot alone.
        m_fx->preload({question, makeQuestion("два", 3, "shown.bmp")});
        QVERIFY(page().SpeedButton4->isEnabled());

        m_fx->removePicture();

        Question expected = question;
        expected.picture.clear();
        QCOMPARE(slot(1), expected);
        QCOMPARE(slot(2).picture, QByteArray("shown.bmp"));
        QVERIFY(!page().SpeedButton4->isEnabled());
        QVERIFY(!page().Image1->isVisible());
        QVERIFY(doc().Modified);
        // Removing clears the name in the question and leaves the file on disk, where other
        // questions may still need it.
        QVERIFY(QFile::exists(m_fx->picturePath("shown.bmp")));
    }

    // After "new test" the remove button is still enabled from the question before, though the
    // table is empty. Pressing it then must disable the button, hide the box and set Modified
    // without writing into any slot.
    void removePictureAfterNewTestChangesNoSlot() {
        QVERIFY(writePicture(m_fx->picturePath("shown.bmp"), "BMP"));
        m_fx->newQuestion();
        m_fx->modal.chooseFile(m_fx->picturePath("shown.bmp"));
        m_fx->attachPicture();
        m_fx->modal.answerMessage(MessageAnswer::No);  // not saved
        page().mnuNew->trigger();
        // Reset by hand, so that the Modified flag checked below can only come from the removal.
        doc().Modified = false;
        QVERIFY(page().SpeedButton4->isEnabled());

        m_fx->removePicture();

        QVERIFY(!page().SpeedButton4->isEnabled());
        QVERIFY(!page().Image1->isVisible());
        QVERIFY(doc().Modified);
        QVERIFY(doc().table == QuestionTable{});
    }

    // What showing a question does with the remove button, by the way the question is
    // reached and the picture name it holds.
    void showingAQuestion_data() {
        QTest::addColumn<bool>("next");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("enabledBefore");
        QTest::addColumn<bool>("expectedEnabled");
        const QStringList kinds = {"none",
                                   "short",
                                   "loads",
                                   "missing",
                                   "damaged",
                                   "in a subfolder",
                                   "in the parent folder",
                                   "with a backslash"};
        // Two directions, eight kinds and two button states make 32 rows.
        for (bool next : {true, false}) {
            for (const QString& kind : kinds) {
                for (bool before : {false, true}) {
                    // For example, "missing" reached by Previous gives an enabled button from
                    // either state, while by Next a disabled button stays disabled and an enabled
                    // one stays enabled. "loads" enables it both ways.
                    bool expected;
                    // A name with folder parts counts as no picture, as a short one does.
                    if (kind == "none" || kind == "short" || kind.startsWith("in ") ||
                        kind == "with a backslash")
                        expected = false;
                    else if (!next || kind == "loads")
                        expected = true;
                    else
                        expected = before;  // Next enables it only once the picture has loaded
                    QTest::addRow("%s, %s, button %s", next ? "next" : "previous", qPrintable(kind),
                                  before ? "enabled" : "disabled")
                        << next << kind << before << expected;
                }
            }
        }
    }

    // Steps from a source question to a target and checks the button, the box and the stored name,
    // then stores the target by choosing an answer. The source sets the button's state before the
    // step; the target holds the name under test.
    void showingAQuestion() {
        QFETCH(bool, next);
        QFETCH(QString, kind);
        QFETCH(bool, enabledBefore);
        QFETCH(bool, expectedEnabled);
        const QString pictures = m_fx->exeDir() + QStringLiteral("Picture/");
        QVERIFY(writePicture(pictures + "source.bmp", "BMP", kSourceSize));
        QVERIFY(writePicture(pictures + "shown.bmp", "BMP", kTargetSize));
        QVERIFY(writeFile(pictures + "broken.jpg", kDamagedJpeg));
        // QDir::mkdir returns false for a folder that already exists, so each row relies on a
        // fresh pictures folder.
        QVERIFY(QDir(pictures).mkdir("sub"));
        // The files behind the names with a folder exist, so only the name keeps them hidden.
        QVERIFY(writePicture(pictures + "sub/inner.bmp", "BMP", kTargetSize));
        QVERIFY(writePicture(m_fx->exeDir() + "outside.bmp", "BMP", kTargetSize));
        // Where the backslash is an ordinary character, as on Linux, this is a file of that very
        // name directly in the pictures folder; on Windows it is inner.bmp in the folder sub.
        QVERIFY(writePicture(pictures + "sub\\inner.bmp", "BMP", kTargetSize));
        const QMap<QString, QByteArray> names = {{"none", ""},
                                                 {"short", "a.b"},
                                                 {"loads", "shown.bmp"},
                                                 {"missing", "absent.jpg"},
                                                 {"damaged", "broken.jpg"},
                                                 {"in a subfolder", "sub/inner.bmp"},
                                                 {"in the parent folder", "../outside.bmp"},
                                                 {"with a backslash", "sub\\inner.bmp"}};
        // With source.bmp the button is enabled before the step, with an empty name it is
        // disabled; the check before the step confirms it.
        const Question source = makeQuestion("откуда", 1, enabledBefore ? "source.bmp" : "");
        const Question target = makeQuestion("куда", 2, names.value(kind));
        // The source is question 1 for Next and question 2 for Previous, so a single step lands on
        // the target. That is why the target's slot below is 2 or 1.
        if (next)
            m_fx->preload({source, target}, 1);
        else
            m_fx->preload({target, source}, 2);
        QCOMPARE(page().SpeedButton4->isEnabled(), enabledBefore);

        if (next)
            m_fx->next();
        else
            m_fx->previous();

        QCOMPARE(page().SpeedButton4->isEnabled(), expectedEnabled);
        QCOMPARE(page().Image1->isVisible(), kind == "loads");
        // The target's size rules out a picture left over from the source. For the other kinds
        // only the box's visibility is checked, not what it holds.
        if (kind == "loads") QCOMPARE(page().Image1->picture().size(), kTargetSize);
        QCOMPARE(doc().table.slot(next ? 2 : 1).picture, names.value(kind));
        // Showing a missing or damaged picture stays silent, unlike attaching one.
        QVERIFY(m_fx->modal.messages.isEmpty());

        // Storing the question keeps the name, whatever was shown.
        m_fx->clickAnswer(4);
        QCOMPARE(doc().table.slot(next ? 2 : 1).picture, names.value(kind));
        // The target was made with answer 2, so finding 4 proves that the click did store the
        // question and that the name above survived a real store.
        QCOMPARE(doc().table.slot(next ? 2 : 1).rightAnswer, 4);
    }

    void screenshotOfAQuestionWithAJpegPicture() {
        QImage image(320, 240, QImage::Format_RGB32);
        {
            // The block ends the painter before the image is saved.
            QPainter painter(&image);
            QLinearGradient sky(0, 0, 0, 240);
            sky.setColorAt(0, QColor(70, 130, 200));
            sky.setColorAt(1, QColor(230, 240, 255));
            painter.fillRect(image.rect(), sky);
            painter.setBrush(QColor(250, 200, 40));
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(QPoint(240, 60), 35, 35);
            painter.setBrush(QColor(40, 120, 50));
            painter.drawRect(0, 180, 320, 60);
            painter.setPen(Qt::black);
            painter.setFont(QFont("DejaVu Sans", 20, QFont::Bold));
            painter.drawText(QRect(0, 190, 320, 40), Qt::AlignCenter, QStringLiteral("Солнце"));
        }
        const QString path = m_fx->picturePath(QStringLiteral("солнце.jpg"));
        QVERIFY(image.save(path, "JPG"));

        m_fx->newQuestion();
        m_fx->typeInto(page().StText, "Что изображено на рисунке?\nВыберите один ответ.");
        const QStringList answers = {"Луна", "Солнце", "Звезда", "Облако", "Радуга"};
        // The boxes count from 1 and the list from 0: box 2 takes "Солнце", found again below as
        // answers[1].
        for (int k = 1; k <= 5; ++k) m_fx->typeInto(page().answerBox(k), answers[k - 1]);
        m_fx->clickAnswer(2);
        m_fx->modal.chooseFile(path);
        m_fx->attachPicture();
        QCOMPARE(slot(1).picture, ansi(QStringLiteral("солнце.jpg")));
        QCOMPARE(slot(1).answers[1], ansi("Солнце"));
        QVERIFY(page().Image1->isVisible());

        const QImage shot = form().grab().toImage();
        QVERIFY(!shot.isNull());
        // The middle of the picture box shows the picture, not the window's grey.
        const QPoint middle = page().Image1->mapTo(&form(), page().Image1->rect().center());
        // Halfway down the image the sky is about (150, 185, 227), far enough from the grey (160,
        // 160, 164) for JPEG losses not to matter.
        QVERIFY(shot.pixelColor(middle) != QColor(160, 160, 164));
        const QString folder =
            QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(shot.save(folder + QStringLiteral("/editing-jpeg.png"), "PNG"));
    }
};

QTEST_MAIN(TestPicturesInEditor)
#include "test_pictures_in_editor.moc"

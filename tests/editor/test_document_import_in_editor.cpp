// "Импорт из документа..." through the real window: the scripted file dialog, the window
// "Импорт из документа" with its check boxes driven by keys and clicks, nothing added before
// "Загрузить", the import undone as one step, the pictures shown when the helper has decoded
// them, and a teacher's text chosen for "Импорт вопросов..." taken to the same window.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "core/ansi.h"
#include "document_files.h"
#include "editor/exchange_report_window.h"
#include "editor_fixture.h"
#include "fake_soffice.h"

using namespace vopralis;
using namespace vopralis::testing;

namespace {

// VOPRALIS_TEST_DATA has to be defined as a string literal, because the compiler joins it with
// "/documents/" inside QStringLiteral.
QString documentFixture(const QString& name) {
    return QStringLiteral(VOPRALIS_TEST_DATA "/documents/") + name;
}

// A .rtf file in a folder with a stand-in soffice that takes `seconds`, first on PATH while
// this lives.
class LegacyDocument {
public:
    explicit LegacyDocument(int seconds) : m_path(qgetenv("PATH")) {
        qputenv("PATH", m_dir.path().toUtf8() + ':' + m_path);
        QFile out(file());
        // The chain stops at the first failure and leaves m_ready false, which is why the tests
        // check ready() before they start an import. The file is closed when `out` goes out of
        // scope at the end of the constructor, so it is complete on disk before a test passes its
        // path on.
        m_ready = WriteFakeSoffice(m_dir.path(), seconds, documentFixture("word-shaped.docx")) &&
                  out.open(QIODevice::WriteOnly) && out.write("{\\rtf1 x}") > 0;
    }
    // This body runs before the members are destroyed, so PATH no longer names the folder by the
    // time m_dir removes it.
    ~LegacyDocument() { qputenv("PATH", m_path); }
    bool ready() const { return m_ready; }
    QString file() const { return m_dir.filePath(QStringLiteral("old.rtf")); }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
    bool m_ready = false;
};

// Copies of what the window showed, filled by the handler of expectPreview while the window is
// open. The tests read them after the import has returned, when the widgets themselves can no
// longer be relied on.
struct SeenPreview {
    QString caption;
    QStringList questions;
    QStringList details;  // the lines under each question, joined by " / "
    QList<bool> ticked;   // after the keys were pressed
    QString report;
    // Starts at -1, which no real count can be, so a window that never opened is not mistaken for
    // a test with no questions.
    int countWhileShown = -1;
    QStringList picturesWhileShown;
};

QStringList topLevelTexts(const QTreeWidget& list) {
    QStringList texts;
    for (int i = 0; i < list.topLevelItemCount(); ++i) texts << list.topLevelItem(i)->text(0);
    return texts;
}

// A file of the bytes in the folder; empty when it could not be written.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    // The size check catches a short write as well as a failed one. Callers check the returned
    // path with isEmpty() before they import. `out` closes on return, so the bytes are on disk by
    // then.
    QFile out(dir.filePath(name));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) return {};
    return out.fileName();
}

// Neither the folder nor the save is checked: the pictures are for a person to look at, and no
// test result depends on them. A shot of the same name from an earlier run is overwritten.
void saveShot(const QImage& shot, const QString& name) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    shot.save(folder + u'/' + name, "PNG");
}

}  // namespace

// Apart from the menu check, the tests here follow one order. They first script the answers, the
// file and then the windows in the order in which they will open, then choose the menu item, and
// look at the document after that call has returned. An answer scripted after the menu item would
// come too late.
class TestDocumentImportInEditor : public EditorTestCase {
    Q_OBJECT

    QStringList pictures() const {
        // entryList sorts by name by default and gives an empty list for a missing folder, so two
        // listings can be compared directly to see whether a picture was added.
        return QDir(m_fx->exeDir() + QStringLiteral("Picture")).entryList(QDir::Files);
    }

    // The next preview: what it shows, then Space on the questions of `untick` (0-based) and
    // a click on "Загрузить", or on "Отмена".
    void expectPreview(SeenPreview* seen, QList<int> untick, bool load = true) {
        // The handler runs later, inside chooseServiceItem, so `untick` and `load` are captured by
        // value. `seen` is a plain pointer, and what it points to must live until that call
        // returns.
        m_fx->modal.handleDialog([this, seen, untick, load](QDialog& window) {
            seen->caption = window.windowTitle();
            // The count and the picture files are taken before a key or button is pressed, so they
            // show what opening the window alone has done.
            seen->countWhileShown = doc().QuestionCount;
            seen->picturesWhileShown = pictures();
            auto* list = window.findChild<QTreeWidget*>(QStringLiteral("QuestionList"));
            auto* report = window.findChild<QPlainTextEdit*>(QStringLiteral("ReportText"));
            // If a widget is not found, the window is rejected instead of being left open, and
            // `questions` stays empty for the test's comparison to fail on. The int() cast is
            // needed because the returns of the lambda must agree in type with window.result().
            if (!list || !report) return int(QDialog::Rejected);
            seen->questions = topLevelTexts(*list);
            seen->report = report->toPlainText();
            window.show();
            // The shot is named after the running test function, so tests that share this helper
            // do not overwrite one another's picture.
            saveShot(window.grab().toImage(),
                     QStringLiteral("document-import-%1.png").arg(QTest::currentTestFunction()));
            list->setFocus();
            // Space acts on the current item, so the row is made current first. The key is pressed
            // whatever the state of the box, which lets a test also check that a box refuses to
            // change.
            for (int row : untick) {
                list->setCurrentItem(list->topLevelItem(row));
                QTest::keyClick(list, Qt::Key_Space);
            }
            // Read after the keys, so `ticked` holds the final state of the boxes. A question with
            // two answers and no marked one gives "1) Тверь / 2) Москва / Правильный ответ не
            // отмечен" in `details`.
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* item = list->topLevelItem(i);
                QStringList lines;
                for (int k = 0; k < item->childCount(); ++k) lines << item->child(k)->text(0);
                seen->details << lines.join(QStringLiteral(" / "));
                seen->ticked << (item->checkState(0) == Qt::Checked);
            }
            const char* button = load ? "LoadButton" : "CancelButton";
            // The click closes the window through its own button, and result() then gives the code
            // that the button set, so the import goes on as it would for a user.
            QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
            return window.result();
        });
    }

    // The cast is unchecked, so the window that meets this handler must be the report. It is
    // therefore scripted after expectPreview, and left out where the preview is cancelled. The
    // text is copied before the click closes the window.
    void expectReport(QString* text) {
        m_fx->modal.handleDialog([text](QDialog& dialog) {
            auto& window = static_cast<ExchangeReportWindow&>(dialog);
            *text = window.text();
            QTest::mouseClick(window.acceptButton(), Qt::LeftButton);
            return window.result();
        });
    }

private slots:
    void itemFollowsTheOtherImport() {
        const QList<QAction*> items = form().findChild<QMenu*>("mnuService")->actions();
        const qsizetype at = items.indexOf(page().mnuImport);
        // Without this check a missing item would give -1, and at + 1 would then compare the first
        // item of the menu. At the other end, value() gives a null pointer past the last item, so
        // the comparison fails cleanly.
        QVERIFY(at >= 0);
        QCOMPARE(items.value(at + 1), page().mnuImportDocument);
        QCOMPARE(page().mnuImportDocument->text(), QStringLiteral("Импорт из документа..."));
    }

    void loadsTheTickedQuestionsAsOneStep() {
        m_fx->preload({makeQuestion("1", 1)});
        const QStringList before = pictures();
        SeenPreview preview;
        QString report;
        m_fx->modal.chooseFile(documentFixture("word-shaped.docx"));
        // The document holds three questions and Space clears the box of the first, so two go in
        // after the one preloaded: 1 + 2 = 3.
        expectPreview(&preview, {0});
        expectReport(&report);
        m_fx->chooseServiceItem(page().mnuImportDocument);

        QCOMPARE(m_fx->modal.fileRequests.value(0).filters.value(0),
                 QStringLiteral("Документы (*.docx *.odt *.txt *.doc *.rtf)"));
        QCOMPARE(preview.caption, QStringLiteral("Импорт из документа"));
        QCOMPARE(preview.questions, (QStringList{"1. Который орган клетки даёт ей энергию?",
                                                 "2. Какой орган показан на рисунке?",
                                                 "3. Сколько камер в сердце человека?"}));
        // The title of the document belongs to no question, so the preview names it as skipped
        // text instead of dropping it silently.
        QVERIFY2(preview.report.contains(QStringLiteral("Пропущен текст: «Тест по биологии»")),
                 qPrintable(preview.report));
        // Nothing was added, and no picture written, while the window was open.
        QCOMPARE(preview.countWhileShown, 1);
        QCOMPARE(preview.picturesWhileShown, before);

        QVERIFY2(report.startsWith(QStringLiteral("Загружено вопросов: 2.")), qPrintable(report));
        QCOMPARE(doc().QuestionCount, 3);
        // Slot 1 holds the preloaded question and the first of the document was unticked, so its
        // second lands in slot 2. The number "2." seen in the preview is not part of the stored
        // text.
        QCOMPARE(FromAnsi(doc().table.slot(2).question),
                 QStringLiteral("Какой орган показан на рисунке?"));
        QCOMPARE(doc().table.slot(2).rightAnswer, 1);
        QCOMPARE(doc().table.slot(3).rightAnswer, 2);
        // The slot keeps a bare file name, which picturePath turns into a path. Both the name and
        // the file are checked, since either could be there without the other.
        const QString picture = QString::fromLatin1(doc().table.slot(2).picture);
        QVERIFY(picture.endsWith(QStringLiteral(".bmp")));
        QVERIFY(QFile::exists(m_fx->picturePath(picture)));

        // One step of the history takes the whole import back.
        m_fx->chooseServiceItem(page().mnuUndo);
        QCOMPARE(doc().QuestionCount, 1);
    }

    // The window opens at once; the picture comes from the helper while it is open, small.
    void showsThePictureWhenReady() {
        m_fx->preload({makeQuestion("1", 1)});
        QTemporaryDir dir;
        // A document with one picture in the question's paragraph. The run refers to it as
        // rIdp.png, which is "rId" followed by the name p.png given in the list of pictures.
        const QString file =
            writeFile(dir, "picture.docx",
                      BuildDocx(DocxParagraph(DocxRun(QStringLiteral("1. Что на рисунке?")) +
                                              DocxPicture(QStringLiteral("rIdp.png"))) +
                                    DocxParagraph(DocxRun(QStringLiteral("а) Прямоугольник*"))) +
                                    DocxParagraph(DocxRun(QStringLiteral("б) Круг"))),
                                {{QStringLiteral("p.png"), PngPicture(400, 200)}}));
        QVERIFY(!file.isEmpty());
        // Both flags start with the value that fails the test, so a handler that never runs, or
        // that leaves early, cannot pass.
        bool shownAtOnce = true;
        bool shownLater = false;
        QImage picture;
        m_fx->modal.chooseFile(file);
        m_fx->modal.handleDialog([&](QDialog& window) {
            auto* list = window.findChild<QTreeWidget*>(QStringLiteral("QuestionList"));
            // Children 0 and 1 are the two answers, so the picture's line is child 2.
            QTreeWidgetItem* line = list ? list->topLevelItem(0)->child(2) : nullptr;
            if (!line || !line->text(0).startsWith(QStringLiteral("Рисунок: ")))
                return int(QDialog::Rejected);
            // Read before the window is shown and before events are processed here, so a picture
            // decoded while the window was being built would be noticed.
            shownAtOnce = !line->icon(0).isNull();
            window.show();
            // qWaitFor keeps the event loop running, which lets the decoded picture arrive. It
            // returns as soon as the icon is there, and 10 seconds is the limit, not the usual
            // wait.
            shownLater = QTest::qWaitFor([line] { return !line->icon(0).isNull(); }, 10'000);
            if (shownLater) {
                // On a dense screen the pixmap can hold more pixels than its logical size, so the
                // comparison below divides by devicePixelRatio. The 400 x 200 picture is scaled by
                // 96 / 400 = 0.24, which makes the height 200 x 0.24 = 48.
                picture = line->icon(0).pixmap(list->iconSize()).toImage();
                saveShot(window.grab().toImage(), QStringLiteral("document-import-picture.png"));
            }
            QTest::mouseClick(window.findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
            return window.result();
        });
        m_fx->chooseServiceItem(page().mnuImportDocument);
        QVERIFY(!shownAtOnce);
        QVERIFY(shownLater);
        // Shrunk to the list's side, the proportions kept, the colour as drawn.
        QCOMPARE(picture.size() / picture.devicePixelRatio(), QSize(96, 48));
        QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() / 2),
                 QColor(Qt::darkCyan));
        QCOMPARE(doc().QuestionCount, 1);
    }

    // A numbered text that no exchange format reads is a teacher's document: "Импорт
    // вопросов..." shows it in "Импорт из документа" rather than refusing it.
    void theOtherImportTakesATeachersText() {
        m_fx->preload({makeQuestion("1", 1)});
        QTemporaryDir dir;
        const QString file =
            writeFile(dir, "test.txt",
                      QStringLiteral("Тест по географии\n1. Столица России?\nа) Тверь\nб) Москва*\n"
                                     "2. Самая длинная река?\nа) Нил*\nб) Дон\n")
                          .toUtf8());
        QVERIFY(!file.isEmpty());
        SeenPreview preview;
        QString report;
        m_fx->modal.chooseFile(file);
        // Nothing is unticked, so both questions go in and the count rises from 1 to 3.
        expectPreview(&preview, {});
        expectReport(&report);
        m_fx->chooseServiceItem(page().mnuImport);
        QCOMPARE(preview.caption, QStringLiteral("Импорт из документа"));
        QCOMPARE(preview.questions, (QStringList{"1. Столица России?", "2. Самая длинная река?"}));
        // An empty list shows that no message box refused the file on the way to the preview.
        QVERIFY(m_fx->modal.messages.isEmpty());
        QCOMPARE(doc().QuestionCount, 3);
        // The asterisk stands after "б) Москва", the second answer, and right answers are counted
        // from 1.
        QCOMPARE(doc().table.slot(2).rightAnswer, 2);
    }

    void cancelAddsNothing() {
        m_fx->preload({makeQuestion("1", 1)});
        const QStringList before = pictures();
        SeenPreview preview;
        m_fx->modal.chooseFile(documentFixture("lists.odt"));
        // No report is scripted after this, as a cancelled preview ends the import.
        expectPreview(&preview, {}, false);
        m_fx->chooseServiceItem(page().mnuImportDocument);
        // Shows that the window had really opened with the questions of the document, so the
        // unchanged count below is due to the cancel.
        QCOMPARE(preview.questions.size(), 2);
        QCOMPARE(doc().QuestionCount, 1);
        QVERIFY(!doc().Modified);
        QCOMPARE(pictures(), before);
    }

    // Characters that the test cannot hold are listed in the window and replaced with "?".
    void listsCharactersTheTestCannotHold() {
        m_fx->preload({makeQuestion("1", 1)});
        QTemporaryDir dir;
        const QString file = writeFile(
            dir, "test.txt", QStringLiteral("1. Сколько будет 2 × 2?\nа) 4*\nб) 5\n").toUtf8());
        QVERIFY(!file.isEmpty());
        SeenPreview preview;
        QString report;
        m_fx->modal.chooseFile(file);
        expectPreview(&preview, {});
        expectReport(&report);
        m_fx->chooseServiceItem(page().mnuImportDocument);
        // The warning is read from the preview, so the user can still cancel before a character is
        // lost. It names the question, the character, its code and the place where it stands.
        QVERIFY2(preview.report.contains(QStringLiteral("будут заменены знаком «?»:\n  Вопрос 1: "
                                                        "«×» (U+00D7) в тексте вопроса")),
                 qPrintable(preview.report));
        QCOMPARE(FromAnsi(doc().table.slot(2).question), QStringLiteral("Сколько будет 2 ? 2?"));
    }

    // A question that cannot go in shows why; Space does not tick it, and it stays out.
    void aQuestionLeftOutCannotBeTicked() {
        m_fx->preload({makeQuestion("1", 1)});
        QTemporaryDir dir;
        // Question 1 has six answers, one more than the five allowed. Question 2 has two answers
        // and none marked, which does not keep it out.
        const QString file = writeFile(dir, "test.txt",
                                       QStringLiteral("1. Буква?\nа) а\nб) б\nв) в\nг) г\nд) "
                                                      "д*\nе) е\n2. Столица?\nа) Тверь\nб) "
                                                      "Москва\n")
                                           .toUtf8());
        QVERIFY(!file.isEmpty());
        SeenPreview preview;
        QString report;
        m_fx->modal.chooseFile(file);
        expectPreview(&preview, {0});
        expectReport(&report);
        m_fx->chooseServiceItem(page().mnuImportDocument);
        // The preview was given Space on row 0, and that box is still clear, while question 2 is
        // ticked without a key being pressed.
        QCOMPARE(preview.ticked, (QList<bool>{false, true}));
        // The reason comes first, before the answers, and gives the number found in brackets.
        QVERIFY2(preview.details.value(0).startsWith(
                     QStringLiteral("Не войдёт: больше пяти ответов (6) / 1) а / ")),
                 qPrintable(preview.details.value(0)));
        QCOMPARE(preview.details.value(1),
                 QStringLiteral("1) Тверь / 2) Москва / Правильный ответ не отмечен"));
        // One preloaded and one loaded: the question with six answers stayed out although
        // "Загрузить" was pressed.
        QCOMPARE(doc().QuestionCount, 2);
        QCOMPARE(FromAnsi(doc().table.slot(2).question), QStringLiteral("Столица?"));
    }

    void reportsAFileItCannotRead_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // The space after \x04 matters: the "b" of "broken" is a hex digit and would otherwise be
        // read as part of the escape.
        QTest::newRow("a broken zip")
            << QByteArray("PK\x03\x04 broken") << "это не документ: файл не является архивом ZIP";
        // Both rows are saved as broken.docx, yet this one is refused for having no questions and
        // not for being a bad archive, so the name alone does not decide how a file is read.
        QTest::newRow("no question")
            << QByteArray("Просто текст.") << "в нём не найдено ни одного вопроса";
    }
    void reportsAFileItCannotRead() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        m_fx->preload({makeQuestion("1", 1)});
        QTemporaryDir dir;
        const QString file = writeFile(dir, "broken.docx", bytes);
        QVERIFY(!file.isEmpty());
        m_fx->modal.chooseFile(file);
        // A message box is scripted where other tests script the preview, because a file that
        // cannot be read never gets that far.
        m_fx->modal.answerMessage();
        m_fx->chooseServiceItem(page().mnuImportDocument);
        // The arg() with two values fills both places in one pass, so a "%2" that happened to be
        // in the path would not be replaced. The path is expected with the separators of the
        // platform.
        QCOMPARE(m_fx->modal.messages.value(0).text,
                 QStringLiteral("Не удалось загрузить вопросы из файла «%1»: %2")
                     .arg(QDir::toNativeSeparators(file), reason));
        QCOMPARE(doc().QuestionCount, 1);
    }

    // A conversion that takes seconds is shown in a window of its own while the window goes on.
    void showsTheConversionWhileItGoesOn() {
        m_fx->preload({makeQuestion("1", 1)});
        const LegacyDocument legacy(1);
        QVERIFY(legacy.ready());
        QString reading;
        m_fx->modal.chooseFile(legacy.file());
        // The reading window opens before the preview, so its handler is scripted first. It
        // presses nothing and waits for the window to hide by itself, for at most 30 seconds.
        m_fx->modal.handleDialog([&reading](QDialog& window) {
            reading = window.objectName();
            window.show();
            QTest::qWaitFor([&window] { return !window.isVisible(); }, 30000);
            return window.result();
        });
        SeenPreview preview;
        QString report;
        expectPreview(&preview, {});
        expectReport(&report);
        m_fx->chooseServiceItem(page().mnuImportDocument);
        QCOMPARE(reading, QStringLiteral("DocumentReadingWindow"));
        QCOMPARE(preview.questions.size(), 3);
        QCOMPARE(doc().QuestionCount, 4);
    }

    void cancelStopsTheConversion() {
        m_fx->preload({makeQuestion("1", 1)});
        const LegacyDocument legacy(30);
        QVERIFY(legacy.ready());
        m_fx->modal.chooseFile(legacy.file());
        // This is the last window scripted: after the cancel neither a preview nor a report is
        // expected.
        m_fx->modal.handleDialog([](QDialog& window) {
            window.show();
            QTest::mouseClick(window.findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
            return window.result();
        });
        QElapsedTimer clock;
        clock.start();
        m_fx->chooseServiceItem(page().mnuImportDocument);
        QVERIFY(clock.elapsed() < 10'000);
        QCOMPARE(doc().QuestionCount, 1);
        QVERIFY(!doc().Modified);
    }
};

// QTEST_MAIN supplies main(), which runs the private slots as tests and takes the rows for a slot
// from the one of the same name ending in _data. As the Q_OBJECT class is defined in this .cpp,
// the output of moc has to be included after it.
QTEST_MAIN(TestDocumentImportInEditor)
#include "test_document_import_in_editor.moc"

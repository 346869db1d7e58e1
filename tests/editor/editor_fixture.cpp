#include "editor_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "core/ansi.h"
#include "core/str_to_int.h"
#include "platform/widgets/plain_text_box.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/tool_bar.h"

namespace vopralis::testing {

QByteArray ansi(const QString& text) {
    const std::optional<QByteArray> bytes = ToAnsi(text);
    if (!bytes) qFatal("not Windows-1251: %s", qPrintable(text));
    return *bytes;
}

Question makeQuestion(const QString& tag, int rightAnswer, const QByteArray& picture) {
    Question q;
    q.question = ansi(QStringLiteral("Вопрос %1\r\nвторая строка").arg(tag));
    for (int k = 1; k <= AnswersPerQuestion; ++k)
        q.answers[k - 1] = ansi(QStringLiteral("Ответ %1 к %2").arg(k).arg(tag));
    q.rightAnswer = rightAnswer;
    q.picture = picture;
    return q;
}

bool EditorFixture::start() {
    if (!m_dir.isValid()) return false;
    QDir root(m_dir.path());
    if (!root.mkdir(QStringLiteral("Picture")) || !root.mkdir(QStringLiteral("Answer")))
        return false;
    m_form = std::make_unique<TTestForm>(exeDir());
    m_page = std::make_unique<EditorPage>(*m_form);
    m_form->show();
    m_form->activateWindow();
    return QTest::qWaitForWindowExposed(m_form.get()) && QTest::qWaitForWindowActive(m_form.get());
}

namespace {

// The settings as the fields show them: those of a file that leaves the fields as they are.
TestSettings shownSettings(const EditorPage& page) {
    const QLineEdit* const fields[] = {page.EdNumAns, page.EdTime, page.EdBall4, page.EdBall3,
                                       page.EdBall2};
    std::array<std::int32_t, SettingCount> values{};
    for (int i = 0; i < SettingCount; ++i)
        values[i] = StrToInt(QStringView(fields[i]->text())).value_or(0);
    return SettingsFromValues(values);
}

}  // namespace

void EditorFixture::preload(const QList<Question>& questions, int current) {
    TestFileContent test;
    test.settings = shownSettings(*m_page);
    for (int i = 0; i < questions.size(); ++i) test.table.setSlot(i + 1, questions[i]);
    test.questionCount = static_cast<std::uint8_t>(questions.size());
    m_page->takeOver(std::move(test));
    if (current != 1) m_page->showQuestionNumber(current);
    doc().Modified = false;
}

void EditorFixture::next() { QTest::mouseClick(m_page->SpeedButton2, Qt::LeftButton); }
void EditorFixture::previous() { QTest::mouseClick(m_page->SpeedButton1, Qt::LeftButton); }
void EditorFixture::newQuestion() { QTest::mouseClick(m_page->SpeedButton3, Qt::LeftButton); }
void EditorFixture::insertQuestion() { QTest::mouseClick(m_page->SpeedButton7, Qt::LeftButton); }
void EditorFixture::deleteQuestion() { QTest::mouseClick(m_page->SpeedButton5, Qt::LeftButton); }
void EditorFixture::attachPicture() { QTest::mouseClick(m_page->SpeedButton6, Qt::LeftButton); }
void EditorFixture::removePicture() { QTest::mouseClick(m_page->SpeedButton4, Qt::LeftButton); }

void EditorFixture::clickAnswer(int k) {
    QRadioButton* button = m_page->RadioGroup1->button(k - 1);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect indicator =
        button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, {}, indicator.center());
}

void EditorFixture::chooseServiceItem(QAction* item) {
    QMenuBar* bar = m_form->menuBar();
    QMenu* menu = m_page->mnuService;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QVERIFY(QTest::qWaitFor([&] { return menu->isVisible(); }));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

bool becomesActive(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

QKeySequence UndoKey() { return QKeySequence(Qt::ALT | Qt::Key_Backspace); }

void typeCharacter(QWidget* widget, char32_t codePoint) {
    const QString text = QString::fromUcs4(&codePoint, 1);
    const Qt::Key key =
        codePoint < 0x80 ? Qt::Key(QChar(codePoint).toUpper().unicode()) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, widget, key, text, Qt::NoModifier);
}

void EditorFixture::typeInto(QWidget* box, const QString& text) {
    // Into the box as a user gets there: a click gives it the focus, Ctrl+End the end.
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box))
        QTest::mouseClick(edit->viewport(), Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    for (char32_t c : text.toUcs4()) {
        if (c == u'\n')
            QTest::keyClick(box, Qt::Key_Return);
        else
            typeCharacter(box, c);
    }
}

QList<QByteArray> EditorFixture::boxTexts() const {
    QList<QByteArray> texts{m_page->StText->ansiText()};
    for (int k = 1; k <= AnswersPerQuestion; ++k) texts << m_page->answerBox(k)->ansiText();
    return texts;
}

void EditorTestCase::init() {
    m_fx = std::make_unique<EditorFixture>();
    QVERIFY(m_fx->start());
}

void EditorTestCase::cleanup() {
    // Gone also when a check below fails: a window left over would outlive the next one's
    // scripted driver and put the real dialogs back under it.
    const std::unique_ptr<EditorFixture> fx = std::move(m_fx);
    QVERIFY(fx->modal.allAnswersUsed());
    QCOMPARE(fx->modal.unscriptedCalls(), 0);
}

bool writePicture(const QString& path, const char* format, QSize size, QColor color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image.save(path, format);
}

QByteArray readFileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace vopralis::testing

#include "editor_fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "core/ansi.h"
#include "platform/widgets/image_box.h"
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
    m_form->show();
    m_form->activateWindow();
    return QTest::qWaitForWindowExposed(m_form.get()) && QTest::qWaitForWindowActive(m_form.get());
}

void EditorFixture::preload(const QList<Question>& questions, int current) {
    TestDocument& d = doc();
    ClearQuestionTable(d);
    for (int i = 0; i < questions.size(); ++i) d.table.setSlot(i + 1, questions[i]);
    d.QuestionCount = static_cast<std::uint8_t>(questions.size());
    d.CurrentQuestion = current;
    m_form->Label1->setText(QStringLiteral("Всего вопросов: %1").arg(questions.size()));
    m_form->Label2->setText(QStringLiteral("Вопрос: %1").arg(current));
    m_form->SpeedButton6->setEnabled(true);
    m_form->ShowQuestion(TTestForm::ShowVariant::Open);
    d.Modified = false;
}

void EditorFixture::next() { QTest::mouseClick(m_form->SpeedButton2, Qt::LeftButton); }
void EditorFixture::previous() { QTest::mouseClick(m_form->SpeedButton1, Qt::LeftButton); }
void EditorFixture::newQuestion() { QTest::mouseClick(m_form->SpeedButton3, Qt::LeftButton); }
void EditorFixture::insertQuestion() { QTest::mouseClick(m_form->SpeedButton7, Qt::LeftButton); }
void EditorFixture::deleteQuestion() { QTest::mouseClick(m_form->SpeedButton5, Qt::LeftButton); }
void EditorFixture::attachPicture() { QTest::mouseClick(m_form->SpeedButton6, Qt::LeftButton); }
void EditorFixture::removePicture() { QTest::mouseClick(m_form->SpeedButton4, Qt::LeftButton); }

void EditorFixture::clickAnswer(int k) {
    QRadioButton* button = m_form->RadioGroup1->button(k - 1);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect indicator =
        button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, {}, indicator.center());
}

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
    QList<QByteArray> texts{m_form->StText->ansiText()};
    for (int k = 1; k <= AnswersPerQuestion; ++k) texts << m_form->answerBox(k)->ansiText();
    return texts;
}

void EditorTestCase::init() {
    m_fx = std::make_unique<EditorFixture>();
    QVERIFY(m_fx->start());
}

void EditorTestCase::cleanup() {
    QVERIFY(m_fx->modal.allAnswersUsed());
    QCOMPARE(m_fx->modal.unscriptedCalls(), 0);
    m_fx.reset();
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

QString describeState(TTestForm& form) {
    const TestDocument& d = form.document();
    QStringList lines;
    lines << QStringLiteral("count %1 current %2 modified %3")
                 .arg(d.QuestionCount)
                 .arg(d.CurrentQuestion)
                 .arg(d.Modified);
    for (int n = 1; n <= MaxQuestions; ++n) {
        const Question& q = d.table.slot(n);
        if (q.isEmpty()) continue;
        QStringList parts{FromAnsi(q.picture), FromAnsi(q.question)};
        for (const QByteArray& a : q.answers) parts << FromAnsi(a);
        lines << QStringLiteral("slot %1 [%2] right %3")
                     .arg(n)
                     .arg(parts.join(u'|'))
                     .arg(q.rightAnswer);
    }
    QStringList boxes{FromAnsi(form.StText->ansiText())};
    for (int k = 1; k <= AnswersPerQuestion; ++k) boxes << FromAnsi(form.answerBox(k)->ansiText());
    lines << QStringLiteral("labels [%1] [%2]").arg(form.Label1->text(), form.Label2->text())
          << QStringLiteral("boxes [%1] item %2")
                 .arg(boxes.join(u'|'))
                 .arg(form.RadioGroup1->itemIndex())
          << QStringLiteral("image %1 remove %2 attach %3")
                 .arg(form.Image1->isVisible())
                 .arg(form.SpeedButton4->isEnabled())
                 .arg(form.SpeedButton6->isEnabled());
    return lines.join(u'\n');
}

}  // namespace vopralis::testing

#pragma once

// Tests for the runner: a test file of numbered questions and the runner window's parts
// found by object name.

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include "core/ansi.h"
#include "document/file_format.h"
#include "typing.h"

namespace vopralis::testing {

// Question n is "Вопрос n" with the answers "Ответ n.1" to "Ответ n.3" (4 and 5 empty);
// the right one is `right`; question `withPicture` (0: none) names the picture `picture`.
inline bool WriteRunnerTest(const QString& fileName, int count, TestSettings settings,
                            int right = 2, int withPicture = 0,
                            const QByteArray& picture = QByteArray()) {
    TestDocument doc;
    for (int n = 1; n <= count; ++n) {
        Question q;
        q.question = *ToAnsi(QStringLiteral("Вопрос %1").arg(n));
        for (int k = 1; k <= 3; ++k)
            q.answers[k - 1] = *ToAnsi(QStringLiteral("Ответ %1.%2").arg(n).arg(k));
        q.rightAnswer = right;
        if (n == withPicture) q.picture = picture;
        doc.table.setSlot(n, q);
    }
    doc.QuestionCount = std::uint8_t(count);
    doc.settings = settings;
    QString error;
    return WriteTestFile(doc, fileName, &error);
}

inline TestSettings RunnerSettings(int ask, int minutes, int g5 = 90, int g4 = 70, int g3 = 50) {
    return SettingsFromValues({ask, minutes, g5, g4, g3});
}

// The runner window's parts, as a pupil meets them.
struct RunnerPage {
    explicit RunnerPage(QWidget& window) : window(window) {}
    template <typename T>
    T* part(const char* name) const {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        if (!found) qFatal("the runner window has no %s", name);
        return found;
    }
    QString text(const char* name) const { return part<QLabel>(name)->text(); }
    QString pageName() const {
        const auto stacks = window.findChildren<QStackedWidget*>();
        return stacks.isEmpty() ? QString() : stacks.first()->currentWidget()->objectName();
    }
    void click(const char* name) const {
        QAbstractButton* button = part<QAbstractButton>(name);
        // A radio button takes clicks on its circle and text only, not the row's whole width.
        const QPoint at = qobject_cast<QRadioButton*>(button)
                              ? QPoint(button->height() / 2, button->height() / 2)
                              : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
    }
    void type(const char* name, const QString& text) const {
        QLineEdit* field = part<QLineEdit>(name);
        field->setFocus();
        TypeText(field, text);
    }
    // Fills in the pupil and clicks "Начать".
    void start(const QString& name, const QString& pupilClass) const {
        type("PupilName", name);
        type("PupilClass", pupilClass);
        // The chosen test is read off the window's thread.
        for (int i = 0; i < 1000 && !part<QWidget>("StartButton")->isEnabled(); ++i)
            QTest::qWait(5);
        click("StartButton");
        // The first record is written before the first question; the page is disabled
        // meanwhile.
        for (int i = 0; i < 1000 && !part<QWidget>("StartPage")->isEnabled(); ++i) QTest::qWait(5);
    }
    // Chooses answer `k` (1..5) with a click and clicks "Ответить".
    void answer(int k) const {
        click(QStringLiteral("Answer%1").arg(k).toLatin1().constData());
        click("AnswerButton");
    }
    // The question shown: its number in the test, from "Вопрос n".
    int shownQuestion() const { return text("QuestionText").section(u' ', 1).toInt(); }
    QWidget& window;
};

}  // namespace vopralis::testing

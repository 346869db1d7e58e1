/*
 * Builds the editor window's controls from the base layout, fits them to the screen and reaches
 * the numbered ones by index. createDesignedControls has to run first, since the other methods use
 * the pointers it sets. The base geometry serves twice, at creation and again in
 * scaleDesignedControls, which therefore can be repeated with new factors. Reading and writing the
 * settings share the one field order given by settingFields.
 */
#include "editor/designed_controls.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include "editor/base_layout.h"
#include "editor/control_factory.h"
#include "platform/widgets/image_box.h"
#include "platform/widgets/plain_text_box.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/tool_bar.h"

namespace vopralis {

void DesignedControls::createDesignedControls(QWidget* surface) {
    // Created in this order, so the edit boxes, the radio group and the tool bar are drawn
    // above the labels and the picture box where they overlap.
    Image1 = new ImageBox(surface);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Рисунок к вопросу"));
    Place(Image1, base::Image1);
    Label2 = MakeLabel(surface, "Label2", QStringLiteral("Вопрос"), base::Label2, Qt::AlignLeft);
    Label1 = MakeLabel(surface, "Label1", QString(), base::Label1, Qt::AlignLeft);
    LbNumAns = MakeLabel(surface, "LbNumAns", QStringLiteral("Задавать\r\nвопросов"),
                         base::LbNumAns, Qt::AlignHCenter);
    LbTime = MakeLabel(surface, "LbTime", QStringLiteral("Время"), base::LbTime, Qt::AlignHCenter);
    // The digit in these names is one less than the mark on the label: LbBall4 and EdBall4 belong
    // to the mark "5", LbBall3 and EdBall3 to "4", LbBall2 and EdBall2 to "3".
    LbBall4 =
        MakeLabel(surface, "LbBall4", QStringLiteral("\"5\""), base::LbBall4, Qt::AlignHCenter);
    LbBall3 =
        MakeLabel(surface, "LbBall3", QStringLiteral("\"4\""), base::LbBall3, Qt::AlignHCenter);
    LbBall2 = MakeLabel(surface, "LbBall2", QStringLiteral("\"3\""), base::LbBall2, Qt::AlignLeft);

    RadioGroup1 = MakeAnswerGroup(surface);

    ToolBar1 = new ToolBar(surface);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setAccessibleName(QStringLiteral("Панель инструментов"));

    EdNumAns = MakeEdit(surface, "EdNumAns", base::EdNumAns, QStringLiteral("Задавать вопросов"));
    EdTime = MakeEdit(surface, "EdTime", base::EdTime, QStringLiteral("Время"));
    EdBall4 = MakeEdit(surface, "EdBall4", base::EdBall4, QStringLiteral("Оценка \"5\""));
    EdBall3 = MakeEdit(surface, "EdBall3", base::EdBall3, QStringLiteral("Оценка \"4\""));
    EdBall2 = MakeEdit(surface, "EdBall2", base::EdBall2, QStringLiteral("Оценка \"3\""));
    StText = MakeTextBox(surface, QStringLiteral("StText"), base::StText,
                         QStringLiteral("Текст вопроса"));
    // An edit field in spite of its name: the teacher types the test's title here.
    Label6 = MakeEdit(surface, "Label6", base::Label6, QStringLiteral("Название теста"));
    // The addresses of the members, so that the loop can fill them by number: k = 1 sets StText1
    // through answers[0]. AnswersPerQuestion must not be greater than the five entries here.
    PlainTextBox** answers[] = {&StText1, &StText2, &StText3, &StText4, &StText5};
    for (int k = 1; k <= AnswersPerQuestion; ++k)
        *answers[k - 1] = MakeTextBox(surface, QStringLiteral("StText%1").arg(k), AnswerBoxBase(k),
                                      QStringLiteral("Ответ %1").arg(k));
}

void DesignedControls::createToolButtons(const std::array<QAction*, 7>& commands) {
    // As wide as the parent is at this moment. The scaling table below has no row for the tool
    // bar, so scaling does not change this geometry.
    ToolBar1->setGeometry(0, 0, ToolBar1->parentWidget()->width(), base::ToolBarHeight);
    struct ToolButtonInfo {
        // Where the finished button's pointer is stored.
        SpeedButton** member;
        const char* name;
        QSize glyphSize;
        int width;
        bool flat;
    };
    const QSize small(16, 16);
    const QSize wide(23, 19);
    // In the order of the tool-bar commands.
    const ToolButtonInfo buttons[] = {
        {&SpeedButton1, "SpeedButton1", small, 22, false},
        {&SpeedButton2, "SpeedButton2", small, 22, false},
        {&SpeedButton3, "SpeedButton3", small, 22, false},
        {&SpeedButton7, "SpeedButton7", small, 23, false},
        {&SpeedButton5, "SpeedButton5", small, 22, false},
        {&SpeedButton6, "SpeedButton6", wide, 23, true},
        {&SpeedButton4, "SpeedButton4", wide, 22, false},
    };
    // The buttons stand side by side without gaps, each starting where the widths before it end:
    // 0, 22, 44, 66, 89, 111 and 134, with the last one ending at 156.
    int left = 0;
    for (size_t i = 0; i < std::size(buttons); ++i) {
        const ToolButtonInfo& info = buttons[i];
        // Paired by position alone: the caller's array must keep the order of the table, or a
        // button gets another button's command and glyph.
        QAction* command = commands[i];
        auto* button =
            new SpeedButton(command->text(), command->icon(), info.glyphSize, info.flat, ToolBar1);
        button->setObjectName(QString::fromLatin1(info.name));
        button->setDefaultAction(command);
        button->setGeometry(left, 2, info.width, 22);
        left += info.width;
        *info.member = button;
    }
}

void DesignedControls::scaleDesignedControls(double scaleX, double scaleY) {
    // The three flags are top, left and font. Where left is false, as for Label1, Label2 and
    // RadioGroup1, the control keeps its horizontal position while its width still scales; Image1
    // has no text, so its font is left alone. A new control needs a row here to follow the screen.
    const ScaledControl steps[] = {
        {Label1, base::Label1, true, false, true},
        {Label2, base::Label2, true, false, true},
        // Label6 keeps its place; only its size and font follow the screen.
        {Label6, base::Label6, false, false, true},
        {Image1, base::Image1, true, true, false},
        {RadioGroup1, base::RadioGroup1, true, false, true},
        {StText, base::StText, true, true, true},
        {StText1, AnswerBoxBase(1), true, true, true},
        {StText2, AnswerBoxBase(2), true, true, true},
        {StText3, AnswerBoxBase(3), true, true, true},
        {StText4, AnswerBoxBase(4), true, true, true},
        {StText5, AnswerBoxBase(5), true, true, true},
        {EdNumAns, base::EdNumAns, true, true, true},
        {EdTime, base::EdTime, true, true, true},
        {EdBall4, base::EdBall4, true, true, true},
        {EdBall3, base::EdBall3, true, true, true},
        {EdBall2, base::EdBall2, true, true, true},
        {LbNumAns, base::LbNumAns, true, true, true},
        {LbTime, base::LbTime, true, true, true},
        {LbBall4, base::LbBall4, true, true, true},
        {LbBall3, base::LbBall3, true, true, true},
        {LbBall2, base::LbBall2, true, true, true},
    };
    for (const ScaledControl& step : steps) ApplyScaled(step, scaleX, scaleY);
}

void DesignedControls::setDesignedTabOrder() {
    QWidget* order[] = {RadioGroup1, ToolBar1, EdNumAns, EdTime,  EdBall4, EdBall3, EdBall2,
                        StText,      Label6,   StText1,  StText2, StText3, StText4, StText5};
    // Each call puts one control right after another, so the 14 controls take 13 calls, made from
    // the front to form one chain. The bound i + 1 keeps order[i + 1] inside the array.
    for (size_t i = 0; i + 1 < std::size(order); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
}

PlainTextBox* DesignedControls::answerBox(int k) const {
    PlainTextBox* const boxes[] = {StText1, StText2, StText3, StText4, StText5};
    // Numbers from 1, as in the object names: k = 1 gives StText1, while 0 or 6 gives nullptr,
    // which the caller has to expect.
    return (k >= 1 && k <= AnswersPerQuestion) ? boxes[k - 1] : nullptr;
}

std::array<QLineEdit*, SettingCount> DesignedControls::settingFields() const {
    // The position in this array is the index into SettingTexts: 0 is the number of questions to
    // ask, 1 the time, 2 to 4 the marks "5", "4" and "3". Changing the order here moves texts to
    // other settings.
    return {EdNumAns, EdTime, EdBall4, EdBall3, EdBall2};
}

SettingTexts DesignedControls::settingFieldTexts() const {
    SettingTexts texts;
    const auto fields = settingFields();
    // The texts are taken as typed; no number is parsed or checked here.
    for (size_t i = 0; i < fields.size(); ++i) texts[i] = fields[i]->text();
    return texts;
}

void DesignedControls::setSettingTexts(const SettingTexts& texts) {
    const auto fields = settingFields();
    // QLineEdit::setText emits textChanged when the text differs but not textEdited, so a listener
    // can tell this filling from typing. It also clears the field's undo history.
    for (size_t i = 0; i < fields.size(); ++i) fields[i]->setText(texts[i]);
}

}  // namespace vopralis

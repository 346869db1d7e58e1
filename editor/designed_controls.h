#pragma once

// The controls of the editor window, as the layout was drawn for a screen of 900 x 705
// pixels: made at their base places and scaled to the screen. Their names are the ones the
// rest of the program uses, and the same names are their object names.

#include <array>

#include "session/setting_texts.h"

class QAction;
class QLabel;
class QLineEdit;
class QWidget;

namespace vopralis {

class ImageBox;
class PlainTextBox;
class RadioGroup;
class SpeedButton;
class ToolBar;

class DesignedControls {
protected:
    // On the window's client area, in the order in which they overlap.
    void createDesignedControls(QWidget* surface);
    // The tool bar's buttons, one for each command, in the order SpeedButton1, 2, 3, 7, 5, 6, 4.
    void createToolButtons(const std::array<QAction*, 7>& commands);
    // Places, sizes and fonts for a screen: x = width / 900, y = (height - 30) / 675.
    void scaleDesignedControls(double scaleX, double scaleY);
    void setDesignedTabOrder();
    PlainTextBox* answerBox(int k) const;  // k = 1..5
    // The five setting fields, in the order of the header line, and their texts.
    std::array<QLineEdit*, SettingCount> settingFields() const;
    SettingTexts settingFieldTexts() const;
    void setSettingTexts(const SettingTexts& texts);

    ImageBox* Image1 = nullptr;
    RadioGroup* RadioGroup1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Label6 = nullptr;
    QLabel* LbNumAns = nullptr;
    QLabel* LbTime = nullptr;
    QLabel* LbBall4 = nullptr;
    QLabel* LbBall3 = nullptr;
    QLabel* LbBall2 = nullptr;
    QLineEdit* EdNumAns = nullptr;
    QLineEdit* EdTime = nullptr;
    QLineEdit* EdBall4 = nullptr;
    QLineEdit* EdBall3 = nullptr;
    QLineEdit* EdBall2 = nullptr;
    PlainTextBox* StText = nullptr;
    PlainTextBox* StText1 = nullptr;
    PlainTextBox* StText2 = nullptr;
    PlainTextBox* StText3 = nullptr;
    PlainTextBox* StText4 = nullptr;
    PlainTextBox* StText5 = nullptr;
    ToolBar* ToolBar1 = nullptr;
    SpeedButton* SpeedButton1 = nullptr;
    SpeedButton* SpeedButton2 = nullptr;
    SpeedButton* SpeedButton3 = nullptr;
    SpeedButton* SpeedButton4 = nullptr;
    SpeedButton* SpeedButton5 = nullptr;
    SpeedButton* SpeedButton6 = nullptr;
    SpeedButton* SpeedButton7 = nullptr;
};

}  // namespace vopralis

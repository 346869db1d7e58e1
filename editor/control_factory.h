#pragma once

// Making the window's controls at their places of the base layout, and scaling them to the
// screen.

#include <QString>
#include <Qt>

#include "editor/base_layout.h"

class QLabel;
class QLineEdit;
class QObject;
class QWidget;

namespace vopralis {

class FileDialog;
enum class FileDialogKind;
class PlainTextBox;
class RadioGroup;

void Place(QWidget* w, const BaseGeometry& g);

// The controls made here take the window's font; ScreenSize gives each its own size right
// after, so no font is loaded twice.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const BaseGeometry& g,
                  Qt::Alignment horizontal);
// A field that refuses characters the code page cannot hold.
QLineEdit* MakeEdit(QWidget* parent, const char* name, const BaseGeometry& g,
                    const QString& accessibleName);
PlainTextBox* MakeTextBox(QWidget* parent, const QString& name, const BaseGeometry& g,
                          const QString& accessibleName);
// "RadioGroup1", the correct answer: items "1)" to "5)" in the typewriter font.
RadioGroup* MakeAnswerGroup(QWidget* parent);

// A control that ScreenSize sets, with which of its values it sets.
struct ScaledControl {
    QWidget* widget;
    BaseGeometry base;
    bool top;
    bool left;
    bool font;
};

void ApplyScaled(const ScaledControl& s, double x, double y);

// A file dialog object of the window, with its filter ("Text|*.txt|...") and the extension
// that a name typed without one gets.
FileDialog* MakeFileDialog(QObject* owner, const char* name, FileDialogKind kind,
                           const QString& filter, const QString& defaultExt);

}  // namespace vopralis

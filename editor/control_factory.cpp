/*
 * Makes the editor's controls at their unscaled places and later fits them to the screen. The
 * makers set an object name and an owner, and those for widgets also place them from the base
 * geometry. ApplyScaled computes from the same base numbers and not from the widget's present
 * size, so calling it again with other factors does not add one scaling to another.
 */
#include "editor/control_factory.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

#include "editor/design_fonts.h"
#include "editor/layout_scaling.h"
#include "platform/file_dialog.h"
#include "platform/widgets/plain_text_box.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/refused_characters.h"

namespace vopralis {

void Place(QWidget* w, const BaseGeometry& g) { w->setGeometry(g.left, g.top, g.width, g.height); }

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const BaseGeometry& g,
                  Qt::Alignment horizontal) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Set before the text, so that a caption with angle brackets is not taken for rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(false);
    label->setAlignment(horizontal | Qt::AlignTop);
    Place(label, g);
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const BaseGeometry& g,
                    const QString& accessibleName) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAccessibleName(accessibleName);
    RefuseNonAnsiInput(edit);
    QPalette palette = edit->palette();
    // Fixes the field's background to the application's Base colour, so that a different Base in
    // the parent's palette is not inherited.
    palette.setColor(QPalette::Base, QGuiApplication::palette().color(QPalette::Base));
    edit->setPalette(palette);
    Place(edit, g);
    return edit;
}

PlainTextBox* MakeTextBox(QWidget* parent, const QString& name, const BaseGeometry& g,
                          const QString& accessibleName) {
    auto* box = new PlainTextBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    Place(box, g);
    return box;
}

// Width and height are set for each control; the flags decide about top, left and font, and a
// value whose flag is false stays as the widget has it.
void ApplyScaled(const ScaledControl& s, double x, double y) {
    QWidget* w = s.widget;
    // Each value takes effect at once, before the next one is set.
    if (s.top) w->move(w->x(), ScaleValue(s.base.top, y));
    if (s.left) w->move(ScaleValue(s.base.left, x), w->y());
    w->resize(ScaleValue(s.base.width, x), w->height());
    w->resize(w->width(), ScaleValue(s.base.height, y));
    if (s.font) {
        QFont font = w->font();
        // The font follows the vertical factor, as the height does. The floor of 1 is needed
        // because Qt refuses a point size of 0 or less.
        font.setPointSize(std::max(1, ScaleValue(s.base.fontSize, y)));
        w->setFont(font);
    }
}

FileDialog* MakeFileDialog(QObject* owner, const char* name, FileDialogKind kind,
                           const QString& filter, const QString& defaultExt) {
    auto* dialog = new FileDialog(kind, owner);
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setFilter(filter);
    dialog->setDefaultExt(defaultExt);
    return dialog;
}

RadioGroup* MakeAnswerGroup(QWidget* parent) {
    auto* group = new RadioGroup({QStringLiteral("1)"), QStringLiteral("2)"), QStringLiteral("3)"),
                                  QStringLiteral("4)"), QStringLiteral("5)")},
                                 parent);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    group->setAccessibleName(QStringLiteral("Правильный ответ"));
    QFont courier(InstalledFamily(QStringLiteral("Courier")));
    // The hint matters when no family of that name is found: Qt then looks for a typewriter face.
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSize(base::RadioGroup1.fontSize);
    group->setFont(courier);
    for (int i = 0; i < group->count(); ++i) {
        // Buttons are counted from 0 but named from 1: button 0 is "RadioGroup1Item1", the answer
        // "1)".
        group->button(i)->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i + 1));
        group->button(i)->setAccessibleName(QStringLiteral("Ответ %1 правильный").arg(i + 1));
    }
    Place(group, base::RadioGroup1);
    return group;
}

}  // namespace vopralis

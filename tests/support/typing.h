#pragma once

#include <QTest>

namespace vopralis {

// Types text into a widget one key at a time, as a keyboard would. QTest::keyClicks knows
// only ASCII keys; a letter of any other alphabet goes as a key event carrying its text.
inline void TypeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

}  // namespace vopralis

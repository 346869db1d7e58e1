/*
 * Registers the built-in typeface once and hands out fonts of it that are laid out by their
 * unhinted outlines.
 */
#include "print/print_fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace vopralis {

QString PrintFontFamily() {
    // The static's initializer runs on the first call only, so later calls do not add the fonts
    // again.
    static const QString family = [] {
        QString name;
        for (const char* file : {":/vopralis/print/LiberationSerif-Regular.ttf",
                                 ":/vopralis/print/LiberationSerif-Bold.ttf"}) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
            // The first file that loads gives the name; value(0) yields an empty string when no
            // family is reported.
            if (id >= 0 && name.isEmpty())
                name = QFontDatabase::applicationFontFamilies(id).value(0);
        }
        return name;
    }();
    return family;
}

QFont PrintFont(double pointSize, bool bold) {
    QFont font(PrintFontFamily());
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    // Glyphs at their outlines' own spacing: hinting for a screen would move them on paper.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

}  // namespace vopralis

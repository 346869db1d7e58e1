#include "editor/design_fonts.h"

#include <QFontDatabase>
#include <algorithm>

namespace vopralis {

namespace {

const QString kFontName = QStringLiteral("MS Sans Serif");

// The design's fonts are Windows fonts. Substitutes with close metrics keep captions in
// their boxes: Liberation Sans has Arial's widths, narrower than the DejaVu Sans that
// fontconfig would give; Nimbus Mono PS has Courier's. Of Nimbus Mono PS, the OpenType
// copy comes first: the same face as the Type 1 one, whose opening and first drawing cost
// several times as much. Fontconfig lists it under the foundry "UKWN" (none given), the
// Type 1 copies under "urw".
void substituteDesignFonts() {
    static const bool done = [] {
        QFont::insertSubstitutions(kFontName,
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                    QStringLiteral("Nimbus Sans")});
        QFont::insertSubstitutions(
            QStringLiteral("Courier"),
            {QStringLiteral("Nimbus Mono PS [UKWN]"), QStringLiteral("Nimbus Mono PS"),
             QStringLiteral("Liberation Mono")});
        return true;
    }();
    (void)done;
}

// The installed family that stands for a design font: its first substitute present. Asking
// for it by that name spares the font database a fallback search for a family it does not
// have, for every script, before it tries the substitutes; the face drawn is the same. The
// list of installed families is looked up as it is: QFontDatabase::hasFamily would first ask
// fontconfig to resolve each name as an alias, a full pass over its rules every time.
bool isInstalled(const QString& family) {
    static const QStringList installed = QFontDatabase::families();
    // A family that several foundries make is listed once for each, as "Family [Foundry]".
    const QString withFoundry = family + QStringLiteral(" [");
    return std::any_of(installed.begin(), installed.end(), [&](const QString& name) {
        return name.compare(family, Qt::CaseInsensitive) == 0 ||
               name.startsWith(withFoundry, Qt::CaseInsensitive);
    });
}

}  // namespace

QString InstalledFamily(const QString& designFamily) {
    substituteDesignFonts();
    for (const QString& substitute : QFont::substitutes(designFamily))
        if (isInstalled(substitute)) return substitute;
    return designFamily;
}

QFont DesignFont(int pointSize) {
    static const QString family = InstalledFamily(kFontName);
    QFont font(family);
    font.setPointSize(pointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace vopralis

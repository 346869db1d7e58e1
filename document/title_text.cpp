#include "document/title_text.h"

#include <QFileInfo>
#include <QTextBoundaryFinder>
#include <vector>

namespace vopralis {

namespace {

constexpr int kDroppedCharacters = 4;
constexpr int kLongestTitle = 25;

// Positions (in code units) where the characters of the text begin, and its end.
std::vector<qsizetype> characterBounds(const QString& text) {
    std::vector<qsizetype> bounds;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype p = 0; p >= 0 && p <= text.size(); p = finder.toNextBoundary()) {
        bounds.push_back(p);
        if (p == text.size()) break;
    }
    return bounds;
}

}  // namespace

QString TestNameFromPath(const QString& path) {
    // The name part after the last separator, whichever of the two the path uses.
    const QString name = QFileInfo(QString(path).replace(u'\\', u'/')).fileName();
    const std::vector<qsizetype> bounds = characterBounds(name);
    const auto characters = static_cast<qsizetype>(bounds.size()) - 1;
    if (characters <= kDroppedCharacters) return {};
    return name.left(bounds[characters - kDroppedCharacters]);
}

QString TitleFromTestName(const QString& testName) {
    const std::vector<qsizetype> bounds = characterBounds(testName);
    const auto characters = static_cast<qsizetype>(bounds.size()) - 1;
    if (characters <= kLongestTitle) return testName;
    return testName.left(bounds[kLongestTitle]) + u'.';
}

}  // namespace vopralis

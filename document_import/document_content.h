#pragma once

// What the readers of word processors' files give the recogniser: the document's paragraphs
// in order, each with the marks a teacher uses on a correct answer, and the pictures they hold.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace vopralis {

struct DocParagraph {
    QString text;
    // One byte a character of `text`: 1 where it is bold, underlined or highlighted.
    QByteArray emphasis;
    // The document's own list numbering, which is not in the text: the list (a key of the
    // reader's, equal for the items of one list and level) and its level; -1 for none.
    QString listKey;
    int listLevel = -1;
    QStringList pictures;  // keys into DocumentContent::pictures, in order
    QStringList cells;     // a row of a table: the text of each cell (then `text` is empty)

    void append(const QString& more, bool emphasized) {
        text += more;
        emphasis.append(more.size(), emphasized ? 1 : 0);
    }
};

struct DocumentContent {
    QList<DocParagraph> paragraphs;
    QHash<QString, QByteArray> pictures;      // a picture's bytes by its name in the container
    QHash<QString, QString> pictureProblems;  // why a picture named was not read (Russian)
};

}  // namespace vopralis

#pragma once

// The sheets as a document for a word processor: the same questions, answers, pictures and key
// as on paper, as a list of blocks that the OpenDocument and DOCX writers turn into their own
// markup, so that the two formats carry the same text.

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include "print/print_options.h"

namespace vopralis {

struct DocumentBlock {
    enum class Kind {
        Title,     // centred, large and bold
        Subtitle,  // centred and bold: "Вариант K"
        Text,      // a line of the heading, the key's note, the scale
        Question,  // "N. text"
        Answer,    // "K) text", indented under its question
        Picture,   // `picture` at `pictureMm`
        Table,     // `rows`, the first a header
        PageBreak,
    };
    Kind kind = Kind::Text;
    QString text;  // line breaks inside a text are '\n'
    QImage picture;
    QSizeF pictureMm;
    QList<QStringList> rows;
};

// The sheets of SheetsFor(options) one after another, each from a new page, then with
// options.withKey (or only, with options.keyOnly) the key as one table, question by sheet,
// with its note and the grade scale. *problems receives the pictures left out.
QList<DocumentBlock> SheetDocument(const PrintSource& source, const PrintOptions& options,
                                   QStringList* problems);

}  // namespace vopralis

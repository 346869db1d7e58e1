#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace vopralis {

// A question on its way out, in Unicode: only its non-empty answers, in their order, since a
// learning system drops an empty answer and the correct one must keep its place among those
// left. Made by SelectForExport.
struct ExportQuestion {
    int number = 0;  // slot in the test
    QString title;   // never empty
    QString text;
    QList<QString> answers;  // 2..5, none empty
    int right = 0;           // 0-based index into answers
    QString picturePath;     // full path of the picture file; empty for none
};

// A question as a learning system's file holds it, before the test's rules are applied.
struct ReadQuestion {
    int number = 0;  // place in the file, 1-based
    QString text;
    QList<QString> answers;
    QList<bool> correct;  // one a answer
    // Why it is no question of ours (another type, say); empty when it is one.
    QString unsupported;
    QString pictureName;     // the embedded picture's name in the file; empty for none
    QByteArray pictureData;  // its bytes, decoded
    QString pictureNote;     // Russian, about pictures that were not taken; empty for none
};

enum class ExchangeFormat { Moodle, Gift, Aiken };

}  // namespace vopralis

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace vopralis {

// A question on its way out, in Unicode, with its five answers in their places. Made by
// SelectForExport, which makes sure that at least two answers and the right one have text.
struct ExportQuestion {
    int number = 0;  // slot in the test
    QString title;   // never empty
    QString text;
    QList<QString> answers;  // five, some maybe empty
    int right = 0;           // 0-based index into answers
    QString picturePath;     // full path of the picture file; empty for none

    // The answers with text, in their order, and the right one's index among them: what
    // formats that cannot hold an empty answer write (a learning system drops one anyway).
    QList<QString> answersWithText(int* rightAmongThem) const;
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
    QString pictureNote;     // Russian, about pictures and feedback not taken; empty for none
    // Answers past the first MaxKeptAnswers, counted only: no test takes them.
    qsizetype answersNotKept = 0;
    QStringList notes;  // Russian, what the reader dropped from the texts
};

// A reader keeps this many answers of a question and counts the rest.
inline constexpr int MaxKeptAnswers = 8;

// Takes each question as a reader finds it, in file order; false when no more are wanted,
// and the reader stops there.
using ReadQuestionSink = std::function<bool(ReadQuestion&&)>;

enum class ExchangeFormat { Moodle, Gift, Aiken };

}  // namespace vopralis

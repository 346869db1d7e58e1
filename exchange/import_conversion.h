#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "document/question_table.h"
#include "exchange/exchange_question.h"
#include "exchange/exchange_report.h"
#include "exchange/picture_converter.h"

namespace vopralis {

struct ImportOptions {
    int room = MaxQuestions;  // how many questions the test can still take
    // Replace each character that Windows-1251 cannot hold with '?' (each one is noted);
    // otherwise such characters stop the import.
    bool replaceUnholdable = false;
    // Leave out, with the characters as the reason, each question that holds such characters.
    bool skipUnholdable = false;
    QString picturesFolder;  // where embedded pictures are written; empty: none are taken
};

struct ImportOutcome {
    QList<Question> questions;  // in file order, ready for the test
    ExchangeReport report;
    // Characters that the test cannot hold were found and not to be replaced: nothing is
    // taken (questions empty) and report.unholdable lists every question and character.
    bool blocked = false;
    QStringList picturesWritten;  // full paths, so that a failed save can take them back
};

// Applies the test's rules to questions read from a learning system's file. Left out, with
// the reason: questions of another type, with fewer than two answers with text, with more than
// five answers, with several right ones, and those beyond `room`. The report's placeInTest
// tells where each question taken goes among those taken. Fewer than five answers are padded with
// empty ones; a question with no right answer is taken with none marked, and noted. Pictures are
// written through `pictures` only once the texts are known to fit.
ImportOutcome ConvertForTest(const QList<ReadQuestion>& read, PictureConverter& pictures,
                             const ImportOptions& options);

}  // namespace vopralis

#pragma once

#include <QList>
#include <QSet>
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
    // Picture names the test's own questions use: a picture brought from another test never
    // takes one of them, even where its file is missing.
    QSet<QByteArray> picturesInUse;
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
// The first question beyond `room` is left out and ends the conversion.
ImportOutcome ConvertForTest(const QList<ReadQuestion>& read, PictureConverter& pictures,
                             const ImportOptions& options);

// The same a question at a time, as a reader hands them over (a ReadQuestionSink), so that
// only the questions the test takes are kept: take() says false at the first question beyond
// `room`, and the reader stops; finish() makes the outcome, once.
class QuestionIntake {
public:
    explicit QuestionIntake(const ImportOptions& options);
    bool take(ReadQuestion&& q);
    ImportOutcome finish(PictureConverter& pictures);

private:
    struct Candidate {
        ReadQuestion read;
        int right = 0;  // 1-based; 0 for none
    };
    ImportOptions m_options;
    ExchangeReport m_report;
    QList<Candidate> m_candidates;
};

}  // namespace vopralis

#pragma once

// A recognised document in one line for comparisons: each question as
// "text|answer|*right answer" with its picture (and the note on it) in brackets and "!reason"
// when it will be left out; the document's notes apart.

#include <QStringList>

#include "document_import/document_import.h"
#include "exchange/stand_in_pictures.h"

namespace vopralis::testing {

inline QString Summary(const RecognizedDocument& document) {
    StandInPictures pictures;
    const ImportOutcome outcome = ConvertRecognized(document, std::nullopt, pictures, {});
    QStringList questions;
    for (const ReadQuestion& q : document.questions) {
        QString line = q.text;
        for (int i = 0; i < q.answers.size(); ++i)
            line +=
                (q.correct.value(i) ? QStringLiteral("|*") : QStringLiteral("|")) + q.answers[i];
        if (!q.pictureName.isEmpty())
            line += QStringLiteral(" [%1%2%3]")
                        .arg(q.pictureName,
                             q.pictureData.isEmpty() ? QStringLiteral(" не взят") : QString(),
                             q.pictureNote.isEmpty() ? QString()
                                                     : QStringLiteral(": ") + q.pictureNote);
        for (const ReportEntry& entry : outcome.report.leftOut)
            if (entry.question == q.number) line += QStringLiteral(" !") + entry.message;
        questions << line;
    }
    return questions.join(QStringLiteral(" / "));
}

inline QString Notes(const RecognizedDocument& document) {
    QStringList notes;
    for (const ReportEntry& note : document.notes)
        notes << (note.question ? QStringLiteral("%1: %2").arg(note.question).arg(note.message)
                                : note.message);
    return notes.join(QStringLiteral("; "));
}

}  // namespace vopralis::testing

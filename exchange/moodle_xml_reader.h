#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "exchange/exchange_question.h"

namespace vopralis {

// Reads the questions of a Moodle XML quiz. Every <question> but categories becomes a
// ReadQuestion in file order; one of a type other than multiple choice carries the reason in
// `unsupported`. Texts in HTML (format "html", "moodle_auto_format" or none) become plain text
// (HtmlToPlainText); the first picture the question text shows (or else the first file in it)
// comes with its bytes. Nothing, with a Russian message naming the line in *error, when the
// bytes are no well-formed XML or no quiz.
// Elements other than those read are passed over, answers past MaxKeptAnswers counted;
// references to external entities are dropped with a note on their question.
std::optional<QList<ReadQuestion>> ReadMoodleXml(const QByteArray& bytes, QString* error);

// The same, handing each question to `sink` as it is read; stops, true, when the sink says
// so (the rest of the file is not looked at). False, with the message, as above.
bool ReadMoodleXml(const QByteArray& bytes, const ReadQuestionSink& sink, QString* error);

}  // namespace vopralis

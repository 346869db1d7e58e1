#pragma once

#include <QIODevice>
#include <QList>

#include "exchange/exchange_question.h"
#include "exchange/exchange_report.h"
#include "exchange/picture_converter.h"

namespace vopralis {

// Writes the questions as a Moodle XML quiz (UTF-8) onto `device`: single-answer multiple
// choice, the five answers in their places and numbered 1) to 5) as the test shows them
// (Moodle drops an empty one), texts as HTML in CDATA. A picture
// is embedded in the question text through `pictures` (as PNG, or JPEG as it is); one that
// cannot be read is left off and noted. The test's title, when there is one, is the category
// the questions go into ("$course$/top/TITLE"); Moodle's instruction "Select one:" is off.
// Counts the questions written in report.done. False with a Russian message in *error when a
// write fails.
bool WriteMoodleXml(QIODevice& device, const QList<ExportQuestion>& questions, const QString& title,
                    PictureConverter& pictures, ExchangeReport& report, QString* error);

}  // namespace vopralis

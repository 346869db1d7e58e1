#pragma once

#include <QString>
#include <QStringList>

#include "document/edited_document.h"
#include "print/sheet_order.h"

namespace vopralis {

// A key's line for the question at `number` on its sheet: "N — M)", M being the place of the
// correct answer. A variant's line also names the question's number in the test, so that a
// pupil's answer can be traced back: "N — M) (в тесте № X)".
QString KeyEntryText(int number, const PrintedQuestion& question, bool inVariant);

// The line under the key table that says what its numbers mean; `variants` is 0 for the test
// as it stands.
QString KeyTableNote(int variants);

// The key's cell for a question: the printed number of its correct answer, "–" when none.
QString KeyCellText(const PrintedQuestion& question);

// The fewest correct answers out of `questionCount` that reach `percent`: percent of the
// count, rounded up.
int CorrectAnswersFor(int percent, int questionCount);

// The grade scale of the settings for a sheet of `questionCount` questions, one line a grade
// from 5 to 3: "«5» — от 90 %, верных ответов не менее 27 из 30".
QStringList GradeScaleLines(const TestSettings& settings, int questionCount);

}  // namespace vopralis

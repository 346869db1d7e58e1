#pragma once

#include <QStringList>

#include "print/print_options.h"

class QPagedPaintDevice;

namespace vopralis {

struct PrintOutcome {
    bool ok = false;  // false when nothing could be painted (the device refused a painter)
    int pageCount = 0;
    QStringList problems;  // Russian, one a picture that could not be printed
};

// A4 upright with margins of 2 cm on every side: the sheets' page unless the user chose another.
void UseSheetPageLayout(QPagedPaintDevice& device);

// Paints the test onto the device, with a painter of its own from the first page to the last:
// for each sheet of SheetsFor(options) the heading (title, "Вариант K", lines for the pupil's
// name and class, time and number of questions) and the numbered questions with picture and
// the answers that have a text, "1)" to "N)" (one a line, or in the compact layout side by
// side, in one or two columns), and with options.answerSheet a page "Бланк ответов"; then,
// with the key (or only it, options.keyOnly), one table of every sheet's key with the grade
// scale. A question moves to the next page or column whole unless it is taller than a page. A
// picture that cannot be loaded is left out and named in the outcome's problems. Each sheet,
// and the key, number their pages "Стр. N из M" of their own, and every later page of a part
// repeats the title and "Вариант K" at its top, so that loose pages can be matched.
PrintOutcome PaintTest(QPagedPaintDevice& device, const PrintSource& source,
                       const PrintOptions& options);

}  // namespace vopralis

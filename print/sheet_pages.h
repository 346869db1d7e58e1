#pragma once

#include <QStringList>

#include "print/print_options.h"

class QPagedPaintDevice;

namespace vopralis {

struct PrintOutcome {
    bool ok = false;  // false when nothing could be painted (the device refused a painter)
    int pageCount = 0;
    QStringList problems;  // Russian, one a picture that was printed as a note instead
};

// A4 upright with margins of 2 cm on every side: the sheets' page unless the user chose another.
void UseSheetPageLayout(QPagedPaintDevice& device);

// Paints the test onto the device, with a painter of its own from the first page to the last:
// for each sheet of SheetsFor(options) the heading (title, "Вариант K", lines for the pupil's
// name and class, time and number of questions) and the numbered questions with picture and
// answers "1)" to "5)"; then, with the key, a key for each sheet. A question moves to the next
// page whole unless it is taller than a page. Each sheet, and the keys, number their pages
// "Стр. N из M" of their own, so that the pages a pupil gets are numbered among themselves.
PrintOutcome PaintTest(QPagedPaintDevice& device, const PrintSource& source,
                       const PrintOptions& options);

}  // namespace vopralis

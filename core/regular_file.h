#pragma once

// Opening a file that must be a regular file of a bounded size, such as a test, so that a
// FIFO, a device or a huge file under its name costs no wait and no memory. The checks are
// made on the opened file itself, not on its name, so that nothing can be swapped in between.

#include <QFile>
#include <QString>

namespace vopralis {

struct RegularFileOpening {
    enum class Outcome {
        Opened,      // `file` is open for reading
        CannotOpen,  // `reason` has the system's words on why
        NotRegular,  // a folder, a FIFO, a device, also behind a link
        TooLarge,    // `size` is the file's size
    };
    Outcome outcome;
    qint64 size = 0;
    QString reason;
};

// Opens fileName into `file` for reading when it is a regular file of at most maxBytes bytes.
// It is opened without waiting, so a FIFO or a device with nothing to give is no hang.
RegularFileOpening OpenRegularFile(const QString& fileName, qint64 maxBytes, QFile& file);

}  // namespace vopralis

#pragma once

#include <QString>
#include <QStringList>

namespace vopralis {

// What the program's command line asks: `vopralis [FILE]`, as a desktop entry's "%f" or a
// terminal gives it.
struct CommandLine {
    // The test file to open, made absolute against this start's working folder (the running
    // editor that may open it has its own); empty for none.
    QString fileName;
    // Why the start ends at once with exit code 2, for the terminal; empty when it goes on.
    QString refusal;
    // What is left unused, for the terminal; empty when nothing is.
    QString warning;
};

// Reads the arguments after the program's name (Qt's own options already taken out).
CommandLine ReadCommandLine(const QStringList& arguments);

}  // namespace vopralis

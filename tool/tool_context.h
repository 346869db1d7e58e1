#pragma once

// What every command of vopralis-tool gets: the output streams, the folder of the tests and
// pictures and the exit codes it may return.

#include <QString>
#include <QTextStream>

namespace vopralis::tool {

enum ExitCode : int {
    ExitOk = 0,          // everything done, nothing wrong
    ExitFindings = 1,    // errors found in a test, or some items not done (a file not written)
    ExitUnreadable = 2,  // a test file could not be opened or is damaged
    ExitUsage = 64,      // wrong command line
};

// The worse of two outcomes of work on files: unreadable over findings over fine.
inline int WorseExit(int a, int b) { return a > b ? a : b; }

struct ToolContext {
    QTextStream& out;    // results, UTF-8
    QTextStream& err;    // failures and usage messages, UTF-8
    QString programDir;  // the folder of Answer/ and Picture/, as the editor's ExeDir
};

}  // namespace vopralis::tool

#pragma once

#include <QString>
#include <QStringList>

namespace vopralis {

// vopralis-run [--full-screen] [--results DIR] [FILE]
struct RunnerCommandLine {
    QString testFile;       // absolute; empty for the tests of Answer/
    QString resultsFolder;  // absolute; empty for Results/ beside Answer/
    bool fullScreen = false;
    QString refusal;  // Russian, for the terminal; the program then does not start
};

// The arguments after the program's name.
RunnerCommandLine ReadRunnerCommandLine(const QStringList& arguments);

}  // namespace vopralis

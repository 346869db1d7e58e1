#pragma once
// Reading the result files of one or more results folders, as the teacher's views need them:
// every file read within a bound, a file that cannot be read listed with its reason, and
// each attempt checked against its test in the tests folder.

#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>

#include "results/attempt_record.h"
#include "results/test_match.h"

namespace vopralis {

// No attempt's file comes near this: 100 questions of long texts are some 100 KiB.
constexpr qint64 MaxResultFileBytes = 1024 * 1024;

struct ReadAttempt {
    QString fileName;  // the result file, as its folder was given followed by its name
    AttemptRecord record;
    TestMatch test = TestMatch::Unchecked;
};

struct UnreadResult {
    enum class Kind {
        Damaged,   // read, but not a result file of ours, or damaged
        Skipped,   // a symbolic link or no regular file: not opened at all
        Unopened,  // the system refused it, or it is too large
        Folder,    // a results folder that cannot be listed
    };
    QString fileName;
    Kind kind = Kind::Damaged;
    QString reason;  // Russian, to follow "NAME: "
};

struct ResultReading {
    // In the order the teacher reads them: by class, name and start.
    QList<ReadAttempt> attempts;
    QList<UnreadResult> unread;  // in the order met
};

// Reads the result file `fileName`: nothing, with the reason in *reason and its kind in *kind,
// when it is no regular file, larger than MaxResultFileBytes or not an attempt. A FIFO or a
// device under the name costs no wait.
std::optional<AttemptRecord> ReadResultFile(const QString& fileName, QString* reason,
                                            UnreadResult::Kind* kind = nullptr);

// Reads every file of each folder (not its subfolders, nor names beginning with a dot, which
// are no attempts). Links are not followed: a link planted in a class's shared folder could
// point anywhere. testsFolder is the folder of the tests (Answer), where each attempt's test
// is looked up by its file name. When `cancel` turns true the reading stops soon and gives
// what it has.
ResultReading ReadResultFolders(const QStringList& folders, const QString& testsFolder,
                                const std::atomic_bool* cancel = nullptr);

// The results folder beside the tests folder: "Results" beside "Answer".
QString ResultsFolderBeside(const QString& testsFolder);

}  // namespace vopralis

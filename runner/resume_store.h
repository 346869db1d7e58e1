#pragma once

#include <QString>
#include <optional>

#include "results/attempt_record.h"

namespace vopralis {

// An attempt left running, as the runner takes it up again after a crash.
struct ResumeEntry {
    QString testFile;
    QString resultsFolder;
    QString resultFile;  // empty while the results folder took no write yet
    AttemptRecord record;
};

// Where the attempt in progress on this machine is kept for its user: a file of the user's
// own (not the results folder, which may be shared or away), written after every answer.
class ResumeStore {
public:
    explicit ResumeStore(QString path);
    // In the user's data of the runner (XDG_DATA_HOME), one file a machine, so that a home
    // folder shared by several machines keeps each one's attempt apart.
    static QString DefaultPath();

    bool save(const ResumeEntry& entry);
    // The entry kept, if any is there and readable.
    std::optional<ResumeEntry> load() const;
    void clear();
    QString path() const { return m_path; }

private:
    QString m_path;
};

}  // namespace vopralis

#pragma once

// Recovery copies: the test being edited, kept in the user's data folder before a command
// drops it and now and then while it is modified, so that no work is lost for good.
//
// A copy is two files in the store's folder, both written through SaveFileAtomically:
//   copy-<UTC time yyyyMMddTHHmmsszzz>[-n].txt  the test in the plain file format;
//   the same name with ".info" for ".txt"       UTF-8 lines "title=...", "questions=N" and,
//                                               for a copy written by an editor's run,
//                                               "run=<id>" (recovery_runs.h).
// The side file is written first, so a copy file never exists without it (a copy cut off by
// a crash leaves only QSaveFile's temporary file, which nothing lists). The time is the one
// in the name.

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "document/edited_document.h"
#include "document/file_reader.h"

namespace vopralis {

struct RecoveryCopy {
    QString path;    // the copy's test file
    QDateTime time;  // UTC, when it was written
    QString title;   // the test's title as the editor showed it
    int questionCount = 0;
    QString run;  // the id of the editor's run that wrote it; empty when unknown
};

class RecoveryStore {
public:
    static constexpr int KeepCount = 30;
    static constexpr int KeepDays = 30;

    // A store in `folder` (made when the first copy is written); the copies written through
    // it carry `run`, the id of the editor's run that writes them.
    explicit RecoveryStore(QString folder, QString run = {});
    // The folder for this user: "recovery" in QStandardPaths::AppDataLocation.
    static QString DefaultFolder();

    QString folder() const { return m_folder; }

    // Makes the folder, readable by its owner only. False with a Russian message naming the
    // folder in *error when it cannot be made.
    bool makeFolder(QString* error) const;

    // Writes slots 1..doc.QuestionCount and doc.settings as a plain test file, with the title
    // and `time` beside it, into the folder (made readable by its owner only); then prunes. False
    // with a Russian message naming the file in *error when the folder cannot be made or a file
    // cannot be written; older copies stay.
    bool write(const TestDocument& doc, const QString& title, const QDateTime& time,
               QString* error);

    // Every complete copy, newest first.
    QList<RecoveryCopy> list() const;

    // Keeps the newest KeepCount copies and removes those older than KeepDays before `now`,
    // with their side files, and side files left without a copy.
    void prune(const QDateTime& now);

    // Reads a copy back as Open reads a test file.
    static std::optional<TestFileContent> read(const RecoveryCopy& copy, TestFileError* error);

private:
    QString m_folder;
    QString m_run;
};

}  // namespace vopralis

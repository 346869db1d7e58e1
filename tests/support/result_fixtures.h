#pragma once

// Folders of pupils' result files for the tests, each file written by AttemptToJson as the
// runner writes it: a tests folder (Answer) and a results folder (Results) beside it.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "results/attempt_record.h"

namespace vopralis::testing {

// The lower-case hex SHA-256 of bytes, as a result file records its test's.
QString Sha256Hex(const QByteArray& bytes);

// An attempt at `test` (a file of the tests folder with `testBytes`) of `asked` questions
// numbered 1..asked, the first `right` of them answered right and the rest wrong; thresholds
// 85, 70, 50; started at `started`, local time.
AttemptRecord MakeAttempt(const QString& pupilClass, const QString& name, const QString& test,
                          const QByteArray& testBytes, int asked, int right,
                          AttemptState state = AttemptState::Finished,
                          const QDateTime& started = QDateTime(QDate(2026, 12, 25), QTime(9, 30)));

class ResultFolders {
public:
    // In a temporary folder of its own, or in `root` (a program folder) when given.
    explicit ResultFolders(const QString& root = {});

    QString root() const { return m_root; }
    QString tests() const;    // root/Answer
    QString results() const;  // root/Results
    QString resultPath(const QString& name) const;

    // Writes a file into the tests folder or the results folder; false on failure.
    bool writeTest(const QString& name, const QByteArray& bytes) const;
    bool writeResult(const QString& name, const QByteArray& bytes) const;
    bool writeAttempt(const QString& name, const AttemptRecord& record) const;

    // The folder of the hostile cases: the listed fixtures of a classroom's results folder.
    // Three tests: "Природоведение.dat" and "Математика.txt" unchanged, "История.txt" changed
    // after its attempt. Attempts: finished (two), time-up, interrupted, changed test; plus a
    // damaged file, foreign JSON, a file too large, a symbolic link and a FIFO.
    bool writeClassroom() const;

private:
    QTemporaryDir m_dir;
    QString m_root;
};

// Bytes that stand for a test file: the check compares digests only.
QByteArray TestBytes(const QString& test);

}  // namespace vopralis::testing

#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace vopralis {

// The name of a new result file that no other machine, process or attempt picks: the machine,
// the process, the time and 64 random bits. No lock is needed, also in a folder of a network.
QString NewResultFileName();

// One attempt's file in the results folder, written anew after every answer. The first
// write creates the file exclusively (never over another file, never through a link planted
// under its name; another name is taken then), readable by its owner only, or also by the
// folder's group in a teacher's drop folder, where others may add files but not list them
// (docs/results-folder.md). Later writes replace it whole through QSaveFile, so that a crash
// leaves the last record whole. A failed write keeps the record for the next one.
class ResultFile {
public:
    // `names` gives the candidate names (NewResultFileName unless a test chooses them).
    explicit ResultFile(QString folder, std::function<QString()> names = NewResultFileName);

    // Goes on writing the file `path` written before (an attempt taken up again).
    void adopt(const QString& path);

    // Writes `bytes` as the whole file. False when it could not, with errorString(); the
    // bytes are then pending and written by the next write() or flush().
    bool write(const QByteArray& bytes);
    bool flush();
    bool pending() const { return m_pending; }

    QString path() const { return m_path; }
    QString folder() const { return m_folder; }
    // Russian, names the folder or file; empty after a write that succeeded.
    QString errorString() const { return m_error; }

private:
    bool create();
    bool replace();
    bool stillOurs() const;
    bool fail(const QString& reason);

    QString m_folder;
    std::function<QString()> m_names;
    QString m_path;
    uint m_owner = 0;
    QByteArray m_bytes;
    bool m_pending = false;
    QString m_error;
};

}  // namespace vopralis

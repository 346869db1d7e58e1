#pragma once

// A long job of the window's (an import, an export, the pictures read before a print) run on
// a thread of its own, so that the window never waits on it. The job gets copies of what it
// needs, never the session; its result is taken on the window's thread once it has returned,
// so the test stays as it was until then. A job over within a short moment shows nothing; a
// longer one shows a window of its own with "Отмена".

#include <QString>
#include <atomic>
#include <functional>

#include "exchange/picture_converter.h"

class QThread;
class QWidget;

namespace vopralis {

// What a job and the window share: the teacher's "Отмена" and how many pictures are done.
class JobProgress {
public:
    bool cancelled() const { return m_cancelled.load(); }
    const std::atomic<bool>* cancelFlag() const { return &m_cancelled; }
    void cancel() { m_cancelled = true; }
    void pictureDone() { ++m_pictures; }
    int picturesDone() const { return m_pictures.load(); }

private:
    std::atomic<bool> m_cancelled = false;
    std::atomic<int> m_pictures = 0;
};

// A converter that counts each picture it is asked for in `progress`.
class CountedPictures final : public PictureConverter {
public:
    CountedPictures(PictureConverter& pictures, JobProgress& progress)
        : m_pictures(pictures), m_progress(progress) {}
    std::optional<EmbeddedPicture> embed(const QString& path, QString* error) override;
    std::optional<QString> store(const QByteArray& data, const QString& suggestedName,
                                 const QString& folder, QString* error) override;

private:
    PictureConverter& m_pictures;
    JobProgress& m_progress;
};

// Starts `worker` and lets the window paint, the teacher's clicks held back, for the short
// moment (0.3 s) a job may take unnoticed; true when it ended within it. `owner`'s window is
// the active one after it, as before.
bool EndedUnnoticed(QWidget* owner, QThread& worker);

// Runs `job` off the window's thread; the window is painted meanwhile. After a short moment
// the window `caption` shows `text`, the pictures done, and "Отмена", which sets
// progress.cancelled() and goes on waiting, still painting, for the job to return. True when
// the job ran to its end; false when the teacher cancelled.
bool RunLongJob(QWidget* owner, const QString& caption, const QString& text,
                const std::function<void(JobProgress&)>& job);

}  // namespace vopralis

#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include "pictures/picture_loader.h"

namespace vopralis {

// One run of the picture helper (vopralis-picture) on one file: the constructor checks the
// file, opens it and starts the helper with the file as its input; the caller then reads
// the helper's output whenever readFd() is readable, until done(). It never blocks: the
// caller chooses between waiting (LoadPicture) and an event loop (BackgroundPictureLoader).
// The helper is killed when its time is up, when its output is not a sound picture message,
// and when the run is destroyed.
class PictureRun {
public:
    PictureRun(const QString& path, int maxSide);
    ~PictureRun();
    PictureRun(const PictureRun&) = delete;
    PictureRun& operator=(const PictureRun&) = delete;

    bool done() const { return m_done; }
    int readFd() const { return m_readFd; }
    // Milliseconds left before the helper's time is up; 0 once it is.
    int remainingMs() const;

    // Reads what the helper wrote so far; ends the run at the end of its output.
    void readAvailable();
    // Ends the run when its time is up.
    void checkTime();

    // The outcome, once done().
    const PictureResult& result() const { return m_result; }

private:
    void start(int fileFd, int maxSide);
    void finish(const PictureResult& result);
    void finishFromOutput();
    void stopHelper();

    QString m_path;
    PictureFormat m_format = PictureFormat::Bitmap;
    pid_t m_pid = -1;
    int m_readFd = -1;
    QByteArray m_output;
    qsizetype m_expected = -1;  // the whole message's size, once its header came
    int m_timeoutMs;
    QElapsedTimer m_clock;
    bool m_done = false;
    PictureResult m_result;
};

// The helper program: beside the running program, or where the build puts it.
QString PictureHelperPath();

}  // namespace vopralis

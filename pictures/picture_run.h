#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <memory>

#include "pictures/picture_loader.h"
#include "pictures/picture_message.h"

namespace vopralis {

class PictureServer;

// One picture through a picture helper (picture_server.h): the constructor checks the file,
// opens it and hands it to a helper; the caller then reads the answer whenever readFd() is
// readable, until done(). It never blocks: the caller chooses between waiting (LoadPicture)
// and an event loop (BackgroundPictureLoader). A helper that answers whole serves the next
// picture; one is killed when its time is up, when its answer is not a sound picture
// message, and when the run is dropped before the answer.
class PictureRun {
public:
    // timeoutMs > 0: the helper gets no more than that (what is left of a budget), else
    // PictureTimeoutMs().
    PictureRun(const QString& path, int maxSide, int timeoutMs = 0);
    // A picture held in memory (an exchange file's), of a known kind; `name` is what the
    // failure's message names.
    PictureRun(const QByteArray& data, PictureFormat format, const QString& name, int maxSide,
               int timeoutMs = 0);
    ~PictureRun();
    PictureRun(const PictureRun&) = delete;
    PictureRun& operator=(const PictureRun&) = delete;

    bool done() const { return m_done; }
    int readFd() const;
    // Milliseconds left before the helper's time is up; 0 once it is.
    int remainingMs() const;

    // Reads what the helper wrote so far; ends the run at the end of its answer.
    void readAvailable();
    // Ends the run when its time is up.
    void checkTime();

    // The outcome, once done().
    const PictureResult& result() const { return m_result; }

private:
    void start(int fileFd, int maxSide);
    void finish(const PictureResult& result, bool helperSound = false);
    void finishFromHeader();
    void endOfAnswer(ssize_t got);

    QString m_path;
    PictureFormat m_format = PictureFormat::Bitmap;
    std::unique_ptr<PictureServer> m_server;
    QByteArray m_header;
    int m_rasterFd = -1;  // the answer's pixels, once they came
    int m_timeoutMs;
    QElapsedTimer m_clock;
    bool m_done = false;
    PictureResult m_result;
};

// The reason of a picture that took longer than the helper's time.
QString PictureTookTooLong(int timeoutMs);

}  // namespace vopralis

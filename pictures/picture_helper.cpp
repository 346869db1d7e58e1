// vopralis-picture FORMAT MAX-SIDE: decodes the picture file given as its standard input and
// writes a picture message (picture_message.h) to its standard output. FORMAT is bmp, ico,
// jpeg, wmf or emf; MAX-SIDE bounds the longer side of the raster (0: none).
//
// The decoders are old C libraries or Qt's readers, which a hostile file can keep busy for
// minutes or crash; they run here, in a process of their own under the limits below, and the
// editor waits for none of it. Keeping them out of the editor also spares its start the
// loading of libwmf and libemf2svg with libuemf, and the linking of Qt SVG and libjpeg
// (which Qt's image plugins still bring in later).

#include <malloc.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QThreadPool>
#include <cerrno>
#include <cstdlib>

#include "pictures/picture_decoder.h"
#include "pictures/process_limits.h"

using namespace vopralis;

namespace {

bool readAll(int fd, qint64 limit, QByteArray& data) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (data.size() + got > limit) return false;
        data.append(buffer, got);
    }
}

ChildLimits helperLimits() {
    ChildLimits limits;
    limits.timeoutMs = PictureTimeoutMs();  // as CPU time: the editor keeps the wall clock
    limits.maxExtraMemoryBytes = kPictureHelperMemoryBytes;
    return limits;
}

}  // namespace

int main(int argc, char** argv) {
    // The address space is limited: one malloc arena and no thread pool for Qt's image
    // conversions, whose threads would each reserve an arena of 64 MB and a stack.
    mallopt(M_ARENA_MAX, 1);
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    LimitThisProcess(helperLimits());
    if (argc != 3) return 2;
    const std::optional<PictureFormat> format = PictureFormatFromName(argv[1]);
    char* end = nullptr;
    const long maxSide = std::strtol(argv[2], &end, 10);
    if (!format || *end != '\0' || maxSide < 0 || maxSide > 1 << 16) return 2;
    QByteArray data;
    if (!readAll(STDIN_FILENO, MaxPictureFileBytes(*format), data)) return 3;
    // Text in a metafile needs the font database of a GUI application; none of it is shown.
    std::optional<QGuiApplication> app;
    if (IsMetafile(*format)) {
        // Nothing of the desktop: no display to reach, so no session bus started through it.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
        app.emplace(argc, argv);
    }
    const QByteArray message = EncodePictureMessage(DecodePicture(*format, data, int(maxSide)));
    // _exit: nothing of Qt's teardown is worth waiting for.
    _exit(WriteAll(STDOUT_FILENO, message) ? 0 : 4);
}

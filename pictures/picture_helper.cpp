// vopralis-picture --serve: decodes picture after picture. Each request (picture_server.h)
// comes on the socket that is its standard input, with the picture file as its descriptor;
// the answer is one picture message (picture_message.h) on the same socket. The helper ends
// when the program closes its end.
//
// The decoders are old C libraries or Qt's readers, which a hostile file can keep busy for
// minutes or crash; they run here, in a process of their own under the limits below, and the
// program waits for none of it: it kills a helper whose time is up and starts another for
// the next picture. Keeping them out of the program also spares its start the loading of
// libwmf and libemf2svg with libuemf, and the linking of Qt SVG and libjpeg (which Qt's
// image plugins still bring in later).

#include <malloc.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QThreadPool>
#include <cerrno>
#include <cstring>
#include <optional>

#include "pictures/picture_decoder.h"
#include "pictures/picture_request.h"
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

PictureMessage answer(const PictureRequest& request, int fileFd,
                      std::optional<QGuiApplication>& app, int& argc, char** argv) {
    const std::optional<PictureFormat> format =
        PictureFormatFromName(PictureFormatName(PictureFormat(request.format)));
    if (!format || request.maxSide < 0 || request.maxSide > 1 << 16) return {};
    QByteArray data;
    if (!readAll(fileFd, MaxPictureFileBytes(*format), data)) return {};
    // Text in a drawing needs the font database of a GUI application; none of it is shown.
    if (IsDrawing(*format) && !app) {
        // Nothing of the desktop: no display to reach, so no session bus started through it.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
        app.emplace(argc, argv);
    }
    return DecodePicture(*format, data, int(request.maxSide));
}

}  // namespace

int main(int argc, char** argv) {
    // The address space is limited: one malloc arena and no thread pool for Qt's image
    // conversions, whose threads would each reserve an arena of 64 MB and a stack.
    mallopt(M_ARENA_MAX, 1);
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    ChildLimits limits;
    limits.timeoutMs = 0;  // a picture's processor time is set for each picture
    limits.maxExtraMemoryBytes = kPictureHelperMemoryBytes;
    LimitThisProcess(limits, false);
    if (argc != 2 || std::strcmp(argv[1], "--serve") != 0) return 2;
    std::optional<QGuiApplication> app;
    PictureRequest request{};
    int fileFd = -1;
    while (ReceivePictureRequest(STDIN_FILENO, request, fileFd)) {
        // The program keeps the wall clock; this bounds a decoder that is busy throughout.
        LimitProcessorTimeFromNow(request.timeoutMs);
        const PictureMessage message = answer(request, fileFd, app, argc, argv);
        close(fileFd);
        QImage raster;
        const QByteArray header = PictureMessageHeader(message, &raster);
        if (!SendPictureAnswer(STDIN_FILENO, header, raster)) break;
    }
    // _exit: nothing of Qt's teardown is worth waiting for.
    _exit(0);
}

// Feeds arbitrary bytes to the picture path of one format, built once a format: WMF and EMF
// (fuzz_wmf_metafile, fuzz_emf_metafile), JPEG, BMP and ICO (fuzz_jpeg_picture, ...), and the
// kinds that only exchange files embed, PNG, GIF and SVG (fuzz_png_picture, ...).
//
// By default it runs the program's own path: the decoding in a limited child process, as the
// picture helper does it, handing back a picture message that the program's side reads; that
// side must stay whole whatever the child sent: the sanitizers watch it, and a picture that
// comes back must respect the size caps. A crash or hang of a decoder counts as an ordinary
// failure here, as it does in the program.
//
// With VOPRALIS_FUZZ_IN_PROCESS=1 it decodes in this process instead, to find the decoders'
// own faults (which the helper contains in the program).
//
// Either way the decoding may open no file but the system's own (file_watch.h): a picture from
// an exchange file that reads another file, or waits on one, traps. An SVG is also put to the
// self-containment check in this process, which must give the same answer each time; one the
// check refuses is never drawn.

#include <QGuiApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/child_process.h"
#include "fuzz/file_watch.h"
#include "pictures/picture_decoder.h"
#include "pictures/picture_message.h"
#include "pictures/svg_check.h"

using namespace vopralis;

namespace {

#if defined(VOPRALIS_FUZZ_KIND_wmf)
constexpr PictureFormat kFormat = PictureFormat::Wmf;
#elif defined(VOPRALIS_FUZZ_KIND_emf)
constexpr PictureFormat kFormat = PictureFormat::Emf;
#elif defined(VOPRALIS_FUZZ_KIND_jpeg)
constexpr PictureFormat kFormat = PictureFormat::Jpeg;
#elif defined(VOPRALIS_FUZZ_KIND_bmp)
constexpr PictureFormat kFormat = PictureFormat::Bitmap;
#elif defined(VOPRALIS_FUZZ_KIND_png)
constexpr PictureFormat kFormat = PictureFormat::Png;
#elif defined(VOPRALIS_FUZZ_KIND_gif)
constexpr PictureFormat kFormat = PictureFormat::Gif;
#elif defined(VOPRALIS_FUZZ_KIND_svg)
constexpr PictureFormat kFormat = PictureFormat::Svg;
#else
constexpr PictureFormat kFormat = PictureFormat::Icon;
#endif

// What the child hands back instead of a picture message when the decoding opened a file.
constexpr char kOpenedFile[] = "opened a file: ";

// As the window asks: bounded on the long side.
constexpr int kMaxSide = 2048;

bool g_inProcess = false;

void check(bool condition) {
    if (!condition) std::abort();
}

void refuseOpenedFile(const QByteArray& path) {
    if (path.isEmpty()) return;
    std::fprintf(stderr, "fuzz_picture.cpp: the decoding opened %s\n", path.constData());
    std::abort();
}

struct WatchedDecoding {
    PictureMessage message;
    QByteArray openedFile;  // the first file outside the system's that it opened
};

WatchedDecoding decodeWatched(const QByteArray& bytes) {
    FileWatch watch;
    PictureMessage message = DecodePicture(kFormat, bytes, kMaxSide);
    return {std::move(message), FileWatch::refusedPath()};
}

void checkPicture(const PictureMessage& message, bool selfContained) {
    check(selfContained || message.outcome != PictureOutcome::Decoded);
    if (message.outcome != PictureOutcome::Decoded) {
        check(message.image.isNull());
        return;
    }
    const QImage& image = message.image;
    check(image.width() >= 1 && image.height() >= 1);
    check(image.width() <= kMaxSide && image.height() <= kMaxSide);
    check(qint64(message.fullSize.width()) * message.fullSize.height() <= kMaxRasterPixels ||
          IsMetafile(kFormat));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Drawing text needs the font database of a GUI application.
    static QGuiApplication app(*argc, *argv);
    g_inProcess = qgetenv("VOPRALIS_FUZZ_IN_PROCESS") == "1";
    check(FileWatchWorks());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    bool selfContained = true;
    if (kFormat == PictureFormat::Svg) {
        selfContained = IsSelfContainedSvg(bytes);
        check(IsSelfContainedSvg(bytes) == selfContained);
    }
    if (g_inProcess) {
        const WatchedDecoding decoded = decodeWatched(bytes);
        refuseOpenedFile(decoded.openedFile);
        checkPicture(decoded.message, selfContained);
        return 0;
    }
    ChildLimits limits;
    limits.timeoutMs = 2000;
    const ChildResult drawn = RunInChild(
        [&](QByteArray& output) {
            const WatchedDecoding decoded = decodeWatched(bytes);
            output = decoded.openedFile.isEmpty() ? EncodePictureMessage(decoded.message)
                                                  : kOpenedFile + decoded.openedFile;
            return true;
        },
        limits);
    if (drawn.status != ChildStatus::Finished) return 0;
    if (drawn.output.startsWith(kOpenedFile))
        refuseOpenedFile(drawn.output.mid(qsizetype(sizeof kOpenedFile - 1)));
    const std::optional<PictureMessage> message =
        DecodePictureMessage(drawn.output, qint64(kMaxSide) * kMaxSide);
    check(message.has_value());  // the child's own message is always sound
    checkPicture(*message, selfContained);
    return 0;
}

// Feeds arbitrary bytes to the metafile path, built once for WMF and once for EMF.
//
// By default it runs the program's own path: conversion in a child process under limits,
// then the program's side, which must stay whole whatever the child did: the sanitizers
// watch the parent, and a picture that comes back must respect the size cap. A crash or hang
// of libwmf or libemf2svg counts as an ordinary failure here, as it does in the program.
//
// With VOPRALIS_FUZZ_IN_PROCESS=1 it converts in this process instead, to find the
// libraries' own faults (which the child process contains in the program).

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

#include "platform/pictures/child_process.h"
#include "platform/pictures/metafile_loader.h"
#include "platform/pictures/metafile_to_svg.h"

using namespace vopralis;

namespace {

#if defined(VOPRALIS_FUZZ_KIND_wmf)
constexpr MetafileKind kKind = MetafileKind::Wmf;
#else
constexpr MetafileKind kKind = MetafileKind::Emf;
#endif

bool g_inProcess = false;

void check(bool condition) {
    if (!condition) std::abort();
}

void checkPicture(const QImage& image) {
    if (image.isNull()) return;
    check(image.width() >= 1 && image.height() >= 1);
    check(image.width() <= kMaxMetafileSide && image.height() <= kMaxMetafileSide);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Drawing text needs the font database of a GUI application.
    static QGuiApplication app(*argc, *argv);
    g_inProcess = qgetenv("VOPRALIS_FUZZ_IN_PROCESS") == "1";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (g_inProcess) {
        QByteArray svg;
        if (ConvertMetafileToSvg(kKind, bytes, svg)) checkPicture(RenderSvgPicture(svg));
        return 0;
    }
    ChildLimits limits;
    limits.timeoutMs = 2000;
    checkPicture(LoadMetafile(kKind, bytes, limits));
    return 0;
}

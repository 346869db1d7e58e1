#pragma once

#include <QByteArray>

namespace vopralis {

enum class MetafileKind { Wmf, Emf };

// Convert a Windows metafile or an enhanced metafile to an SVG document whose width and
// height are the picture's natural size in pixels at 96 per inch. False when the library
// rejects the data. libwmf and libemf2svg are old C code that may crash or loop on a hostile
// file, so the program calls these only inside the picture helper (picture_helper.cpp).
bool WmfToSvg(const QByteArray& data, QByteArray& svg);
bool EmfToSvg(const QByteArray& data, QByteArray& svg);

inline bool ConvertMetafileToSvg(MetafileKind kind, const QByteArray& data, QByteArray& svg) {
    return kind == MetafileKind::Wmf ? WmfToSvg(data, svg) : EmfToSvg(data, svg);
}

}  // namespace vopralis

#pragma once

#include <QByteArray>

#include "pictures/picture_format.h"
#include "pictures/picture_message.h"

namespace vopralis {

// Decodes a whole picture file's bytes in this process: Qt's readers for bitmaps, icons,
// JPEG, PNG and GIF, libwmf or libemf2svg and Qt SVG for metafiles, Qt SVG for an SVG that
// refers to nothing outside itself (svg_check.h). A picture whose longer side passes
// maxSide (0: no bound) is shrunk to it, keeping its proportions. These decoders may run
// for minutes or crash on a hostile file: the program calls this only in the picture helper,
// under limits (picture_helper.cpp).
PictureMessage DecodePicture(PictureFormat format, const QByteArray& data, int maxSide);

}  // namespace vopralis

#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QImage>
#include <QtGlobal>

namespace vopralis {

// What goes between the program and a picture helper over their socket (picture_server.h).
// The request, with the picture's file as the one descriptor that comes with it:
struct PictureRequest {
    quint32 magic;
    quint32 format;  // PictureFormat
    qint32 maxSide;
    qint32 timeoutMs;
};
constexpr quint32 kPictureRequestMagic = 0x51525056u;  // "VPRQ" in memory

// Sends the request with `fileFd` over the socket; false when the helper is gone.
bool SendPictureRequest(int socket, const PictureRequest& request, int fileFd);
// Waits for the next request and its file; false at the program's end or on anything else.
bool ReceivePictureRequest(int socket, PictureRequest& request, int& fileFd);

// The answer: a picture message's header (picture_message.h), and with a raster a sealed
// file of memory that holds its pixels, so that they are copied once, not through the
// socket. False when the program is gone.
bool SendPictureAnswer(int socket, const QByteArray& header, const QImage& raster);

// Reads up to `want` bytes of an answer without waiting, as read() does; a descriptor that
// comes with them replaces *fd (closing the one before).
ssize_t ReceiveAnswerPart(int socket, char* into, size_t want, int* fd);

// The pixels of a raster of `size` from the answer's file of memory, mapped as they are;
// null unless the file is sealed against any change and holds them all.
QImage MapAnsweredRaster(int fd, QSize size);

}  // namespace vopralis

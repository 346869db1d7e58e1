#pragma once

#include <QtGlobal>

namespace vopralis {

// The request the program writes to a picture helper for each picture, with the picture's
// file as the one descriptor that comes with it (picture_server.h).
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

}  // namespace vopralis

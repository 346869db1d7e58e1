#include "pictures/picture_request.h"

#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace vopralis {

namespace {

// One request and room for one descriptor.
struct RequestMessage {
    explicit RequestMessage(PictureRequest& request) : part{&request, sizeof request} {
        header.msg_iov = &part;
        header.msg_iovlen = 1;
        header.msg_control = control;
        header.msg_controllen = sizeof control;
    }
    iovec part;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr header{};
};

}  // namespace

bool SendPictureRequest(int socket, const PictureRequest& request, int fileFd) {
    PictureRequest copy = request;
    RequestMessage message(copy);
    cmsghdr* rights = CMSG_FIRSTHDR(&message.header);
    rights->cmsg_level = SOL_SOCKET;
    rights->cmsg_type = SCM_RIGHTS;
    rights->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(rights), &fileFd, sizeof(int));
    // The socket is empty between pictures, so the request fits at once.
    for (;;) {
        const ssize_t sent = sendmsg(socket, &message.header, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        return sent == ssize_t(sizeof request);
    }
}

bool ReceivePictureRequest(int socket, PictureRequest& request, int& fileFd) {
    RequestMessage message(request);
    ssize_t got;
    while ((got = recvmsg(socket, &message.header, MSG_WAITALL | MSG_CMSG_CLOEXEC)) < 0 &&
           errno == EINTR) {
    }
    const cmsghdr* rights = CMSG_FIRSTHDR(&message.header);
    if (got != ssize_t(sizeof request) || !rights || rights->cmsg_level != SOL_SOCKET ||
        rights->cmsg_type != SCM_RIGHTS || rights->cmsg_len != CMSG_LEN(sizeof(int)))
        return false;
    std::memcpy(&fileFd, CMSG_DATA(rights), sizeof(int));
    return request.magic == kPictureRequestMagic;
}

}  // namespace vopralis

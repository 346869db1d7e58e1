/*
 * Carries requests and answers between two processes over a socket, with open files passed along
 * as SCM_RIGHTS control data. A request travels with the picture's file; an answer travels as a
 * short header, and its pixels go into a sealed memfd whose descriptor comes with the header. The
 * reader collects header and descriptor with ReceiveAnswerPart, and MapAnsweredRaster then turns
 * the descriptor into an image without copying the pixels.
 */
#include "pictures/picture_request.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vopralis {

namespace {

// One set for both ends: SendPictureAnswer adds it and MapAnsweredRaster compares against it. The
// kernel lets no seal be taken off again.
constexpr int kRasterSeals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL;

// Bytes and room for one descriptor.
struct SocketMessage {
    // The header points into this object's own part and control, so a copied or moved message
    // would refer to the old one. The data is borrowed and must outlive the message.
    SocketMessage(void* data, size_t size) : part{data, size} {
        header.msg_iov = &part;
        header.msg_iovlen = 1;
        header.msg_control = control;
        header.msg_controllen = sizeof control;
    }
    void attach(int fd) {
        cmsghdr* rights = CMSG_FIRSTHDR(&header);
        rights->cmsg_level = SOL_SOCKET;
        rights->cmsg_type = SCM_RIGHTS;
        // CMSG_LEN leaves out the padding at the end that CMSG_SPACE counts: 20 against 24 bytes
        // on 64-bit Linux.
        rights->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(rights), &fd, sizeof(int));
    }
    // Needed when nothing was attached: the control buffer would otherwise go out as a record of
    // length 0, which the kernel rejects.
    void withoutDescriptor() {
        header.msg_control = nullptr;
        header.msg_controllen = 0;
    }
    // The descriptor that came, or -1.
    int received() const {
        const cmsghdr* rights = CMSG_FIRSTHDR(&header);
        if (!rights || rights->cmsg_level != SOL_SOCKET || rights->cmsg_type != SCM_RIGHTS ||
            rights->cmsg_len != CMSG_LEN(sizeof(int)))
            return -1;
        int fd;
        std::memcpy(&fd, CMSG_DATA(rights), sizeof(int));
        return fd;
    }
    iovec part;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr header{};
};

bool sendWhole(int socket, SocketMessage& message, size_t size) {
    // The socket is empty between pictures, so a request or a header fits at once.
    for (;;) {
        // With MSG_NOSIGNAL a closed peer gives an error return instead of a SIGPIPE that would
        // end the process.
        const ssize_t sent = sendmsg(socket, &message.header, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        return sent == ssize_t(size);
    }
}

bool writeWhole(int fd, const uchar* data, qsizetype size) {
    for (qsizetype at = 0; at < size;) {
        const ssize_t written = write(fd, data + at, size_t(size - at));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        at += written;
    }
    return true;
}

}  // namespace

bool SendPictureRequest(int socket, const PictureRequest& request, int fileFd) {
    PictureRequest copy = request;
    SocketMessage message(&copy, sizeof copy);
    message.attach(fileFd);
    return sendWhole(socket, message, sizeof copy);
}

bool ReceivePictureRequest(int socket, PictureRequest& request, int& fileFd) {
    SocketMessage message(&request, sizeof request);
    ssize_t got;
    while ((got = recvmsg(socket, &message.header, MSG_WAITALL | MSG_CMSG_CLOEXEC)) < 0 &&
           errno == EINTR) {
    }
    // Set before the checks, so a false return can still leave the caller a descriptor to close.
    // If recvmsg failed, the control buffer is still zeroed and this gives -1.
    fileFd = message.received();
    if (got != ssize_t(sizeof request) || fileFd < 0) return false;
    return request.magic == kPictureRequestMagic;
}

bool SendPictureAnswer(int socket, const QByteArray& header, const QImage& raster) {
    QByteArray bytes = header;
    SocketMessage message(bytes.data(), size_t(bytes.size()));
    if (raster.isNull()) {
        message.withoutDescriptor();
        return sendWhole(socket, message, size_t(bytes.size()));
    }
    const int fd = memfd_create("raster", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    // The pixels must be written before the seals go on, as F_SEAL_WRITE forbids every later
    // write.
    const bool made = fd >= 0 && writeWhole(fd, raster.constBits(), raster.sizeInBytes()) &&
                      fcntl(fd, F_ADD_SEALS, kRasterSeals) == 0;
    if (made) message.attach(fd);
    // Without its pixels the answer is no sound message: the program takes it as a failure.
    if (!made) message.withoutDescriptor();
    const bool sent = sendWhole(socket, message, size_t(bytes.size()));
    // A descriptor in flight keeps the memory alive, so the sender's own can be closed at once.
    if (fd >= 0) close(fd);
    return sent;
}

ssize_t ReceiveAnswerPart(int socket, char* into, size_t want, int* fd) {
    SocketMessage message(into, want);
    const ssize_t got = recvmsg(socket, &message.header, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
    const int received = got > 0 ? message.received() : -1;
    if (received >= 0) {
        if (*fd >= 0) close(*fd);
        *fd = received;
    }
    return got;
}

QImage MapAnsweredRaster(int fd, QSize size) {
    const qsizetype bytes = qsizetype(size.width()) * size.height() * 4;
    struct stat info {};
    // Sealed, it can be neither cut short under the mapping (which would crash the program
    // on reading) nor changed after the check.
    if (fd < 0 || (fcntl(fd, F_GET_SEALS) & kRasterSeals) != kRasterSeals ||
        fstat(fd, &info) != 0 || info.st_size != bytes)
        return {};
    void* mapped = mmap(nullptr, size_t(bytes), PROT_READ, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED) return {};
    // Qt calls this when the last image sharing the mapping goes. munmap needs the length too,
    // hence the pair on the heap.
    const auto unmap = [](void* data) {
        auto* mapping = static_cast<std::pair<void*, size_t>*>(data);
        munmap(mapping->first, mapping->second);
        delete mapping;
    };
    // The const data makes the image read-only: a write to it detaches into a copy first. The
    // mapping also outlasts the descriptor, which the caller may close right away.
    return QImage(static_cast<const uchar*>(mapped), size.width(), size.height(), size.width() * 4,
                  QImage::Format_ARGB32_Premultiplied, unmap,
                  new std::pair<void*, size_t>(mapped, size_t(bytes)));
}

}  // namespace vopralis

#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

namespace vopralis {

// Writes lines onto a device, each followed by CR LF (the last one included), and notices
// the first failed write. Lines are written as given: encoding them is the caller's part.
class CrLfLineWriter {
public:
    explicit CrLfLineWriter(QIODevice& device) : m_device(device) {}

    // False once any write has failed; later lines are not attempted.
    bool writeLine(QByteArrayView line);
    bool failed() const { return m_failed; }
    // Pushes buffered bytes of a file out, so that a full disk shows here and not later.
    // False with a Russian message in *error when anything failed.
    bool finish(QString* error);

private:
    bool writeAll(QByteArrayView bytes);

    QIODevice& m_device;
    bool m_failed = false;
};

}  // namespace vopralis

#pragma once

// This process's memory as the kernel counts it, for the tests and benchmarks of memory.

#include <QByteArray>
#include <QFile>

namespace vopralis::testing {

// Kilobytes of a line of /proc/self/status ("VmHWM:", the peak; "VmRSS:", the present); -1
// when it cannot be read.
inline qint64 StatusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ')[0].toLongLong();
    return -1;
}

}  // namespace vopralis::testing

#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>

namespace vopralis {

// Splits an open device into the lines of a test file, reading it in large chunks:
// - a line ends at LF or CR LF, which are not part of it; a CR not followed by LF is dropped;
// - every other byte, NUL included, belongs to the line, and lines have no length limit;
// - the file ends at its physical end or at its first byte 26 (Ctrl-Z), wherever it stands;
// - past the end every line reads as empty, without an error.
// Bytes after a Ctrl-Z are never read.
class LineScanner {
public:
    static constexpr qsizetype DefaultChunkSize = 64 * 1024;

    explicit LineScanner(QIODevice& device, qsizetype chunkSize = DefaultChunkSize);

    // The next line into `line`. False only on a read error (see errorString()).
    bool readLine(QByteArray& line);
    // Whether the end of the file is reached. May read from the device; true after an error.
    bool atEnd();

    bool failed() const { return m_failed; }
    QString errorString() const { return m_errorString; }
    // Number of lines handed out so far, the one being read included.
    qint64 lineNumber() const { return m_lineNumber; }

private:
    bool fill();
    // Nothing after the first Ctrl-Z is part of the file.
    void endAtCtrlZ();

    QIODevice& m_device;
    qsizetype m_chunkSize;
    std::unique_ptr<char[]> m_chunk;
    qsizetype m_size = 0;  // bytes in m_chunk
    qsizetype m_pos = 0;   // next unread byte in m_chunk
    bool m_ended = false;
    bool m_failed = false;
    QString m_errorString;
    qint64 m_lineNumber = 0;
};

}  // namespace vopralis

/*
 * Cuts a device into lines one chunk at a time: readLine() appends the bytes up to the next line
 * byte and calls fill() when m_pos reaches m_size, so a line may span chunks. atEnd() shares that
 * position but takes no byte of a line, so it can precede each readLine(). Once m_ended is set,
 * fill() leaves the device alone.
 */
#include "document/line_scanner.h"

#include <algorithm>

#include "document/line_bytes.h"

namespace vopralis {

LineScanner::LineScanner(QIODevice& device, qsizetype chunkSize)
    : m_device(device),
      m_chunkSize(std::max<qsizetype>(chunkSize, 1)),
      m_chunk(new char[static_cast<std::size_t>(m_chunkSize)]) {}

bool LineScanner::fill() {
    m_pos = 0;
    m_size = 0;
    if (m_ended) return false;
    const qint64 n = m_device.read(m_chunk.get(), m_chunkSize);
    if (n <= 0) {
        m_ended = true;
        if (n < 0) {
            m_failed = true;
            m_errorString = m_device.errorString();
        }
        return false;
    }
    m_size = static_cast<qsizetype>(n);
    return true;
}

void LineScanner::endAtCtrlZ() {
    m_ended = true;
    m_pos = m_size = 0;
}

bool LineScanner::atEnd() {
    if (m_pos == m_size && !fill()) return true;
    if (m_chunk[m_pos] != EndOfFile) return false;
    endAtCtrlZ();
    return true;
}

bool LineScanner::readLine(QByteArray& line) {
    line.clear();
    if (m_failed) return false;
    ++m_lineNumber;
    for (;;) {
        // At the end, what was gathered counts as the last line even without an LF; a read error
        // gives false.
        if (m_pos == m_size && !fill()) return !m_failed;
        const char* begin = m_chunk.get() + m_pos;
        const char* end = m_chunk.get() + m_size;
        const char* stop = FindLineByte(begin, end);
        line.append(begin, stop - begin);
        m_pos += stop - begin;
        if (stop == end) continue;
        if (*stop == LineFeed) {
            ++m_pos;
            return true;
        }
        if (*stop == EndOfFile) {
            endAtCtrlZ();
            return true;
        }
        // A CR ends the line only together with a following LF; alone it is dropped.
        ++m_pos;
        // The LF may open the next chunk. Any other byte stays unread for the next round, so "a",
        // CR, "b" gives "ab".
        if (m_pos == m_size && !fill()) return !m_failed;
        if (m_chunk[m_pos] == LineFeed) {
            ++m_pos;
            return true;
        }
    }
}

}  // namespace vopralis

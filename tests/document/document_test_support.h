/*
 * Joins the stream reader and writer of the document layer to bytes in memory, so that tests need
 * no files. Reading folds the optional content and the separate error into one plain struct, and
 * writing hands back what the buffer received. The two devices count the bytes they let through;
 * at their limit they set an error text and return -1, after a last transfer that may be shorter
 * than asked.
 */
#pragma once

// Helpers for the tests of the document layer: reading bytes as a test file, and a device
// that fails after a given number of bytes.

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <cstdint>

#include "document/file_format.h"

namespace vopralis::testing {

// After a failed reading only error and errorLine are filled; after a good one they keep their
// defaults.
struct ReadOutcome {
    bool ok = false;
    TestSettings settings;
    QuestionTable table;
    std::uint8_t count = 0;
    QString error;
    qint64 errorLine = 0;
};

inline ReadOutcome readTestBytes(const QByteArray& bytes, TestFileVariant variant) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TestFileError error;
    ReadOutcome out;
    if (std::optional<TestFileContent> content = ReadTestStream(buffer, variant, &error)) {
        out.ok = true;
        out.settings = content->settings;
        out.table = std::move(content->table);
        out.count = content->questionCount;
    } else {
        out.error = error.message;
        out.errorLine = error.line;
    }
    return out;
}

inline QByteArray writeTestBytes(const TestDocument& doc, TestFileVariant variant) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    WriteTestStream(buffer, doc, variant, &error);
    return buffer.data();
}

// Nothing is checked, so a test can also build a question whose rightAnswer points to no answer.
inline Question makeQuestion(const QByteArray& text, const std::array<QByteArray, 5>& answers,
                             std::int32_t rightAnswer, const QByteArray& picture = {}) {
    Question q;
    q.question = text;
    q.answers = answers;
    q.rightAnswer = rightAnswer;
    q.picture = picture;
    return q;
}

// Accepts `capacity` bytes, then fails every write as a full disk would.
class FailingDevice : public QIODevice {
public:
    explicit FailingDevice(qint64 capacity) : m_capacity(capacity) { open(QIODevice::WriteOnly); }
    const QByteArray& written() const { return m_written; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        // With a capacity of 10 and 8 bytes written, a write of 5 takes 2 and returns 2; the next
        // one finds no room and fails.
        const qint64 room = m_capacity - m_written.size();
        if (room <= 0) {
            setErrorString(QStringLiteral("Нет места на устройстве"));
            return -1;
        }
        const qint64 n = std::min(room, size);
        m_written.append(data, n);
        return n;
    }

private:
    qint64 m_capacity;
    QByteArray m_written;
};

// Gives `good` bytes of `data`, then fails every read.
class FailingReadDevice : public QIODevice {
public:
    FailingReadDevice(const QByteArray& data, qint64 good) : m_data(data), m_good(good) {
        // Without Unbuffered, QIODevice would read ahead into its own buffer, and the failure
        // would come at another moment than the reader's own request.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* out, qint64 max) override {
        // A good larger than the data is cut to its size. The end of the data is then a failure
        // too, -1 and not an end of file.
        const qint64 room = std::min<qint64>(m_good, m_data.size()) - m_pos;
        if (room <= 0) {
            setErrorString(QStringLiteral("Ошибка ввода-вывода"));
            return -1;
        }
        const qint64 n = std::min(room, max);
        std::copy_n(m_data.constData() + m_pos, n, out);
        m_pos += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_good;
    qint64 m_pos = 0;
};

}  // namespace vopralis::testing

#pragma once

#include <QIODevice>
#include <QString>
#include <cstdint>

#include "document/edited_document.h"
#include "document/file_variant.h"
#include "document/line_scanner.h"
#include "document/question_table.h"

namespace vopralis {

// Reads a test file from a device the caller opened (a file or a buffer: a read that gives
// nothing is taken as the end), in two stages so that the caller can show the settings
// before the records are read: ReadTestHeader first, then ReadTestRecords. Each stage leaves
// its output untouched when it fails; errorString() and errorLine() then say what is wrong
// and where. The reader reads ahead in large chunks, so the device's position afterwards is
// not that of the last line read.
class TestFileReader {
public:
    TestFileReader(QIODevice& device, TestFileVariant variant);

    // Reads the first line into settings. False when it is damaged (see ParseTestHeader) or
    // cannot be read.
    bool ReadTestHeader(TestSettings& settings);

    // Reads every record after the header into a fresh table; only when the whole file was
    // read does it replace `table` and set `questionCount`. False on a read error or when the
    // file holds more than 100 records (the table's room), which a later save would lose.
    bool ReadTestRecords(QuestionTable& table, std::uint8_t& questionCount);

    // Russian, says what is wrong; empty while nothing failed.
    QString errorString() const { return m_errorString; }
    // 1-based line of the file where the failure was found; 0 while nothing failed.
    qint64 errorLine() const { return m_errorLine; }

private:
    bool readLine(QByteArray& line);
    bool fail(const QString& message, qint64 line);
    bool failOnReadError(qint64 line);

    LineScanner m_scanner;
    TestFileVariant m_variant;
    QString m_errorString;
    qint64 m_errorLine = 0;
};

}  // namespace vopralis

#pragma once

#include <QIODevice>
#include <QString>
#include <cstdint>
#include <optional>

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

// A whole test as its file holds it.
struct TestFileContent {
    TestSettings settings;
    QuestionTable table;
    std::uint8_t questionCount = 0;
};

// Why a whole-file read failed.
struct TestFileError {
    enum class Kind {
        CannotOpen,  // not opened: missing, no access, not a regular file, too large
        Damaged,     // opened, but its content is not a test: a read error or a broken rule
    };
    Kind kind = Kind::Damaged;
    QString message;  // Russian; for CannotOpen it names the file's native path
    qint64 line = 0;  // 1-based line where damage was found; 0 when none applies
};

// The largest file taken for a test: 100 questions of 7 lines, each line over 20,000 bytes on
// average, far beyond what a teacher types. A larger file is refused before it is read.
constexpr qint64 MaxTestFileBytes = 16LL * 1024 * 1024;

// Reads the whole test file `fileName`: opens it, takes the variant its name asks for
// (VariantForFileName) and reads header and records. Returns the content, or nothing with
// *error filled in; nothing of the caller's changes either way. Anything but a regular file
// (a folder, a FIFO, a device, also behind a link), a file over MaxTestFileBytes and a file
// that memory cannot hold are CannotOpen, with the reason in Russian.
std::optional<TestFileContent> ReadTestFile(const QString& fileName, TestFileError* error);

// The same from a device the caller opened, in the given variant. A failure is Damaged.
std::optional<TestFileContent> ReadTestStream(QIODevice& device, TestFileVariant variant,
                                              TestFileError* error);

// Makes a test read from a file the one being edited: its settings, table and count, with
// question 1 current (also when it has none). Names, ExeDir and Modified stay.
void TakeOverTest(TestDocument& doc, TestFileContent&& content);

}  // namespace vopralis

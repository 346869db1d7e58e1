/*
 * Turns a test file into settings and a question table, or into an error with a line number.
 * ReadTestFile opens the file and chooses the variant, ReadTestStream runs a TestFileReader
 * through its header and record stages, and TakeOverTest moves the result into the document. Both
 * stages draw lines from one scanner, so the header must be read first: the records start where it
 * ended.
 */
#include "document/file_reader.h"

#include <QDir>
#include <QFile>
#include <memory>
#include <new>

#include "core/regular_file.h"
#include "document/file_header.h"
#include "document/file_record.h"
#include "document/scrambler.h"

namespace vopralis {

TestFileReader::TestFileReader(QIODevice& device, TestFileVariant variant)
    : m_scanner(device), m_variant(variant) {}

// Returns false in every case, so that a caller can record the failure and leave in one statement.
bool TestFileReader::fail(const QString& message, qint64 line) {
    m_errorString = message;
    m_errorLine = line;
    return false;
}

bool TestFileReader::failOnReadError(qint64 line) {
    return fail(QStringLiteral("Ошибка чтения файла: %1").arg(m_scanner.errorString()), line);
}

bool TestFileReader::readLine(QByteArray& line) {
    if (!m_scanner.readLine(line)) return failOnReadError(m_scanner.lineNumber());
    // Unscrambling follows the split into lines, so line ends are looked for in the bytes as the
    // file stores them, and the parsing code sees plain text in both variants.
    if (m_variant == TestFileVariant::Scrambled) DecodInPlace(line);
    return true;
}

bool TestFileReader::ReadTestHeader(TestSettings& settings) {
    QByteArray line;
    if (!readLine(line)) return false;
    QString error;
    const std::optional<TestSettings> parsed = ParseTestHeader(line, &error);
    if (!parsed) return fail(error, m_scanner.lineNumber());
    settings = *parsed;
    return true;
}

bool TestFileReader::ReadTestRecords(QuestionTable& table, std::uint8_t& questionCount) {
    auto fresh = std::make_unique<QuestionTable>();
    int slot = 1;
    // The end of the file is looked for between records only: a record cut short by it is
    // completed with empty lines.
    while (!m_scanner.atEnd()) {
        if (slot > MaxQuestions) {
            return fail(QStringLiteral("В файле больше %1 вопросов: редактор вмещает не более "
                                       "%1, и при сохранении лишние пропали бы")
                            .arg(MaxQuestions),
                        m_scanner.lineNumber() + 1);
        }
        // A new object for each record, so that no correct answer carries over from the question
        // before.
        Question question;
        if (!readLine(question.question)) return false;
        for (int j = 1; j <= AnswersPerQuestion; ++j) {
            QByteArray& answer = question.answers[static_cast<std::size_t>(j - 1)];
            if (!readLine(answer)) return false;
            // Only the first byte marks the correct answer; the last marked line wins.
            if (answer.startsWith(RightAnswerMark)) {
                // Each marked line loses one star, even if a later mark replaces it: "*a", "b",
                // "*c" store "a", "b", "c" with answer 3 correct, and "**a" becomes "*a".
                question.rightAnswer = j;
                answer.remove(0, 1);
            }
        }
        if (!readLine(question.picture)) return false;
        *fresh->mutableSlot(slot) = std::move(question);
        ++slot;
    }
    // Leaving the loop does not prove that the whole file was read. Without this test a read error
    // between two records would pass for the end, and a shortened test would be accepted. The
    // failing line is the one after the last line read.
    if (m_scanner.failed()) return failOnReadError(m_scanner.lineNumber() + 1);
    table = std::move(*fresh);
    // The slot number is one past the last filled slot, from 1 to 101 here, so the count is 0..100
    // and fits in 8 bits.
    questionCount = static_cast<std::uint8_t>(slot - 1);
    return true;
}

std::optional<TestFileContent> ReadTestStream(QIODevice& device, TestFileVariant variant,
                                              TestFileError* error) {
    TestFileReader reader(device, variant);
    auto content = std::make_optional<TestFileContent>();
    // The && skips the records when the header fails, so the reader still holds the header's
    // message and line for the error below.
    if (reader.ReadTestHeader(content->settings) &&
        reader.ReadTestRecords(content->table, content->questionCount))
        return content;
    if (error) *error = {TestFileError::Kind::Damaged, reader.errorString(), reader.errorLine()};
    return std::nullopt;
}

void TakeOverTest(TestDocument& doc, TestFileContent&& content) {
    doc.settings = content.settings;
    doc.table = std::move(content.table);
    doc.QuestionCount = content.questionCount;
    doc.CurrentQuestion = 1;
}

namespace {

std::optional<TestFileContent> cannotOpen(const QString& fileName, const QString& reason,
                                          TestFileError* error) {
    if (error)
        *error = {TestFileError::Kind::CannotOpen,
                  QStringLiteral("Не удается открыть файл «%1»: %2")
                      .arg(QDir::toNativeSeparators(fileName), reason),
                  0};
    return std::nullopt;
}

}  // namespace

std::optional<TestFileContent> ReadTestFile(const QString& fileName, TestFileError* error) {
    // Only a regular file of a test's size is read at all.
    QFile file;
    const RegularFileOpening opening = OpenRegularFile(fileName, MaxTestFileBytes, file);
    switch (opening.outcome) {
        case RegularFileOpening::Outcome::Opened:
            break;
        case RegularFileOpening::Outcome::CannotOpen:
            return cannotOpen(fileName, opening.reason, error);
        case RegularFileOpening::Outcome::NotRegular:
            return cannotOpen(fileName, QStringLiteral("это не обычный файл"), error);
        case RegularFileOpening::Outcome::TooLarge:
            return cannotOpen(fileName,
                              QStringLiteral("файл слишком велик для теста (%1 байт, а тест не "
                                             "бывает больше %2 байт)")
                                  .arg(opening.size)
                                  .arg(MaxTestFileBytes),
                              error);
    }
    try {
        return ReadTestStream(file, VariantForFileName(fileName), error);
    } catch (const std::bad_alloc&) {
        // Running out of memory says nothing about the content, so it is reported as CannotOpen
        // and not as Damaged, although the file was opened.
        return cannotOpen(fileName, QStringLiteral("недостаточно памяти, чтобы прочитать его"),
                          error);
    }
}

}  // namespace vopralis

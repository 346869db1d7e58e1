#pragma once

// The test on paper: the sheets pupils answer on, with answer keys and shuffled variants, on
// any paged device (a printer, a PDF). Qt GUI and Qt Print Support only, no widgets, so the
// editor and the command-line tool print the same pages.

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <cstdint>

#include "document/edited_document.h"
#include "document/question_table.h"

namespace vopralis {

inline constexpr int MaxVariants = 30;
inline constexpr std::uint64_t DefaultSeed = 1;

// How a sheet lays out its questions.
enum class SheetLayout {
    Standard,  // one answer a line
    Compact,   // answers side by side on a line when they fit, less space between questions
};

// What is printed besides the test.
struct PrintOptions {
    bool withKey = false;              // the answer key after the sheets
    int variants = 0;                  // 0: the test as it stands; 1..MaxVariants shuffled variants
    std::uint64_t seed = DefaultSeed;  // the same seed and test give the same variants
    int askCount = 0;      // 1..: so many questions drawn for each sheet; 0: every question
    bool keyOnly = false;  // only the key, for a file of its own
    SheetLayout layout = SheetLayout::Standard;
    int columns = 1;           // 1 or 2 columns of questions
    bool answerSheet = false;  // "Бланк ответов" after each sheet's questions
};

// The questions each sheet carries: askCount when it is set and less than the test, else all.
int QuestionsPerSheet(const PrintOptions& options, int questionCount);

// The test to print.
struct PrintSource {
    QString title;              // the sheet's heading
    TestSettings settings;      // time and grade scale
    QList<Question> questions;  // in the test's order
    QString pictureFolder;      // the folder that holds the questions' pictures
    // Pictures already read (by the editor, off its window's thread), by name: these are not
    // read again; the others are read from pictureFolder within one picture budget.
    QHash<QByteArray, QImage> pictures;
};

// The source of the questions in slots 1..count of a table.
QList<Question> QuestionsOfTable(const QuestionTable& table, int count);

}  // namespace vopralis

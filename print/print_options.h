#pragma once

// The test on paper: the sheets pupils answer on, with answer keys and shuffled variants, on
// any paged device (a printer, a PDF). Qt GUI and Qt Print Support only, no widgets, so the
// editor and the command-line tool print the same pages.

#include <QList>
#include <QString>
#include <cstdint>

#include "document/edited_document.h"
#include "document/question_table.h"

namespace vopralis {

inline constexpr int MaxVariants = 30;
inline constexpr std::uint64_t DefaultSeed = 1;

// What is printed besides the test.
struct PrintOptions {
    bool withKey = false;              // the answer key after the sheets
    int variants = 0;                  // 0: the test as it stands; 1..MaxVariants shuffled variants
    std::uint64_t seed = DefaultSeed;  // the same seed and test give the same variants
};

// The test to print.
struct PrintSource {
    QString title;              // the sheet's heading
    TestSettings settings;      // time and grade scale
    QList<Question> questions;  // in the test's order
    QString pictureFolder;      // the folder that holds the questions' pictures
};

// The source of the questions in slots 1..count of a table.
QList<Question> QuestionsOfTable(const QuestionTable& table, int count);

}  // namespace vopralis

#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

namespace vopralis {

inline constexpr int MaxQuestions = 100;
inline constexpr int AnswersPerQuestion = 5;

// One question as the test file stores it. Texts are Windows-1251 bytes, any byte allowed.
struct Question {
    QByteArray picture;  // bare file name in the pictures folder; empty for none
    QByteArray question;
    std::array<QByteArray, AnswersPerQuestion> answers;
    std::int32_t rightAnswer = 0;  // 1..5, or 0 when no answer is marked

    bool isEmpty() const;
    friend bool operator==(const Question&, const Question&) = default;
};

// The question table: slots 1 to 100. There is no slot 0: reading any slot outside 1..100
// gives an empty question and writing to it stores nothing.
class QuestionTable {
public:
    const Question& slot(int n) const;
    // Returns nullptr for a slot outside 1..100, so a caller cannot write there by mistake.
    Question* mutableSlot(int n);
    void setSlot(int n, const Question& q);
    void clearSlot(int n);
    void clear();

    // Slots first..last move one place up (highest first); slot first keeps its copy.
    void moveUp(int first, int last);
    // Slots first+1..last move one place down (lowest first); slot last is emptied.
    void moveDown(int first, int last);

    friend bool operator==(const QuestionTable&, const QuestionTable&) = default;

private:
    static bool inRange(int n) { return n >= 1 && n <= MaxQuestions; }
    std::array<Question, MaxQuestions> m_slots{};
};

}  // namespace vopralis

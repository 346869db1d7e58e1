/*
 * Stores slot n at index n - 1 and routes single-slot access through inRange(), while the two
 * moves clamp their range instead.
 */
#include "document/question_table.h"

#include <algorithm>

namespace vopralis {

bool Question::isEmpty() const {
    return picture.isEmpty() && question.isEmpty() && rightAnswer == 0 &&
           std::all_of(answers.begin(), answers.end(),
                       [](const QByteArray& a) { return a.isEmpty(); });
}

const Question& QuestionTable::slot(int n) const {
    // Static, so the returned reference outlives the call.
    static const Question empty;
    return inRange(n) ? m_slots[n - 1] : empty;
}

Question* QuestionTable::mutableSlot(int n) { return inRange(n) ? &m_slots[n - 1] : nullptr; }

void QuestionTable::setSlot(int n, const Question& q) {
    if (Question* s = mutableSlot(n)) *s = q;
}

void QuestionTable::clearSlot(int n) { setSlot(n, Question{}); }

void QuestionTable::clear() { m_slots.fill(Question{}); }

// Here j is both the source slot and the target's index. moveUp(3, 5) copies 5 to 6, 4 to 5, then
// 3 to 4; slot 100 has no place to go and is overwritten when last is 99 or more.
void QuestionTable::moveUp(int first, int last) {
    first = std::max(first, 1);
    last = std::min(last, MaxQuestions - 1);
    for (int j = last; j >= first; --j) m_slots[j] = m_slots[j - 1];
}

void QuestionTable::moveDown(int first, int last) {
    first = std::max(first, 1);
    last = std::min(last, MaxQuestions);
    for (int i = first; i < last; ++i) m_slots[i - 1] = m_slots[i];
    // With first equal to last nothing moves and the slot is just emptied.
    if (last >= first) clearSlot(last);
}

}  // namespace vopralis

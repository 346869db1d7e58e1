/*
 * Tallies answers per question in one pass over the attempts, using a hash from number and text to
 * a row's index, then sorts the rows by number.
 */
#include "results/question_shares.h"

#include <QHash>
#include <algorithm>

namespace vopralis {

QList<QuestionShare> ShareOfRightAnswers(const QList<const AttemptRecord*>& attempts) {
    QList<QuestionShare> shares;
    QHash<QPair<int, QString>, qsizetype> rowOf;
    for (const AttemptRecord* attempt : attempts) {
        const bool ended = attempt->state != AttemptState::Running;
        for (const AskedQuestion& question : attempt->questions) {
            if (!ended && question.chosen == 0) continue;
            const QPair<int, QString> key{question.number, question.text};
            auto row = rowOf.constFind(key);
            if (row == rowOf.cend()) {
                row = rowOf.insert(key, shares.size());
                shares.append({question.number, question.text, 0, 0});
            }
            // Taken only after the append above, which may move the list's storage and would leave
            // an earlier reference dangling.
            QuestionShare& share = shares[*row];
            ++share.asked;
            share.right += question.right ? 1 : 0;
        }
    }
    // Stability keeps rows that share a number but differ in text in the order they were first
    // met.
    std::stable_sort(
        shares.begin(), shares.end(),
        [](const QuestionShare& a, const QuestionShare& b) { return a.number < b.number; });
    return shares;
}

}  // namespace vopralis

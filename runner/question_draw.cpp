#include "runner/question_draw.h"

#include <utility>

namespace vopralis {

int QuestionsToAsk(int questionCount, int askCount) {
    return askCount <= 0 || askCount > questionCount ? questionCount : askCount;
}

QList<int> DrawQuestions(int questionCount, int askCount, QRandomGenerator& random) {
    QList<int> numbers;
    for (int n = 1; n <= questionCount; ++n) numbers.append(n);
    // The first `count` places of a Fisher-Yates shuffle: a uniform draw in random order.
    const int count = QuestionsToAsk(questionCount, askCount);
    for (int i = 0; i < count; ++i) {
        const int j = i + int(random.bounded(quint32(questionCount - i)));
        std::swap(numbers[i], numbers[j]);
    }
    numbers.resize(count);
    return numbers;
}

}  // namespace vopralis

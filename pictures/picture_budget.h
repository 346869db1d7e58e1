#pragma once

#include <QElapsedTimer>
#include <QString>
#include <atomic>

namespace vopralis {

// The time all pictures of one operation (an import, an export, the preparation of a print)
// may take together, so that a file of a hundred slow pictures costs this, not a hundred
// times a picture's own limit.
constexpr int kPictureBudgetMs = 20000;

// kPictureBudgetMs, or the environment's VOPRALIS_PICTURE_BUDGET_MS when that is a positive
// number of milliseconds (tests of many slow pictures give a short one).
int PictureBudgetMs();

// One operation's budget, counted from its first picture, and the teacher's "Отмена": once
// either has come, the remaining pictures are not read but reported.
class PictureBudget {
public:
    explicit PictureBudget(int budgetMs = PictureBudgetMs()) : m_budgetMs(budgetMs) {}

    // The flag that cancels the operation (it outlives the budget); nullptr: none.
    void stopWhen(const std::atomic<bool>* cancelled) { m_cancelled = cancelled; }

    // Before a picture: empty when it may be read, else why not ("чтение рисунков заняло
    // больше 20 с", or that the operation was cancelled). Starts the clock at the first call.
    QString refusal();

private:
    int m_budgetMs;
    const std::atomic<bool>* m_cancelled = nullptr;
    QElapsedTimer m_clock;
};

}  // namespace vopralis

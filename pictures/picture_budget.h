#pragma once

#include <QElapsedTimer>
#include <QString>
#include <atomic>

#include "pictures/picture_loader.h"

namespace vopralis {

// The time all pictures of one operation (an import, an export, the preparation of a print)
// may take together, so that a file of a hundred slow pictures costs this, not a hundred
// times a picture's own limit.
constexpr int kPictureBudgetMs = 20000;

// kPictureBudgetMs, or the environment's VOPRALIS_PICTURE_BUDGET_MS when that is a positive
// number of milliseconds (tests of many slow pictures give a short one).
int PictureBudgetMs();

// One operation's budget, counted from its first picture, and the teacher's "Отмена": once
// either has come, the remaining pictures are not read but reported. A picture gets no more of
// the helper's time than is left (remainingMs()), so the whole takes the budget, not more.
class PictureBudget {
public:
    explicit PictureBudget(int budgetMs = PictureBudgetMs()) : m_budgetMs(budgetMs) {}

    // The flag that cancels the operation (it outlives the budget); nullptr: none.
    void stopWhen(const std::atomic<bool>* cancelled) { m_cancelled = cancelled; }

    // Before a picture: empty when it may be read, else why not ("чтение рисунков заняло
    // больше 20 с", or that the operation was cancelled). Starts the clock at the first call.
    QString refusal();
    // What is left of the budget for the next picture, at least 1 ms; after refusal().
    int remainingMs() const;
    // The reason of a picture that failed while the budget ran out: that it did, when the
    // picture had only what was left of it, else the picture's own reason.
    QString reasonAfter(const QString& pictureReason, int givenMs);

private:
    int m_budgetMs;
    const std::atomic<bool>* m_cancelled = nullptr;
    QElapsedTimer m_clock;
};

// A picture file loaded within what is left of `budget`.
struct BudgetedPicture {
    PictureResult loaded;  // as LoadPicture gives it; not ok when the budget stopped it
    // Why the budget stopped it (refused before, or cut short by what was left of it);
    // empty when the picture's own load decided.
    QString budgetReason;
};
BudgetedPicture LoadPictureWithin(PictureBudget& budget, const QString& path);

}  // namespace vopralis

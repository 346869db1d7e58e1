/*
 * Shares one stretch of time among an operation's pictures. LoadPictureWithin() asks refusal()
 * first, which starts the clock, then gives the loader only the time left, and after a failure
 * lets reasonAfter() tell the picture's own fault from a spent budget.
 */
#include "pictures/picture_budget.h"

#include <algorithm>

#include "pictures/picture_format.h"

namespace vopralis {

int PictureBudgetMs() {
    bool ok = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("VOPRALIS_PICTURE_BUDGET_MS", &ok);
    return ok && fromEnvironment > 0 ? fromEnvironment : kPictureBudgetMs;
}

int PictureBudget::remainingMs() const {
    return int(std::max<qint64>(1, m_budgetMs - (m_clock.isValid() ? m_clock.elapsed() : 0)));
}

QString PictureBudget::reasonAfter(const QString& pictureReason, int givenMs) {
    // With 3000 ms given and a limit of 5000, the budget may have cut the picture short, so
    // refusal() is asked again; with 5000 given, the picture had its full time.
    if (givenMs >= PictureTimeoutMs()) return pictureReason;
    const QString spent = refusal();
    return spent.isEmpty() ? pictureReason : spent;
}

QString PictureBudget::refusal() {
    if (m_cancelled && m_cancelled->load()) return QStringLiteral("отменено");
    if (!m_clock.isValid()) m_clock.start();
    if (m_clock.elapsed() < m_budgetMs) return {};
    QString seconds = QString::number(m_budgetMs / 1000.0, 'g', 3);
    seconds.replace(u'.', u',');
    return QStringLiteral("чтение рисунков заняло больше %1 с").arg(seconds);
}

BudgetedPicture LoadPictureWithin(PictureBudget& budget, const QString& path) {
    BudgetedPicture result;
    result.budgetReason = budget.refusal();
    if (!result.budgetReason.isEmpty()) return result;
    const int givenMs = budget.remainingMs();
    result.loaded = LoadPicture(path, 0, givenMs);
    if (!result.loaded.ok()) {
        const QString reason = budget.reasonAfter(result.loaded.reason, givenMs);
        // A changed reason means that the budget or a cancellation stopped the picture.
        if (reason != result.loaded.reason) result.budgetReason = reason;
    }
    return result;
}

}  // namespace vopralis

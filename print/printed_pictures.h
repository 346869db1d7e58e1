#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include "pictures/picture_budget.h"

namespace vopralis {

// The questions' pictures as the sheets and documents take them: each name loaded once from the
// picture folder; a picture that cannot be loaded is left out and its reason kept for the
// teacher.
class PrintedPictures {
public:
    // `read`: pictures read before, by name, which are taken as they are.
    explicit PrintedPictures(QString folder, QHash<QByteArray, QImage> read = {})
        : m_folder(std::move(folder)), m_pictures(std::move(read)) {}

    // The picture of `name`, or nullptr when it cannot be loaded (then problems() says why).
    // All the pictures of one printing share one budget of time (pictures/picture_budget.h):
    // once it is spent, the rest are not read but named.
    const QImage* load(const QByteArray& name);
    QStringList problems() const { return m_problems; }

private:
    QString m_folder;
    QHash<QByteArray, QImage> m_pictures;
    QStringList m_problems;
    PictureBudget m_budget;
};

}  // namespace vopralis

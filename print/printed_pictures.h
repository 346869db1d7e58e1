#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

namespace vopralis {

// The questions' pictures as the sheets and documents take them: each name loaded once from the
// picture folder; a picture that cannot be loaded is left out and its reason kept for the
// teacher.
class PrintedPictures {
public:
    explicit PrintedPictures(QString folder) : m_folder(std::move(folder)) {}

    // The picture of `name`, or nullptr when it cannot be loaded (then problems() says why).
    const QImage* load(const QByteArray& name);
    QStringList problems() const { return m_problems; }

private:
    QString m_folder;
    QHash<QByteArray, QImage> m_pictures;
    QStringList m_problems;
};

}  // namespace vopralis

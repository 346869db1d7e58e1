/*
 * Resolves a picture name to an image through one cache, recording a reason for a name it fails to
 * load.
 */
#include "print/printed_pictures.h"

#include <QDir>

#include "core/ansi.h"
#include "document/edited_document.h"
#include "pictures/picture_loader.h"

namespace vopralis {

const QImage* PrintedPictures::load(const QByteArray& name) {
    auto found = m_pictures.find(name);
    if (found == m_pictures.end()) {
        QImage image;
        if (!IsShowablePictureName(name)) {
            m_problems.append(QStringLiteral("Имя рисунка «%1» указывает за пределы папки "
                                             "рисунков.")
                                  .arg(FromAnsi(name)));
        } else {
            const BudgetedPicture read =
                LoadPictureWithin(m_budget, QDir(m_folder).filePath(FromAnsi(name)));
            if (read.loaded.ok())
                image = read.loaded.image;
            else if (!read.budgetReason.isEmpty())
                m_problems.append(QStringLiteral("Рисунок «%1» не загружен: %2")
                                      .arg(FromAnsi(name), read.budgetReason));
            else
                m_problems.append(read.loaded.error);
        }
        // A failure is stored too, as a null image, so a name used on thirty sheets is tried and
        // reported once.
        found = m_pictures.insert(name, image);
    }
    // The pointer leads into the hash, and a later load() that inserts may move its entries: copy
    // the image before loading another.
    return found->isNull() ? nullptr : &*found;
}

}  // namespace vopralis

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
            PictureResult loaded = LoadPicture(QDir(m_folder).filePath(FromAnsi(name)));
            if (loaded.ok())
                image = loaded.image;
            else
                m_problems.append(loaded.error);
        }
        found = m_pictures.insert(name, image);
    }
    return found->isNull() ? nullptr : &*found;
}

}  // namespace vopralis

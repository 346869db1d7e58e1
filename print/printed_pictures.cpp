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
        } else if (const QString refused = m_budget.refusal(); !refused.isEmpty()) {
            m_problems.append(
                QStringLiteral("Рисунок «%1» не загружен: %2").arg(FromAnsi(name), refused));
        } else {
            const int givenMs = m_budget.remainingMs();
            const QString path = QDir(m_folder).filePath(FromAnsi(name));
            PictureResult loaded = LoadPicture(path, 0, givenMs);
            if (loaded.ok())
                image = loaded.image;
            else if (const QString reason = m_budget.reasonAfter(loaded.reason, givenMs);
                     reason != loaded.reason)
                m_problems.append(
                    QStringLiteral("Рисунок «%1» не загружен: %2").arg(FromAnsi(name), reason));
            else
                m_problems.append(loaded.error);
        }
        found = m_pictures.insert(name, image);
    }
    return found->isNull() ? nullptr : &*found;
}

}  // namespace vopralis

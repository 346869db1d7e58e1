/*
 * Reads a picture through QImageReader, asking for the format that the file name's suffix names; a
 * failure comes back as a null image with a Russian message holding the path.
 */
#include "picture_loader.h"

#include <QFileInfo>
#include <QImageReader>

namespace vopralis {

PictureResult LoadPicture(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    QByteArray format;
    // "Photo.JPG" arrives here as "jpg" and asks for "jpeg"; an unmatched suffix leaves format
    // empty, which ends the load before a reader exists.
    if (suffix == u"bmp") format = "bmp";
    else if (suffix == u"ico") format = "ico";
    else if (suffix == u"jpg" || suffix == u"jpeg") format = "jpeg";
    if (format.isEmpty())
        return {{}, QStringLiteral("Неизвестный формат рисунка: %1").arg(path)};
    QImageReader reader(path, format);
    QImage image = reader.read();
    if (image.isNull())
        return {{}, QStringLiteral("Не удается загрузить рисунок %1: %2").arg(path, reader.errorString())};
    return {image, {}};
}

QString PictureDialogFilter() {
    return QStringLiteral(
        "Все рисунки|*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf|Рисунок JPEG|*.jpg;*.jpeg|"
        "Точечный рисунок|*.bmp|Значок|*.ico|Расширенный метафайл|*.emf|Метафайл|*.wmf");
}

}  // namespace vopralis

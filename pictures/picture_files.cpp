#include "pictures/picture_files.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSet>

#include "pictures/picture_loader.h"

namespace vopralis {

namespace {

constexpr int MaxBaseLength = 40;

bool fail(QString* error, const QString& message) {
    if (error) *error = message;
    return false;
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QString asciiBase(const QString& suggestedName) {
    QString base;
    for (QChar c : QFileInfo(suggestedName).completeBaseName())
        if ((c.isLetterOrNumber() && c.unicode() < 0x80) || c == u'_' || c == u'-') base += c;
    base.truncate(MaxBaseLength);
    return base.isEmpty() ? QStringLiteral("picture") : base;
}

// A name that no file in the folder has, in any case of letters (the runner's file system
// does not tell cases apart).
QString freeName(const QDir& folder, const QString& base, const QString& extension) {
    QSet<QString> taken;
    for (const QString& name : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System))
        taken.insert(name.toLower());
    for (int n = 1;; ++n) {
        const QString name = (n == 1 ? base : base + u'_' + QString::number(n)) + u'.' + extension;
        if (!taken.contains(name.toLower())) return name;
    }
}

QImage onWhite(const QImage& image) {
    if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB32);
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

// Writes `bytes` as the new file `name` of `dir`; never over a file that appeared meanwhile.
bool writeNewFile(const QDir& dir, const QString& name, const QByteArray& bytes, QString* error) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return fail(error, QStringLiteral("не удалось создать файл %1: %2")
                               .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.close();
        file.remove();
        return fail(error, QStringLiteral("не удалось записать файл %1: %2")
                               .arg(QDir::toNativeSeparators(file.fileName()), reason));
    }
    return true;
}

}  // namespace

std::optional<EmbeddedPicture> PictureFiles::embed(const QString& path, QString* error) {
    const PictureResult loaded = LoadPicture(path);
    if (!loaded.ok()) {
        fail(error, loaded.error);
        return std::nullopt;
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"jpg" || suffix == u"jpeg") {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            fail(error, QStringLiteral("Не удается прочитать рисунок %1: %2.")
                            .arg(QDir::toNativeSeparators(path), file.errorString()));
            return std::nullopt;
        }
        return EmbeddedPicture{file.readAll(), QStringLiteral("jpg")};
    }
    return EmbeddedPicture{encoded(loaded.image, "png"), QStringLiteral("png")};
}

std::optional<QString> PictureFiles::store(const QByteArray& data, const QString& suggestedName,
                                           const QString& folder, QString* error) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();  // from the first bytes, nothing decoded yet
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxRasterPixels) {
        fail(error, QStringLiteral("рисунок слишком велик"));
        return std::nullopt;
    }
    const QDir dir(folder);
    if (format == "jpeg" || format == "jpg") {
        // Kept as it is, and decoded once written, by the picture helper as the editor will.
        const QString name = freeName(dir, asciiBase(suggestedName), QStringLiteral("jpg"));
        if (!writeNewFile(dir, name, data, error)) return std::nullopt;
        const PictureResult shown = LoadPicture(dir.filePath(name));
        if (!shown.ok()) {
            QFile::remove(dir.filePath(name));
            fail(error, QStringLiteral("данные рисунка повреждены"));
            return std::nullopt;
        }
        return name;
    }
    // PNG and GIF, which the picture helper does not read, are decoded here, within the
    // pixel limit above and Qt's own allocation limit.
    const QImage image = reader.read();
    if (image.isNull()) {
        fail(error, QStringLiteral("данные рисунка повреждены или имеют неизвестный формат"));
        return std::nullopt;
    }
    const QString name = freeName(dir, asciiBase(suggestedName), QStringLiteral("bmp"));
    if (!writeNewFile(dir, name, encoded(onWhite(image), "bmp"), error)) return std::nullopt;
    return name;
}

}  // namespace vopralis

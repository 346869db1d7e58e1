#pragma once

// A picture converter for tests that send hundreds of pictures through the exchange formats:
// it keeps the promises of PictureFiles for sound bitmaps and JPEG files, decoding them with
// Qt's readers in this process instead of starting the picture helper for each one, so such a
// test measures the formats. A few tests keep PictureFiles, and with it the helper.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include "exchange/picture_converter.h"

namespace vopralis::testing {

class StandInPictures final : public PictureConverter {
public:
    // The picture as the editor would show it.
    static QImage shown(const QString& path) { return QImage(path); }

    std::optional<EmbeddedPicture> embed(const QString& path, QString* error) override {
        QFile file(path);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        const QImage image = QImage::fromData(bytes);
        if (image.isNull())
            return failed(error, QStringLiteral("рисунок %1 не читается").arg(path));
        if (isJpeg(bytes)) return EmbeddedPicture{bytes, QStringLiteral("jpg")};
        return EmbeddedPicture{encoded(image, "png"), QStringLiteral("png")};
    }

    std::optional<QString> store(const QByteArray& data, const QString& suggestedName,
                                 const QString& folder, QString* error) override {
        const QImage image = QImage::fromData(data);
        if (image.isNull()) return failed(error, QStringLiteral("данные рисунка повреждены"));
        const bool jpeg = isJpeg(data);
        const QString name = newName(folder, suggestedName, jpeg ? "jpg" : "bmp");
        QFile file(QDir(folder).filePath(name));
        const QByteArray bytes = jpeg ? data : encoded(onWhite(image), "bmp");
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
            file.write(bytes) != bytes.size())
            return failed(error, file.errorString());
        return name;
    }

private:
    static std::nullopt_t failed(QString* error, const QString& message) {
        if (error) *error = message;
        return std::nullopt;
    }

    static bool isJpeg(const QByteArray& bytes) {
        QBuffer buffer;
        buffer.setData(bytes);
        return QImageReader(&buffer).format() == "jpeg";
    }

    static QByteArray encoded(const QImage& image, const char* format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }

    static QImage onWhite(const QImage& image) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, image);
        return flat;
    }

    // ASCII letters, digits, '_' and '-' of the suggested name, new in the folder.
    static QString newName(const QString& folder, const QString& suggestedName,
                           const QString& extension) {
        QString base;
        for (QChar c : QFileInfo(suggestedName).completeBaseName())
            if ((c.isLetterOrNumber() && c.unicode() < 0x80) || c == u'_' || c == u'-') base += c;
        if (base.isEmpty()) base = QStringLiteral("picture");
        QString name = base + u'.' + extension;
        for (int n = 2; QFileInfo::exists(QDir(folder).filePath(name)); ++n)
            name = base + u'_' + QString::number(n) + u'.' + extension;
        return name;
    }
};

}  // namespace vopralis::testing

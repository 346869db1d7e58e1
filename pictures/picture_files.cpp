#include "pictures/picture_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include "pictures/picture_loader.h"
#include "pictures/stored_picture.h"

namespace vopralis {

namespace {

constexpr int MaxBaseLength = 40;
// A JPEG is decoded to check that the editor shows it; the editor draws it no larger.
constexpr int kCheckedJpegSide = 2048;

bool fail(QString* error, const QString& message) {
    if (error) *error = message;
    return false;
}

QString asciiBase(const QString& suggestedName) {
    QString base;
    for (QChar c : QFileInfo(suggestedName).completeBaseName())
        if ((c.isLetterOrNumber() && c.unicode() < 0x80) || c == u'_' || c == u'-') base += c;
    base.truncate(MaxBaseLength);
    return base.isEmpty() ? QStringLiteral("picture") : base;
}

QImage onWhite(const QImage& image) {
    if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB32);
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

// A picture of the test's that the budget left out.
QString notLoaded(const QString& path, const QString& reason) {
    return QStringLiteral("Рисунок %1 не загружен: %2.")
        .arg(QDir::toNativeSeparators(path), reason);
}

// A size as the message gives it, rounded up.
QString sizeText(qint64 bytes) {
    constexpr qint64 kKilo = 1024;
    if (bytes < kKilo * kKilo) return QStringLiteral("%1 КБ").arg((bytes + kKilo - 1) / kKilo);
    return QStringLiteral("%1 МБ").arg((bytes + kKilo * kKilo - 1) / (kKilo * kKilo));
}

}  // namespace

QString PictureFiles::freeName(const QString& folder, const QString& base,
                               const QString& extension) {
    // A name that no file in the folder has, in any case of letters (the runner's file
    // system does not tell cases apart). The folder is listed once an import: a file that
    // appears meanwhile is never written over (writeNewFile).
    auto taken = m_taken.find(folder);
    if (taken == m_taken.end()) {
        QSet<QString> names;
        for (const QString& name :
             QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System))
            names.insert(name.toLower());
        taken = m_taken.insert(folder, names);
    }
    for (int n = 1;; ++n) {
        const QString name = (n == 1 ? base : base + u'_' + QString::number(n)) + u'.' + extension;
        if (!taken->contains(name.toLower())) return name;
    }
}

// Writes `bytes` as a new file of `folder` under a free name; never over a file that
// appeared meanwhile.
bool PictureFiles::writeNewFile(const QString& folder, const QString& base,
                                const QString& extension, const QByteArray& bytes, QString* name,
                                QString* error) {
    for (;;) {
        *name = freeName(folder, base, extension);
        m_taken[folder].insert(name->toLower());
        QFile file(QDir(folder).filePath(*name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo::exists(file.fileName()) || QFileInfo(file.fileName()).isSymLink())
                continue;  // it appeared since the folder was listed
            return fail(error,
                        QStringLiteral("не удалось создать файл %1: %2")
                            .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
        }
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            const QString reason = file.errorString();
            file.close();
            file.remove();
            return fail(error, QStringLiteral("не удалось записать файл %1: %2")
                                   .arg(QDir::toNativeSeparators(file.fileName()), reason));
        }
        m_written += bytes.size();
        return true;
    }
}

std::optional<EmbeddedPicture> PictureFiles::embed(const QString& path, QString* error) {
    const BudgetedPicture read = LoadPictureWithin(m_budget, path);
    const PictureResult& loaded = read.loaded;
    if (!loaded.ok()) {
        fail(error,
             read.budgetReason.isEmpty() ? loaded.error : notLoaded(path, read.budgetReason));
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
    return EmbeddedPicture{EncodedPicture(loaded.image, "png"), QStringLiteral("png")};
}

std::optional<QString> PictureFiles::store(const QByteArray& data, const QString& suggestedName,
                                           const QString& folder, QString* error) {
    if (const QString refused = m_budget.refusal(); !refused.isEmpty()) {
        fail(error, refused);
        return std::nullopt;
    }
    const std::optional<PictureFormat> format = EmbeddedPictureFormat(data);
    if (!format) {
        fail(error, QStringLiteral("данные рисунка повреждены или имеют неизвестный формат"));
        return std::nullopt;
    }
    // Decoded by the picture helper, under its limits, as the editor will show it: no
    // decoder runs here, and nothing is written that the editor cannot show.
    const bool jpeg = *format == PictureFormat::Jpeg;
    const int givenMs = m_budget.remainingMs();
    const PictureResult shown =
        LoadPictureData(data, *format, suggestedName, jpeg ? kCheckedJpegSide : 0, givenMs);
    if (!shown.ok()) {
        fail(error, shown.reason == PictureDamagedReason()
                        ? QStringLiteral("данные рисунка повреждены или имеют неизвестный формат")
                        : m_budget.reasonAfter(shown.reason, givenMs));
        return std::nullopt;
    }
    const StoredPicture stored = jpeg ? StoredPicture{data, QStringLiteral("jpg")}
                                      : EncodeStoredPicture(onWhite(shown.image));
    if (stored.bytes.isEmpty()) {
        fail(error, QStringLiteral("недостаточно памяти"));
        return std::nullopt;
    }
    if (stored.bytes.size() > MaxPictureFileBytes(PictureFormat::Bitmap)) {
        fail(error, QStringLiteral("рисунок слишком велик"));
        return std::nullopt;
    }
    if (m_written + stored.bytes.size() > m_mostBytes) {
        fail(error, QStringLiteral("рисунки одного импорта занимают не больше %1, а с этим "
                                   "рисунком заняли бы %2")
                        .arg(sizeText(m_mostBytes), sizeText(m_written + stored.bytes.size())));
        return std::nullopt;
    }
    QString name;
    if (!writeNewFile(folder, asciiBase(suggestedName), stored.extension, stored.bytes, &name,
                      error))
        return std::nullopt;
    return name;
}

}  // namespace vopralis

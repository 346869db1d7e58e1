/*
 * Maps picture formats to and from extensions, leading bytes and names, and sets the helper's time
 * for one picture. Two tables carry most of it: one ties extensions to formats for a question's
 * picture, the other gives names that survive the trip to a format and back. Embedded data has no
 * trusted extension, so its first bytes decide instead.
 */
#include "pictures/picture_format.h"

#include <QFileInfo>

namespace vopralis {

namespace {

struct FormatEntry {
    const char* extension;
    PictureFormat format;
};

// Both the lookup and the list of extensions read this table, so a new row changes both, and the
// row order is the list's order.
constexpr FormatEntry kExtensions[] = {
    {"jpg", PictureFormat::Jpeg}, {"jpeg", PictureFormat::Jpeg}, {"bmp", PictureFormat::Bitmap},
    {"ico", PictureFormat::Icon}, {"emf", PictureFormat::Emf},   {"wmf", PictureFormat::Wmf},
};

struct NameEntry {
    const char* name;
    PictureFormat format;
};

// Each format needs one row here: the helper passes a request's number through PictureFormatName()
// and PictureFormatFromName(), and refuses a format that does not come back.
constexpr NameEntry kNames[] = {
    {"bmp", PictureFormat::Bitmap}, {"ico", PictureFormat::Icon}, {"jpeg", PictureFormat::Jpeg},
    {"wmf", PictureFormat::Wmf},    {"emf", PictureFormat::Emf},  {"png", PictureFormat::Png},
    {"gif", PictureFormat::Gif},    {"svg", PictureFormat::Svg},
};

}  // namespace

std::optional<PictureFormat> EmbeddedPictureFormat(const QByteArray& data) {
    if (data.startsWith("\xFF\xD8\xFF")) return PictureFormat::Jpeg;
    if (data.startsWith("\x89PNG\r\n\x1A\n")) return PictureFormat::Png;
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a")) return PictureFormat::Gif;
    if (data.startsWith("BM")) return PictureFormat::Bitmap;
    // SVG is text and may start with blank space, so that is trimmed first; only the opening is
    // matched, and the decoder checks the rest.
    const QByteArray head = data.left(1024).trimmed();
    if (head.startsWith("<?xml") || head.startsWith("<svg") || head.startsWith("<!--"))
        return PictureFormat::Svg;
    return std::nullopt;
}

std::optional<PictureFormat> PictureFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const FormatEntry& entry : kExtensions)
        if (suffix == QLatin1String(entry.extension)) return entry.format;
    return std::nullopt;
}

QByteArray RasterReaderFormat(PictureFormat format) {
    switch (format) {
        case PictureFormat::Bitmap:
            return "bmp";
        case PictureFormat::Icon:
            return "ico";
        case PictureFormat::Png:
            return "png";
        case PictureFormat::Gif:
            return "gif";
        default:
            return "jpeg";
    }
}

QStringList PictureExtensions() {
    QStringList extensions;
    for (const FormatEntry& entry : kExtensions) extensions << QLatin1String(entry.extension);
    return extensions;
}

const char* PictureFormatName(PictureFormat format) {
    for (const NameEntry& entry : kNames)
        if (entry.format == format) return entry.name;
    return "";
}

std::optional<PictureFormat> PictureFormatFromName(QByteArrayView name) {
    for (const NameEntry& entry : kNames)
        if (name == entry.name) return entry.format;
    return std::nullopt;
}

int PictureTimeoutMs() {
    bool ok = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("VOPRALIS_PICTURE_TIMEOUT_MS", &ok);
    // Unset, not a number, 0 or -5 all give the default of 5000 ms.
    return ok && fromEnvironment > 0 ? fromEnvironment : kPictureTimeoutMs;
}

}  // namespace vopralis

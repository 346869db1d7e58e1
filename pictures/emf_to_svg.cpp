#include <emf2svg.h>

#include <QtEndian>
#include <cstdlib>
#include <optional>

#include "pictures/metafile_to_svg.h"

namespace vopralis {

namespace {

constexpr double kPixelsPerInch = 96.0;
constexpr double kHundredthsMmPerInch = 2540.0;

struct EmfFrame {
    double width;  // natural size in pixels
    double height;
    QByteArray viewBox;  // the frame in the converter's coordinates
};

// The picture is the header's frame, as the system draws an enhanced metafile; the converter
// instead crops to the drawing's bounds, which it takes as its origin.
std::optional<EmfFrame> emfFrame(const QByteArray& data) {
    if (data.size() < 88 || qFromLittleEndian<quint32>(data.constData()) != 1) return std::nullopt;
    const auto value = [&](int offset) {
        return qFromLittleEndian<qint32>(data.constData() + offset);
    };
    const double boundsLeft = value(8), boundsTop = value(12);
    const double frameLeft = value(24), frameTop = value(28);
    const double frameWidth = double(value(32)) - frameLeft;
    const double frameHeight = double(value(36)) - frameTop;
    const double devicePx[2] = {double(value(72)), double(value(76))};
    const double deviceMm[2] = {double(value(80)), double(value(84))};
    if (frameWidth <= 0 || frameHeight <= 0 || devicePx[0] <= 0 || devicePx[1] <= 0 ||
        deviceMm[0] <= 0 || deviceMm[1] <= 0)
        return std::nullopt;
    const double xScale = devicePx[0] / (deviceMm[0] * 100);  // device pixels per 0.01 mm
    const double yScale = devicePx[1] / (deviceMm[1] * 100);
    EmfFrame frame;
    frame.width = frameWidth * kPixelsPerInch / kHundredthsMmPerInch;
    frame.height = frameHeight * kPixelsPerInch / kHundredthsMmPerInch;
    frame.viewBox = QByteArray::number(frameLeft * xScale - boundsLeft) + ' ' +
                    QByteArray::number(frameTop * yScale - boundsTop) + ' ' +
                    QByteArray::number(frameWidth * xScale) + ' ' +
                    QByteArray::number(frameHeight * yScale);
    return frame;
}

void setAttribute(QByteArray& tag, QByteArrayView name, const QByteArray& value) {
    const QByteArray prefix = ' ' + name.toByteArray() + "=\"";
    const qsizetype at = tag.indexOf(prefix);
    if (at >= 0) {
        const qsizetype start = at + prefix.size();
        const qsizetype end = tag.indexOf('"', start);
        if (end >= 0) {
            tag.replace(start, end - start, value);
            return;
        }
    }
    tag.insert(tag.size() - 1, prefix + value + '"');
}

// Gives the root element the frame's natural size and maps the frame onto it.
QByteArray withFrame(QByteArray svg, const EmfFrame& frame) {
    const qsizetype start = svg.indexOf("<svg:svg ");
    const qsizetype end = start < 0 ? -1 : svg.indexOf('>', start);
    if (end < 0) return svg;
    QByteArray root = svg.mid(start, end + 1 - start);
    if (root.endsWith("/>")) return svg;
    setAttribute(root, "width", QByteArray::number(frame.width));
    setAttribute(root, "height", QByteArray::number(frame.height));
    setAttribute(root, "viewBox", frame.viewBox);
    setAttribute(root, "preserveAspectRatio", "none");
    return svg.replace(start, end + 1 - start, root);
}

// libemf2svg trusts the header's description and the records' sizes; a file that the system
// itself would refuse is refused here before the converter reads past its end.
bool recordsAreSound(const QByteArray& data) {
    const auto value = [&](qsizetype offset) {
        return qFromLittleEndian<quint32>(data.constData() + offset);
    };
    if (data.size() < 88 || value(0) != 1 || value(40) != 0x464D4520u) return false;
    const quint32 headerSize = value(4);
    const quint64 descriptionChars = value(60), descriptionOffset = value(64);
    if (headerSize < 88 || headerSize > quint64(data.size())) return false;
    if (descriptionChars > 0 &&
        (descriptionOffset < 88 || descriptionOffset + 2 * descriptionChars > headerSize))
        return false;
    for (qsizetype at = 0; at + 8 <= data.size();) {
        const quint32 type = value(at);
        const quint32 size = value(at + 4);
        if (size < 8 || size % 4 != 0 || size > quint64(data.size() - at)) return false;
        if (type == 14) return true;  // EMR_EOF
        at += size;
    }
    return false;
}

}  // namespace

bool EmfToSvg(const QByteArray& data, QByteArray& svg) {
    svg.clear();
    if (!recordsAreSound(data)) return false;
    // Without a description the converter would still read a string from its offset, up to
    // a terminator that need not exist.
    QByteArray input = data;
    if (qFromLittleEndian<quint32>(input.constData() + 60) == 0)
        qToLittleEndian<quint32>(0, input.data() + 64);
    generatorOptions options{};
    options.nameSpace = const_cast<char*>("svg");
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    char* text = nullptr;
    size_t length = 0;
    const int ok = emf2svg(input.data(), size_t(input.size()), &text, &length, &options);
    if (ok && text) svg = QByteArray(text, qsizetype(length));
    std::free(text);
    if (!ok || svg.isEmpty()) return false;
    if (const auto frame = emfFrame(data)) svg = withFrame(svg, *frame);
    return true;
}

}  // namespace vopralis

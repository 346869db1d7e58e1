#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace vopralis {

// The parts of a zip package by name, in order.
using ZipParts = QList<QPair<QString, QByteArray>>;

// The parts zipped by QuaZip, each with a fixed date so that the same parts give the same bytes;
// with storeFirst the first part is stored, not compressed (an OpenDocument's mimetype).
// Nothing when the zip could not be written.
std::optional<QByteArray> ZipBytes(const ZipParts& parts, bool storeFirst = false);

// The parts of a zip, in its order; nothing when it cannot be read.
std::optional<ZipParts> UnzipBytes(const QByteArray& zip);

}  // namespace vopralis

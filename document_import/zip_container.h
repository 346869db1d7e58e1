#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <optional>

class QuaZip;

namespace vopralis {

// The limits of a word processor's container, checked on its directory before anything is
// inflated, so that a zip bomb costs no memory. A teacher's test of 100 questions with
// pictures is a few megabytes.
struct ContainerLimits {
    int entries = 10000;
    qint64 totalBytes = 256LL * 1024 * 1024;  // all entries inflated
    qint64 ratio = 100;                       // inflated size over stored size, for an entry
    qint64 ratioFrom = 1024 * 1024;           // ...of at least this inflated size
};

// A DOCX or ODT container (a zip file) read from memory with QuaZip. Entries are looked up by
// their names only; a name is never used as a path.
class ZipContainer {
public:
    ZipContainer();
    ~ZipContainer();
    ZipContainer(const ZipContainer&) = delete;
    ZipContainer& operator=(const ZipContainer&) = delete;

    // False, with a Russian message in *error, when the bytes are no zip file, or its
    // directory breaks a limit or names an entry outside the container ("../", "/...").
    bool open(const QByteArray& bytes, QString* error,
              const ContainerLimits& limits = ContainerLimits());

    bool contains(const QString& name) const { return m_sizes.contains(name); }

    // The inflated bytes of an entry. Nothing, with a Russian message in *error, when it is
    // missing, damaged, or larger than `maxBytes` (by its directory or while it is inflated).
    std::optional<QByteArray> read(const QString& name, qint64 maxBytes, QString* error);

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
    std::unique_ptr<QuaZip> m_zip;
    QHash<QString, qint64> m_sizes;  // inflated sizes by the directory
};

// True when the bytes begin as a zip file does.
bool LooksLikeZip(const QByteArray& bytes);

}  // namespace vopralis

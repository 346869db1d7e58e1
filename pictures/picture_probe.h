#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include "document/checker.h"

namespace vopralis {

// Whether LoadPicture would show the file at `path`, told from its header alone: the same
// extension and size rules, the image header for bitmaps, icons and JPEG (the pixel count
// included), the record header for metafiles, which are not converted. A file whose data is
// broken beyond its header passes; LoadPicture then fails on it without harm.
PictureState ProbePictureFile(const QString& path);

// The checker's pictures, looked up in one folder. Each name is looked at once: ask a new
// probe when the folder may have changed.
class PictureFolderProbe : public PictureProbe {
public:
    explicit PictureFolderProbe(const QString& folder) : m_folder(folder) {}
    PictureState probe(const QByteArray& name) const override;

private:
    QString m_folder;
    mutable QHash<QByteArray, PictureState> m_seen;
};

// The pictures of one folder for checks made again and again (the check window refreshes as
// the teacher types): each answer is kept with the file's size and time of change, and the
// file is looked at again only when they differ or it has come or gone. A check then costs
// one stat a picture instead of opening and reading each file.
class KeptPictureFolderProbe : public PictureProbe {
public:
    explicit KeptPictureFolderProbe(const QString& folder) : m_folder(folder) {}
    PictureState probe(const QByteArray& name) const override;

private:
    struct Kept {
        qint64 size = 0;
        QDateTime modified;
        PictureState state = PictureState::Missing;
    };
    QString m_folder;
    mutable QHash<QByteArray, Kept> m_kept;
};

}  // namespace vopralis

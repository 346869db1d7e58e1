#include "picture_preview.h"

#include <QFileDialog>

namespace vopralis {

void InstallPicturePreview(QFileDialog& dialog) { Q_UNUSED(dialog); }

}  // namespace vopralis

#pragma once

class QFileDialog;

namespace vopralis {

// Adds a preview pane to a file dialog: the picture under the cursor, drawn by the same
// loader that shows questions' pictures.
void InstallPicturePreview(QFileDialog& dialog);

}  // namespace vopralis

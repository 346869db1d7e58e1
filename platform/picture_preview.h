#pragma once

class QFileDialog;

namespace vopralis {

// Adds a preview pane (object name "PicturePreview") to Qt's own file dialog: the picture
// under the cursor, drawn by the same loader that shows questions' pictures, with its size.
// A dialog without Qt's grid layout (a native one) is left as it is.
void InstallPicturePreview(QFileDialog& dialog);

}  // namespace vopralis

#pragma once

#include <QIODevice>
#include <QString>
#include <functional>

namespace vopralis {

// Writes a file through QSaveFile: the content goes to a temporary file beside the target,
// which replaces the target only after everything was written and committed. When anything
// fails the target stays as it was, and *error names the file's native path and the reason.
// `writeContent` returns false (with its own message, which is not shown) when a write fails.
// A folder that cannot be written is named in the message. A replaced file's group and
// permissions (and, for root, its owner) go over to the new one; where the system does not
// allow it the file is saved all the same and *notice says what was not kept (empty when
// everything was).
bool SaveFileAtomically(const QString& fileName,
                        const std::function<bool(QIODevice&, QString*)>& writeContent,
                        QString* error, QString* notice = nullptr);

}  // namespace vopralis

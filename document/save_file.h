#pragma once

#include <QIODevice>
#include <QString>
#include <functional>

namespace vopralis {

// Writes a file through QSaveFile: the content goes to a temporary file beside the target,
// which replaces the target only after everything was written and committed. When anything
// fails the target stays as it was, and *error names the file's native path and the reason.
// `writeContent` returns false (with its own message, which is not shown) when a write fails.
bool SaveFileAtomically(const QString& fileName,
                        const std::function<bool(QIODevice&, QString*)>& writeContent,
                        QString* error);

}  // namespace vopralis

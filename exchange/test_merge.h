#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "document/file_variant.h"
#include "exchange/import_conversion.h"

namespace vopralis {

// The questions of another test file of ours, to be appended to the test being edited (or
// written as a new one) with their pictures. `bytes` are the file's, `fileName` says where it
// lies: its pictures are looked for, name by name, in the folder "Picture" beside its folder
// (the program folder's layout, Answer/ and Picture/), then in "Picture" inside its folder,
// then in its folder itself. Each picture comes into options.picturesFolder: a name free
// there is kept, and so is one whose file there has the same bytes; a name taken there by
// another picture (or in options.picturesInUse) is given to a copy under a new name (the report
// says which), so no picture of ours is ever replaced. A picture found nowhere keeps its name, with
// a note; one that is a symbolic link is not followed (it could name any file): the question loses
// it. The test's rules: questions beyond options.room are left out (the first one ends the import).
// Nothing, with the reason in Russian in *error, when the bytes are no test.
std::optional<ImportOutcome> ImportTestQuestions(const QByteArray& bytes, TestFileVariant variant,
                                                 const QString& fileName,
                                                 const ImportOptions& options, QString* error);

}  // namespace vopralis

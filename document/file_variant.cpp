/*
 * Chooses the file's form from its name's ending alone; no dot is needed, so "mytxt" is plain.
 */
#include "document/file_variant.h"

namespace vopralis {

TestFileVariant VariantForFileName(const QString& fileName) {
    return fileName.endsWith(QLatin1String("txt"), Qt::CaseSensitive) ? TestFileVariant::Plain
                                                                      : TestFileVariant::Scrambled;
}

}  // namespace vopralis

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "print/print_options.h"

namespace vopralis {

// The printed test as a PDF (A4, margins of 2 cm, fonts embedded). The same source and options
// give the same bytes with the same Qt and fonts: the creation date is left out
// (RemoveCreationDate) and Qt's font tables are walked in a fixed order. *problems receives
// the pictures printed as a note instead. Nothing, with *error in Russian, when Qt's output
// could not be made reproducible.
std::optional<QByteArray> TestPdf(const PrintSource& source, const PrintOptions& options,
                                  QStringList* problems, QString* error);

// The same written to `fileName` through QSaveFile: a failure leaves an existing file as it
// was, and *error names the file and the reason.
bool WriteTestPdf(const QString& fileName, const PrintSource& source, const PrintOptions& options,
                  QStringList* problems, QString* error);

}  // namespace vopralis

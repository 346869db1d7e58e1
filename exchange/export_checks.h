#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include "document/checker.h"
#include "document/edited_document.h"
#include "exchange/exchange_files.h"

namespace vopralis {

// The questions that the checker's errors keep out of an export, each with its errors joined
// as the reason. Warnings and findings about the whole test keep nothing out.
QMap<int, QString> ExcludedByChecker(const QList<Finding>& findings);

// The export of the test `doc` as stored, in `format`, with its pictures in `picturesFolder`:
// the test is checked first (CheckTest, its pictures asked of `pictures`) and every question
// with an error is left out (ExcludedByChecker). The editor and the command-line tool export
// through this, so that both leave out the same questions for the same reasons. Never fails;
// an empty `excluded` means the check found no error in any question.
ExportRequest CheckedExportRequest(const TestDocument& doc, ExchangeFormat format,
                                   const QString& picturesFolder, const PictureProbe& pictures);

}  // namespace vopralis

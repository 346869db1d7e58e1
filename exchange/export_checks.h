#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include "document/checker.h"

namespace vopralis {

// The questions that the checker's errors keep out of an export, each with its errors joined
// as the reason. Warnings and findings about the whole test keep nothing out.
QMap<int, QString> ExcludedByChecker(const QList<Finding>& findings);

}  // namespace vopralis

#include "exchange/export_checks.h"

namespace vopralis {

QMap<int, QString> ExcludedByChecker(const QList<Finding>& findings) {
    QMap<int, QString> excluded;
    for (const Finding& f : findings) {
        if (f.severity != Severity::Error || f.question <= 0) continue;
        QString& reason = excluded[f.question];
        reason += (reason.isEmpty() ? QString() : QStringLiteral("; ")) + f.message;
    }
    return excluded;
}

}  // namespace vopralis

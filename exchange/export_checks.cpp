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

ExportRequest CheckedExportRequest(const TestDocument& doc, ExchangeFormat format,
                                   const QString& picturesFolder, const PictureProbe& pictures) {
    ExportRequest request;
    request.format = format;
    request.picturesFolder = picturesFolder;
    request.excluded = ExcludedByChecker(CheckTest(doc, pictures));
    return request;
}

}  // namespace vopralis

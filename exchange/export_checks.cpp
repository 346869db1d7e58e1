/*
 * Decides which questions an export must leave out, by running the checker and gathering its
 * errors by slot. The result is an export request whose `excluded` map the selection later obeys.
 * The title is left empty, so the document's name is used unless the caller sets one.
 */
#include "exchange/export_checks.h"

namespace vopralis {

QMap<int, QString> ExcludedByChecker(const QList<Finding>& findings) {
    QMap<int, QString> excluded;
    for (const Finding& f : findings) {
        if (f.severity != Severity::Error || f.question <= 0) continue;
        // The first error of a question creates an empty entry and later ones extend it: errors
        // "a" and "b" become "a; b".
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
    // GIFT and Aiken carry no pictures: a missing or broken one keeps no question out there.
    if (format == ExchangeFormat::Moodle) {
        request.excluded = ExcludedByChecker(CheckTest(doc, pictures));
    } else {
        // The pictures are cleared in a copy, so the caller's test keeps them. Every slot is taken
        // out, changed and set back before the check runs.
        TestDocument withoutPictures = doc;
        for (int slot = 1; slot <= doc.QuestionCount; ++slot) {
            Question q = doc.table.slot(slot);
            q.picture.clear();
            withoutPictures.table.setSlot(slot, q);
        }
        request.excluded = ExcludedByChecker(CheckTest(withoutPictures, pictures));
    }
    return request;
}

}  // namespace vopralis

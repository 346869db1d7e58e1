#include "document/edited_document.h"

#include <QDir>

#include "platform/core/ansi.h"

namespace vopralis {

void ClearQuestionTable(TestDocument& doc) {
    doc.table.clear();
    doc.QuestionCount = 0;
    doc.CurrentQuestion = 0;
}

QString TestsFolder(const QString& exeDir) { return exeDir + QStringLiteral("Answer"); }

QString PicturesFolder(const QString& exeDir) { return exeDir + QStringLiteral("Picture"); }

QString PicturePath(const QString& exeDir, const QByteArray& name) {
    const QChar sep = QDir::separator();
    return exeDir + sep + QStringLiteral("Picture") + sep + FromAnsi(name);
}

bool HasPictureName(const QByteArray& name) { return name.size() >= 4; }

bool IsShowablePictureName(const QByteArray& name) {
    if (!HasPictureName(name)) return false;
    if (name.contains('/') || name.contains('\\')) return false;
    return name != "..";
}

}  // namespace vopralis

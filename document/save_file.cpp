#include "document/save_file.h"

#include <QDir>
#include <QSaveFile>

namespace vopralis {

namespace {

bool failed(const QString& fileName, const QString& reason, QString* error) {
    if (error) {
        *error = QStringLiteral("Не удалось сохранить файл «%1»: %2")
                     .arg(QDir::toNativeSeparators(fileName), reason);
    }
    return false;
}

}  // namespace

bool SaveFileAtomically(const QString& fileName,
                        const std::function<bool(QIODevice&, QString*)>& writeContent,
                        QString* error) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return failed(fileName, file.errorString(), error);
    if (!writeContent(file, nullptr)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failed(fileName, reason, error);
    }
    if (!file.commit()) return failed(fileName, file.errorString(), error);
    return true;
}

}  // namespace vopralis

#include "core/system_reasons.h"

#include <cerrno>

namespace vopralis {

std::optional<QString> WriteFailureReason(int error) {
    switch (error) {
        case ENOSPC:
            // As Qt's own translation says it where it has one.
            return QStringLiteral("Нет свободного места на устройстве");
        case EDQUOT:
            return QStringLiteral("превышена дисковая квота пользователя");
        case EROFS:
            return QStringLiteral("диск доступен только для чтения");
        case EFBIG:
            return QStringLiteral("файл слишком велик для этого диска");
        case EIO:
            return QStringLiteral("ошибка ввода-вывода на диске");
        default:
            return std::nullopt;
    }
}

}  // namespace vopralis

#include "core/system_reasons.h"

#include <locale.h>
#include <string.h>

#include <cerrno>
#include <iterator>

namespace vopralis {

namespace {

struct SystemReason {
    int error;
    const char* russian;
    bool ofWrites;  // one a teacher can act on when a write fails
};

constexpr SystemReason kReasons[] = {
    // As Qt's own translation says it where it has one.
    {ENOSPC, "Нет свободного места на устройстве", true},
    {EDQUOT, "превышена дисковая квота пользователя", true},
    {EROFS, "диск доступен только для чтения", true},
    {EFBIG, "файл слишком велик для этого диска", true},
    {EIO, "ошибка ввода-вывода на диске", true},
    {ENOTDIR, "Это не каталог", false},
    {EISDIR, "Это каталог", false},
    {ENOENT, "Нет такого файла или каталога", false},
    {EACCES, "Отказано в доступе", false},
    {EPERM, "Операция не позволена", false},
    {ENAMETOOLONG, "Слишком длинное имя файла", false},
    {ELOOP, "Слишком много уровней символьных ссылок", false},
    {ETXTBSY, "Текстовый файл занят", false},
    {EBUSY, "Устройство или ресурс занято", false},
    {ENXIO, "Нет такого устройства или адреса", false},
    {EMFILE, "Слишком много открытых файлов", false},
    {EINVAL, "Недопустимый аргумент", false},
};

// The C library's own English words for `error`, as a message carries them where the
// system has no Russian locale.
QString englishReason(int error) {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return c ? QString::fromLatin1(strerror_l(error, c)) : QString();
}

}  // namespace

std::optional<QString> WriteFailureReason(int error) {
    for (const SystemReason& reason : kReasons)
        if (reason.error == error && reason.ofWrites) return QString::fromUtf8(reason.russian);
    return std::nullopt;
}

QString RussianSystemReasons(QString message) {
    // The reason ends a message ("... «NAME»: Not a directory"); a name may hold the words too.
    for (const SystemReason& reason : kReasons) {
        const QString english = englishReason(reason.error);
        if (english.isEmpty() || !message.endsWith(english)) continue;
        message.chop(english.size());
        return message + QString::fromUtf8(reason.russian);
    }
    return message;
}

}  // namespace vopralis

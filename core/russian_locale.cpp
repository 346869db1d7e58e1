#include "core/russian_locale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>
#include <cstring>

namespace vopralis {

void UseRussianLocale() {
    // LC_ALL would outrank the categories below; what it said still holds for the others.
    if (qEnvironmentVariableIsSet("LC_ALL")) {
        qputenv("LANG", qgetenv("LC_ALL"));
        qunsetenv("LC_ALL");
    }
    const QByteArray russian("ru_RU.UTF-8");
    qputenv("LC_MESSAGES", russian);
    qputenv("LC_TIME", russian);
    qputenv("LANGUAGE", "ru");
    // Where the C library has no Russian locale, taking the environment as a whole fails
    // and would leave every category at "C"; taken one by one, the user's own ones hold.
    // The application's later call then fails likewise and changes nothing.
    if (!std::setlocale(LC_ALL, "")) {
        for (int category : {LC_CTYPE, LC_NUMERIC, LC_COLLATE, LC_MONETARY, LC_MESSAGES, LC_TIME})
            std::setlocale(category, "");
    }
}

void InstallRussianTranslation(QCoreApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
}

QString RussianSystemReasons(QString message) {
    // The C library's words for the reasons a file is not opened or saved, and its own
    // Russian for them.
    static const std::pair<const char*, const char*> reasons[] = {
        {"Not a directory", "Это не каталог"},
        {"Is a directory", "Это каталог"},
        {"No such file or directory", "Нет такого файла или каталога"},
        {"Permission denied", "Отказано в доступе"},
        {"Operation not permitted", "Операция не позволена"},
        {"Read-only file system", "Файловая система доступна только для чтения"},
        {"No space left on device", "На устройстве не осталось свободного места"},
        {"Disk quota exceeded", "Превышена дисковая квота"},
        {"File name too long", "Слишком длинное имя файла"},
        {"Too many levels of symbolic links", "Слишком много уровней символьных ссылок"},
        {"Input/output error", "Ошибка ввода/вывода"},
        {"Text file busy", "Текстовый файл занят"},
        {"Device or resource busy", "Устройство или ресурс занято"},
        {"No such device or address", "Нет такого устройства или адреса"},
        {"Too many open files", "Слишком много открытых файлов"},
        {"File too large", "Файл слишком велик"},
        {"Invalid argument", "Недопустимый аргумент"},
    };
    // The reason ends a message ("... «NAME»: Not a directory"); a name may hold the words too.
    for (const auto& [english, russian] : reasons) {
        if (!message.endsWith(QLatin1String(english))) continue;
        message.chop(qsizetype(std::strlen(english)));
        return message + QString::fromUtf8(russian);
    }
    return message;
}

}  // namespace vopralis

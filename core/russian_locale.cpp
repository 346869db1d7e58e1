#include "core/russian_locale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>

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

}  // namespace vopralis

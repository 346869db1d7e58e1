/*
 * Makes messages, dates and Qt's own texts Russian, first through environment variables and then
 * through Qt's default locale and translator. The variables work only for code that reads them
 * after UseRussianLocale.
 */
#include "platform/core/russian_locale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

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
}

void InstallRussianTranslation(QCoreApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // The application owns the translator, which must live as long as it is installed; if loading
    // fails, it is not installed.
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
}

}  // namespace vopralis

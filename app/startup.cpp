#include "app/startup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "editor/form.h"
#include "platform/instance_check.h"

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

void InstallRussianTranslation(QApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
}

int RunProgram(QApplication& app) {
    const QString className = QString::fromLatin1(MainWindowClassName);
    const QString title = QString::fromUtf8(ApplicationTitle);
    InstanceCheck instance;
    if (instance.ActivatePreviousInstance(className, title)) return 0;

    QApplication::setApplicationName(title);
    InstallRussianTranslation(app);
    TTestForm form;
    QObject::connect(&instance, &InstanceCheck::activationRequested, &form,
                     &TTestForm::bringToFront);
    form.show();
    app.exec();
    return 0;
}

}  // namespace vopralis

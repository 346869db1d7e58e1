#include "app/startup.h"

#include <QApplication>

#include "editor/form.h"
#include "platform/instance_check.h"

namespace vopralis {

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

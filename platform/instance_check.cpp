#include "instance_check.h"

#include <QLocalServer>

namespace vopralis {

InstanceCheck::InstanceCheck(QObject* parent) : QObject(parent) {}
InstanceCheck::~InstanceCheck() = default;

bool InstanceCheck::ActivatePreviousInstance(const QString&, const QString&) { return false; }

QString InstanceCheck::ServerName(const QString& className, const QString& title) {
    return className.toLower() + title.toLower();
}

}  // namespace vopralis

// The menu "Сервис": commands beyond the designed menus. Each capability adds its items in a
// file of its own, through one call below; the designed menus keep their items and order.

#include <QAction>
#include <QMenu>

#include "editor/form.h"

namespace vopralis {

void TTestForm::createServiceMenu() {
    mnuService = new QMenu(QStringLiteral("Сервис"), this);
    mnuService->setObjectName(QStringLiteral("mnuService"));
    addCheckItem();
    addPrintItem();
    // A menu with no item yet is not shown.
    mnuService->menuAction()->setVisible(!mnuService->isEmpty());
}

}  // namespace vopralis

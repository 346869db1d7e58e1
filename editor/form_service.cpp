// The menu "Сервис": commands beyond the designed menus. Each capability adds its items in a
// file of its own, through one call below; the designed menus keep their items and order.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "editor/form.h"

namespace vopralis {

void TTestForm::createServiceMenu() {
    mnuService = new QMenu(QStringLiteral("Сервис"), this);
    mnuService->setObjectName(QStringLiteral("mnuService"));
    addCheckItem();
    addPrintItem();
    addExchangeItems();
    createRecoveryItems();
    createStoringItems();
    createSpellingItems();
    createKeys();
    // A menu with no item yet is not shown.
    mnuService->menuAction()->setVisible(!mnuService->isEmpty());
}

void TTestForm::showNotice(const QString& text, const QString& detail) {
    // Beside the menus, where it takes nothing of the designed window's room.
    if (!LbNotice) {
        LbNotice = new QLabel(menuBar());
        LbNotice->setObjectName(QStringLiteral("LbNotice"));
        LbNotice->setTextFormat(Qt::PlainText);
        LbNotice->setContentsMargins(0, 0, 6, 0);
        menuBar()->setCornerWidget(LbNotice, Qt::TopRightCorner);
    }
    LbNotice->setText(text);
    LbNotice->setAccessibleDescription(detail);
    LbNotice->setVisible(!text.isEmpty());
}

}  // namespace vopralis

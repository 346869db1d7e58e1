// The menu "Сервис": commands beyond the designed menus. Each capability is an object of its
// own that adds its items, in the order made below; the designed menus keep their items and
// order. Also how the window follows the session.

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>

#include "editor/check_controller.h"
#include "editor/document_import_controller.h"
#include "editor/exchange_controller.h"
#include "editor/find_controller.h"
#include "editor/form.h"
#include "editor/overview_controller.h"
#include "editor/print_controller.h"
#include "editor/question_picture.h"
#include "editor/recovery_controller.h"
#include "editor/results_controller.h"
#include "editor/spelling_controller.h"
#include "editor/undo_controller.h"
#include "platform/widgets/plain_text_box.h"

namespace vopralis {

void TTestForm::createServiceMenu() {
    mnuService = new QMenu(QStringLiteral("Сервис"), this);
    mnuService->setObjectName(QStringLiteral("mnuService"));
    new CheckController(*this);
    new PrintController(*this);
    auto* exchange = new ExchangeController(*this);
    auto* documents = new DocumentImportController(*this);  // its item goes beside the other import
    connect(exchange, &ExchangeController::documentChosen, documents,
            &DocumentImportController::importFile);
    new RecoveryController(*this);
    new UndoController(*this);  // its items go to the top of the menu
    mnuService->addAction(mnuStoreQuestion);
    new SpellingController(*this);
    new OverviewController(*this);
    new FindController(*this);
    new ResultsController(*this);
    // A menu with no item yet is not shown.
    mnuService->menuAction()->setVisible(!mnuService->isEmpty());
}

void TTestForm::followSession() {
    connect(m_session, &EditSession::testReplaced, this, &TTestForm::showTakenOverTest);
    connect(m_session, &EditSession::questionsAppended, this, &TTestForm::showNewQuestions);
    connect(m_session, &EditSession::stateRestored, this, &TTestForm::showRestoredState);
    // Moved, copied, deleted or replaced: the settings typed in the fields stay as they are.
    connect(m_session, &EditSession::tableRewritten, this, [this] {
        setCountLabel();
        setCurrentLabel();
        m_picture->states().questionsExist(m_session->questionCount() > 0);
        ShowQuestion(ShowVariant::Previous);
    });
    // What is typed is read from the boxes when needed; the session only hears that it changed.
    for (QPlainTextEdit* box : questionBoxes())
        connect(box, &QPlainTextEdit::textChanged, m_session, &EditSession::draftEdited);
    for (QLineEdit* field : settingFields())
        connect(field, &QLineEdit::textChanged, m_session, &EditSession::draftEdited);
    connect(Label6, &QLineEdit::textChanged, m_session, &EditSession::draftEdited);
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

#include "editor/check_controller.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

#include "editor/check_window.h"
#include "editor/command_table.h"
#include "editor/form.h"
#include "pictures/picture_probe.h"
#include "platform/messages.h"

namespace vopralis {

CheckController::CheckController(TTestForm& form) : QObject(&form), m_form(form) {
    setObjectName(QStringLiteral("CheckController"));
    QAction* check =
        MakeCommand(&form, {"mnuCheck", QStringLiteral("Проверить тест"), {Qt::Key_F7}, true, true},
                    [this] { openWindow(); });
    form.serviceMenu()->addAction(check);
}

CheckController::~CheckController() = default;

void CheckController::openWindow() {
    if (!m_window) {
        m_window = new CheckWindow(&m_form);
        m_pictures = std::make_unique<KeptPictureFolderProbe>(m_form.session().picturesFolder());
        // Changes come in bursts (a command, every key typed): one refresh after them.
        m_refresh = new QTimer(this);
        m_refresh->setSingleShot(true);
        m_refresh->setInterval(0);
        connect(m_refresh, &QTimer::timeout, this, [this] {
            if (m_window->isVisible()) refresh();
        });
        const EditSession* session = &m_form.session();
        const auto later = [this] { m_refresh->start(); };
        connect(session, &EditSession::contentChanged, m_refresh, later);
        connect(session, &EditSession::currentChanged, m_refresh, later);
        connect(session, &EditSession::countChanged, m_refresh, later);
        connect(session, &EditSession::draftChanged, m_refresh, later);
        connect(m_window, &CheckWindow::questionChosen, this, [this](int n) {
            RunCommand(&m_form, [this, n] { m_form.showQuestionNumber(n); });
        });
    }
    refresh();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void CheckController::refresh() {
    m_window->setFindings(m_form.session().checkFindings(*m_pictures));
}

}  // namespace vopralis

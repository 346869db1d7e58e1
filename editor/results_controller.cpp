/*
 * Adds a command to the service menu and opens a single results window from it. The window is
 * created on the first use as a child of the form, and later uses bring the same one back with a
 * new reading.
 */
#include "editor/results_controller.h"

#include <QAction>
#include <QMenu>

#include "editor/command_table.h"
#include "editor/form.h"
#include "editor/results_window.h"
#include "results/result_folder.h"

namespace vopralis {

ResultsController::ResultsController(TTestForm& form) : QObject(&form), m_form(form) {
    setObjectName(QStringLiteral("ResultsController"));
    form.serviceMenu()->addAction(
        MakeCommand(&form, {"mnuResults", QStringLiteral("Результаты тестирования...")},
                    [this] { openWindow(); }));
}

void ResultsController::openWindow() {
    const QString tests = m_form.session().testsFolder();
    // Closing only hides the window, so m_window stays valid and keeps the folder typed in it. The
    // constructor starts a reading itself, which is why only the other branch calls refresh().
    if (!m_window)
        m_window = new ResultsWindow(tests, ResultsFolderBeside(tests), &m_form);
    else
        m_window->refresh();  // pupils may have finished meanwhile
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

}  // namespace vopralis

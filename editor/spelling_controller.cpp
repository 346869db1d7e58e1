/*
 * Adds a checkable command to the service menu that switches spelling in the question boxes. The
 * constructor makes the switch first, then the support object it drives, then the connections that
 * turn failures into notices.
 */
#include "editor/spelling_controller.h"

#include <QAction>
#include <QMenu>

#include "editor/command_table.h"
#include "editor/form.h"
#include "spelling/spelling_support.h"

namespace vopralis {

SpellingController::SpellingController(TTestForm& form) : QObject(&form) {
    setObjectName(QStringLiteral("SpellingController"));
    // The handler uses m_spelling, which stays null until it is made further down, so it must not
    // run before that.
    m_switch = MakeCommand(&form,
                           {"mnuSpelling",
                            QStringLiteral("Проверять орфографию"),
                            {QKeySequence(Qt::CTRL | Qt::Key_F7)}},
                           [this] { m_spelling->setEnabled(m_switch->isChecked()); });
    m_switch->setCheckable(true);
    m_switch->setChecked(true);
    form.serviceMenu()->addAction(m_switch);
    m_spelling = new SpellingSupport(form.questionBoxes(), &form);
    m_spelling->setObjectName(QStringLiteral("Spelling"));
    connect(m_spelling, &SpellingSupport::dictionaryMissing, this,
            [this, &form](const QString& reason) {
                m_switch->setChecked(false);
                // Disabled as well as unchecked, so that the user cannot switch spelling back on
                // without a dictionary.
                m_switch->setEnabled(false);
                form.showNotice(QStringLiteral("Проверка орфографии выключена: нет словаря"),
                                reason);
            });
    connect(m_spelling, &SpellingSupport::personalListFailed, &form,
            [&form](const QString& message) { form.showNotice(message); });
}

}  // namespace vopralis

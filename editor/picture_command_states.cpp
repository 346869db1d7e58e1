/*
 * Switches the two actions directly and keeps no state of its own, so each call builds on what
 * earlier calls left enabled.
 */
#include "editor/picture_command_states.h"

#include <QAction>

namespace vopralis {

PictureCommandStates::PictureCommandStates(QAction* attach, QAction* remove)
    : m_attach(attach), m_remove(remove) {
    m_attach->setEnabled(false);
    m_remove->setEnabled(false);
}

void PictureCommandStates::questionsExist(bool exist) { m_attach->setEnabled(exist); }

void PictureCommandStates::questionShown(ShowVariant variant, bool namesPicture) {
    if (!namesPicture) {
        // Open and Delete without a picture leave the command as it was.
        if (variant == ShowVariant::Next || variant == ShowVariant::Previous)
            m_remove->setEnabled(false);
        return;
    }
    // Next waits for pictureShown; if the picture never loads, the state left by the question
    // before stands.
    if (variant == ShowVariant::Previous || variant == ShowVariant::Open)
        m_remove->setEnabled(true);
}

void PictureCommandStates::pictureShown(ShowVariant variant) {
    if (variant == ShowVariant::Next) m_remove->setEnabled(true);
}

void PictureCommandStates::attaching() { m_remove->setEnabled(true); }

void PictureCommandStates::removed() { m_remove->setEnabled(false); }

}  // namespace vopralis

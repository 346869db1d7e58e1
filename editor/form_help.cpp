// The help command and the About box.

#include "core/data_folder.h"
#include "editor/about_box.h"
#include "editor/form.h"
#include "platform/help_viewer.h"
#include "platform/modal.h"

namespace vopralis {

void TTestForm::mnuClick() {
    SetApplicationHelpFile(ShippedFile(m_session->exeDir(), QStringLiteral("vopralis.hlp")));
    // A file that cannot be shown is reported by the help window; the editor goes on.
    ShowHelpContents(this);
}

void TTestForm::mnuAboutClick() {
    // Owned by the window while it is shown, and gone once it closes, also when showing fails.
    auto box = std::make_unique<TAboutBox>(this);
    Modal().runDialog(*box);
}

}  // namespace vopralis

#include "editor/question_picture.h"

#include <QFileInfo>

#include "core/ansi.h"
#include "pictures/background_picture_loader.h"
#include "platform/file_dialog.h"
#include "platform/messages.h"
#include "platform/widgets/image_box.h"
#include "session/edit_session.h"

namespace vopralis {

namespace {

// The picture box stretches its picture: a larger raster would only cost memory and time.
constexpr int kShownPictureSide = 2048;

}  // namespace

QuestionPicture::QuestionPicture(QWidget* window, ImageBox* box, EditSession& session,
                                 QAction* attach, QAction* remove)
    : QObject(window),
      m_window(window),
      m_box(box),
      m_session(session),
      m_loader(new BackgroundPictureLoader(this)),
      m_states(attach, remove) {
    setObjectName(QStringLiteral("QuestionPicture"));
    m_loader->setObjectName(QStringLiteral("PictureLoader"));
}

void QuestionPicture::show(ShowVariant variant, const QByteArray& name) {
    m_box->hide();
    m_loader->cancel();
    // A name with a folder in it would reach outside the pictures folder: it counts as no
    // picture, as a name under four characters does.
    const bool namesPicture = IsShowablePictureName(name);
    m_states.questionShown(variant, namesPicture);
    if (!namesPicture) return;
    // The box stays hidden until its picture is there: a picture that cannot be read, or
    // not within the helper's time, is never shown.
    m_loader->load(PicturePath(m_session.exeDir(), name), kShownPictureSide,
                   [this, variant](const PictureResult& picture) {
                       if (!picture.ok()) return;
                       m_box->setPicture(picture.image);
                       m_box->show();
                       m_states.pictureShown(variant);
                   });
}

void QuestionPicture::cancel() { m_loader->cancel(); }

void QuestionPicture::attach(FileDialog* dialog) {
    m_box->show();
    m_states.attaching();
    dialog->setInitialDir(m_session.picturesFolder());
    if (!dialog->Execute(m_window)) return;
    const QString path = dialog->fileName();
    // Only the name is stored, as Windows-1251 bytes; one the code page cannot hold would
    // be stored as another name, so it is refused.
    const std::optional<QByteArray> name = ToAnsi(QFileInfo(path).fileName());
    if (!name) {
        ShowMessage(m_window,
                    QStringLiteral("Имя файла «%1» содержит символы, которые нельзя сохранить в "
                                   "файле теста. Переименуйте файл рисунка.")
                        .arg(QFileInfo(path).fileName()),
                    QStringLiteral("Ошибка!"));
        return;
    }
    // Taken when it is there; showing or clearing another question first drops it.
    m_loader->load(path, kShownPictureSide, [this, name = *name](const PictureResult& picture) {
        if (!picture.ok()) {
            ReportError(m_window, picture.error);
            return;
        }
        m_box->setPicture(picture.image);
        m_session.setPicture(name);
        m_box->show();
    });
}

void QuestionPicture::remove() {
    m_loader->cancel();
    m_states.removed();
    m_session.removePicture();
    m_box->hide();
}

}  // namespace vopralis

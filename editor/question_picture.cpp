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
// The picture on screen and its two neighbours.
constexpr int kMostKept = 3;

}  // namespace

QuestionPicture::QuestionPicture(QWidget* window, ImageBox* box, EditSession& session,
                                 QAction* attach, QAction* remove)
    : QObject(window),
      m_window(window),
      m_box(box),
      m_session(session),
      m_loader(new BackgroundPictureLoader(this)),
      m_ahead(new BackgroundPictureLoader(this)),
      m_states(attach, remove) {
    setObjectName(QStringLiteral("QuestionPicture"));
    m_loader->setObjectName(QStringLiteral("PictureLoader"));
    m_ahead->setObjectName(QStringLiteral("PictureAheadLoader"));
}

void QuestionPicture::show(ShowVariant variant, const QByteArray& name) {
    m_box->hide();
    m_loader->cancel();
    m_wantedPath.clear();
    m_triedAhead.clear();
    // A name with a folder in it would reach outside the pictures folder: it counts as no
    // picture, as a name under four characters does.
    const bool namesPicture = IsShowablePictureName(name);
    m_states.questionShown(variant, namesPicture);
    if (!namesPicture) {
        readAhead();
        return;
    }
    const QString path = PicturePath(m_session.exeDir(), name);
    m_wantedPath = path;
    m_wantedVariant = variant;
    if (const QImage* image = kept(path)) {
        display(variant, *image);
        readAhead();
        return;
    }
    // The box stays hidden until its picture is there: a picture that cannot be read, or
    // not within the helper's time, is never shown.
    const auto shown = [this, path, variant](const PictureResult& picture) {
        if (picture.ok()) {
            keep(path, picture.image);
            display(variant, picture.image);
        }
        readAhead();
    };
    if (m_ahead->path() == path)
        m_loader->adopt(*m_ahead, shown);  // read ahead already
    else
        m_loader->load(path, kShownPictureSide, shown);
}

void QuestionPicture::cancel() {
    m_loader->cancel();
    m_wantedPath.clear();
}

void QuestionPicture::display(ShowVariant variant, const QImage& image) {
    m_wantedPath.clear();
    m_box->setPicture(image);
    m_box->show();
    m_states.pictureShown(variant);
}

void QuestionPicture::keep(const QString& path, const QImage& image) {
    m_kept.removeIf([&](const Kept& k) { return k.path == path; });
    const QFileInfo file(path);
    m_kept.append({path, file.size(), file.lastModified(), file.metadataChangeTime(), image});
    while (m_kept.size() > kMostKept) m_kept.removeFirst();
}

const QImage* QuestionPicture::kept(const QString& path) const {
    for (const Kept& k : m_kept) {
        if (k.path != path) continue;
        // A file changed since is read again.
        const QFileInfo file(path);
        if (file.size() == k.size && file.lastModified() == k.modified &&
            file.metadataChangeTime() == k.changed)
            return &k.image;
        return nullptr;
    }
    return nullptr;
}

void QuestionPicture::readAhead() {
    if (m_ahead->busy()) return;
    const int current = m_session.currentQuestion();
    for (const int n : {current + 1, current - 1}) {
        if (n < 1 || n > m_session.questionCount()) continue;
        const QByteArray& name = m_session.document().table.slot(n).picture;
        if (!IsShowablePictureName(name)) continue;
        const QString path = PicturePath(m_session.exeDir(), name);
        if (m_triedAhead.contains(path) || path == m_loader->path() || kept(path)) continue;
        m_triedAhead.insert(path);
        m_ahead->loadAhead(path, kShownPictureSide, [this, path](const PictureResult& picture) {
            if (picture.ok()) {
                keep(path, picture.image);
                if (path == m_wantedPath) display(m_wantedVariant, picture.image);
            }
            readAhead();
        });
        return;
    }
}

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
    m_wantedPath.clear();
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
    m_wantedPath.clear();
    m_states.removed();
    m_session.removePicture();
    m_box->hide();
}

}  // namespace vopralis

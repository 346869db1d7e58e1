#pragma once

// The picture of the question on screen: shown when the helper has decoded it, so the window
// never waits on a file; attached and removed by the two picture commands of the tool bar,
// whose enabled states it keeps.

#include <QByteArray>
#include <QObject>

#include "editor/picture_command_states.h"

class QAction;
class QWidget;

namespace vopralis {

class BackgroundPictureLoader;
class EditSession;
class FileDialog;
class ImageBox;

class QuestionPicture : public QObject {
    Q_OBJECT
public:
    // `attach` and `remove`: the commands "Рисунок к вопросу" and "Удалить рисунок".
    QuestionPicture(QWidget* window, ImageBox* box, EditSession& session, QAction* attach,
                    QAction* remove);

    // The picture named by a question just shown that way; none for a name that is no bare
    // file name of the pictures folder.
    void show(ShowVariant variant, const QByteArray& name);
    // A picture still on its way belongs to a question no longer on screen.
    void cancel();
    // Runs the picture dialog; the chosen picture becomes the current question's once shown.
    void attach(FileDialog* dialog);
    void remove();
    PictureCommandStates& states() { return m_states; }

private:
    QWidget* m_window;
    ImageBox* m_box;
    EditSession& m_session;
    BackgroundPictureLoader* m_loader;  // one picture at a time
    PictureCommandStates m_states;
};

}  // namespace vopralis

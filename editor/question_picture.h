#pragma once

// The picture of the question on screen: shown when the helper has decoded it, so the window
// never waits on a file; attached and removed by the two picture commands of the tool bar,
// whose enabled states it keeps. The pictures of the next and the previous question are read
// ahead while the teacher looks at one, so that moving on shows them at once.

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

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
    // A picture decoded for a question, kept while its file stays as it was.
    struct Kept {
        QString path;
        qint64 size = -1;
        QDateTime modified;
        QDateTime changed;
        QImage image;
    };

    void display(ShowVariant variant, const QImage& image);
    void keep(const QString& path, const QImage& image);
    const QImage* kept(const QString& path) const;
    void readAhead();

    QWidget* m_window;
    ImageBox* m_box;
    EditSession& m_session;
    BackgroundPictureLoader* m_loader;  // the picture on screen
    BackgroundPictureLoader* m_ahead;   // a neighbour's, one at a time
    PictureCommandStates m_states;
    QList<Kept> m_kept;          // the latest few, newest last
    QString m_wantedPath;        // the picture the question on screen waits for
    QSet<QString> m_triedAhead;  // read ahead since the question was shown
    ShowVariant m_wantedVariant{};
};

}  // namespace vopralis

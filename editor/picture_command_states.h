#pragma once

// When the two picture commands of the tool bar may be used: "Рисунок к вопросу" (button 6)
// and "Удалить рисунок" (button 4). The rules are the program's own and kept as they have
// always been, which teachers know: button 4 follows how a question was reached. Going
// back, opening a test or an import enables it as soon as the question names a picture;
// going forward enables it only once the picture is on screen; a question without a
// picture, reached forward or back, disables it; a deleted question leaves it as it was.

class QAction;

namespace vopralis {

enum class ShowVariant { Next, Previous, Open, Delete };

class PictureCommandStates {
public:
    PictureCommandStates(QAction* attach, QAction* remove);

    // A test has a question to attach a picture to (the first one started, a test opened
    // or imported), or has none left.
    void questionsExist(bool exist);
    // A question was shown; `namesPicture`: it names a picture that may be shown.
    void questionShown(ShowVariant variant, bool namesPicture);
    // The picture of a question shown that way is on screen.
    void pictureShown(ShowVariant variant);
    // "Рисунок к вопросу" was chosen: its picture may be removed again at once.
    void attaching();
    void removed();

private:
    QAction* m_attach;
    QAction* m_remove;
};

}  // namespace vopralis

#pragma once

// The test check in "Сервис": "Проверить тест" (F7) opens the window "Проверка теста", which
// follows the test while it is open, beside the editor when the screen has room; a chosen
// finding shows its question, or puts the focus into its setting's field, and the teacher
// goes on in the editor.

#include <QObject>
#include <memory>

class QTimer;
class QWidget;

namespace vopralis {

class CheckWindow;
struct Finding;
class PictureProbe;
class TTestForm;

class CheckController : public QObject {
    Q_OBJECT
public:
    explicit CheckController(TTestForm& form);
    ~CheckController() override;

private:
    void openWindow();
    void placeBesideTheEditor();
    // The main window active again, with the focus in `control`.
    void focusInEditor(QWidget* control);
    // The field of the setting a finding of the whole test is about; nullptr for none.
    QWidget* settingField(const Finding& finding) const;
    void refresh();

    TTestForm& m_form;
    CheckWindow* m_window = nullptr;  // made at the first check
    QTimer* m_refresh = nullptr;
    // The picture answers, kept between refreshes and asked again only for a file that
    // changed, came or went: the window refreshes as the teacher types.
    std::unique_ptr<PictureProbe> m_pictures;
};

}  // namespace vopralis

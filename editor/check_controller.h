#pragma once

// The test check in "Сервис": "Проверить тест" (F7) opens the window "Проверка теста", which
// follows the test while it is open and shows a question when a finding is chosen.

#include <QObject>
#include <memory>

class QTimer;

namespace vopralis {

class CheckWindow;
class PictureProbe;
class TTestForm;

class CheckController : public QObject {
    Q_OBJECT
public:
    explicit CheckController(TTestForm& form);
    ~CheckController() override;

private:
    void openWindow();
    void refresh();

    TTestForm& m_form;
    CheckWindow* m_window = nullptr;  // made at the first check
    QTimer* m_refresh = nullptr;
    // The picture answers, kept between refreshes and asked again only for a file that
    // changed, came or went: the window refreshes as the teacher types.
    std::unique_ptr<PictureProbe> m_pictures;
};

}  // namespace vopralis

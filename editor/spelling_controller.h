#pragma once

// Spelling in the question and answer boxes, switched by "Проверять орфографию" in "Сервис"
// (Ctrl+F7). Without a dictionary the editor works as before and says once, beside the
// menus, that spelling is off.

#include <QObject>

class QAction;

namespace vopralis {

class SpellingSupport;
class TTestForm;

class SpellingController : public QObject {
    Q_OBJECT
public:
    explicit SpellingController(TTestForm& form);

private:
    QAction* m_switch = nullptr;
    SpellingSupport* m_spelling = nullptr;
};

}  // namespace vopralis

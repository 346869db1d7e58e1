#pragma once

// "Найти..." (Ctrl+F) and "Заменить..." (Ctrl+H) in "Сервис": the window of find_window.h
// walks from hit to hit through the questions and answers of the test as the window shows it
// (the question on screen as its boxes hold it), shows the question of a hit (asking first
// about a changed one, as Next does) and selects the hit in its box. Replacing one hit or
// all of them is one step of "Отменить".

#include <QObject>
#include <optional>

#include "session/text_search.h"

namespace vopralis {

class FindWindow;
class TTestForm;

class FindController : public QObject {
    Q_OBJECT
public:
    explicit FindController(TTestForm& form);

private:
    void openWindow(bool replacing);
    void find(bool forward);
    void replaceOne();
    void replaceAll();
    // Shows the hit's question and selects the hit in its box; false when the teacher stayed.
    bool show(const TextHit& hit);
    // The hit the search goes on from.
    TextHit startingPoint(bool forward) const;
    QString notFound(const SearchOptions& options) const;

    TTestForm& m_form;
    FindWindow* m_window = nullptr;  // made when first opened
    std::optional<TextHit> m_last;   // the hit selected last
};

}  // namespace vopralis

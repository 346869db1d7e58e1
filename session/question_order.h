#pragma once

// New orders of a test's questions: moves of chosen questions, kept in their order among
// themselves. An order lists, for each place 1..count, the number its question had before.

#include <QList>

#include "document/edited_document.h"

namespace vopralis {

// The chosen questions (numbers 1..count, any order, repeats ignored) moved together to stand
// before question `before` (1..count+1; count+1 is after the last). Empty when the order
// stays as it is or a number is out of range.
QList<int> OrderMovingBefore(int count, const QList<int>& chosen, int before);

// The chosen questions one place up (`step` -1) or down (+1): each past the nearest question
// not chosen. Empty when one of them already stands first (up) or last (down), or a number is
// out of range.
QList<int> OrderMovingBy(int count, const QList<int>& chosen, int step);

// The numbers the chosen questions have in `order`, ascending.
QList<int> PlacesIn(const QList<int>& order, const QList<int>& chosen);

// Puts the questions in `order` (of doc.QuestionCount places); the current question keeps
// being current under its new number.
void ApplyOrder(TestDocument& doc, const QList<int>& order);

}  // namespace vopralis

/*
 * Works out moves of questions as lists of old numbers and applies such a list to a test. The two
 * move functions touch no document and return an empty list for a refused or pointless move, so a
 * caller needs one check before ApplyOrder.
 */
#include "session/question_order.h"

#include <algorithm>

namespace vopralis {

namespace {

// Which of 1..count are chosen; empty when a number is out of range.
QList<bool> chosenSet(int count, const QList<int>& chosen) {
    // Entry 0 is unused, so a valid set has at least one element even for an empty test, and an
    // empty list can stand for a number out of range.
    QList<bool> set(count + 1, false);
    for (int n : chosen) {
        if (n < 1 || n > count) return {};
        set[n] = true;
    }
    return set;
}

QList<int> unlessSame(QList<int> order) {
    for (int i = 0; i < order.size(); ++i)
        if (order[i] != i + 1) return order;
    return {};
}

}  // namespace

QList<int> OrderMovingBefore(int count, const QList<int>& chosen, int before) {
    const QList<bool> set = chosenSet(count, chosen);
    if (set.isEmpty() || chosen.isEmpty() || before < 1 || before > count + 1) return {};
    QList<int> order;
    QList<int> moved;
    for (int n = 1; n <= count; ++n) {
        // The marker goes in before question n is sorted, so it works even when that question is
        // chosen. Moving 2 and 4 of 5 before 4 gives 1, 3, marker, 5 and then 1, 3, 2, 4, 5.
        if (n == before) order.append(-1);  // where the chosen go
        (set[n] ? moved : order).append(n);
    }
    if (before == count + 1) order.append(-1);
    const auto at = std::find(order.begin(), order.end(), -1);
    const qsizetype place = at - order.begin();
    order.remove(place);
    for (qsizetype i = 0; i < moved.size(); ++i) order.insert(place + i, moved[i]);
    return unlessSame(order);
}

QList<int> OrderMovingBy(int count, const QList<int>& chosen, int step) {
    const QList<bool> set = chosenSet(count, chosen);
    if (set.isEmpty() || chosen.isEmpty() || (step != -1 && step != 1)) return {};
    // One chosen question at the edge stops the whole move, so a group keeps its spacing.
    if ((step < 0 && set[1]) || (step > 0 && set[count])) return {};
    QList<int> order(count);
    for (int i = 0; i < count; ++i) order[i] = i + 1;
    // Each chosen question trades places with the question not chosen beside it, nearest
    // first, so that a block of them moves as one.
    if (step < 0) {
        // Moving 3 and 4 of 5 up: 3 passes 2, giving 1, 3, 2, 4, 5, then 4 passes 2, giving 1, 3,
        // 4, 2, 5.
        for (int i = 1; i < count; ++i)
            if (set[order[i]] && !set[order[i - 1]]) std::swap(order[i], order[i - 1]);
    } else {
        for (int i = count - 2; i >= 0; --i)
            if (set[order[i]] && !set[order[i + 1]]) std::swap(order[i], order[i + 1]);
    }
    return unlessSame(order);
}

QList<int> PlacesIn(const QList<int>& order, const QList<int>& chosen) {
    QList<int> places;
    for (int i = 0; i < order.size(); ++i)
        if (chosen.contains(order[i])) places.append(i + 1);
    return places;
}

void ApplyOrder(TestDocument& doc, const QList<int>& order) {
    const QuestionTable before = doc.table;
    // The old number is kept aside because the loop changes the document's. With the order 3, 1, 2
    // and question 1 current, the second pass makes it 2; comparing with that new value would
    // wrongly match again in the third.
    const int current = doc.CurrentQuestion;
    for (int i = 0; i < order.size(); ++i) {
        doc.table.setSlot(i + 1, before.slot(order[i]));
        if (order[i] == current) doc.CurrentQuestion = i + 1;
    }
}

}  // namespace vopralis

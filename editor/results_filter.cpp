/*
 * Narrows and orders the rows of ResultsModel for the table, the question shares and the CSV file.
 * It reads the model solely through its roles, so the texts shown in cells do not affect
 * filtering.
 */
#include "editor/results_filter.h"

#include <QDateTime>

#include "editor/results_model.h"

namespace vopralis {

ResultsFilter::ResultsFilter(QObject* parent)
    : QSortFilterProxyModel(parent), m_collator(QLocale(QLocale::Russian, QLocale::Russia)) {
    // "5 «Б»" before "10 «А»", as in the tool's order.
    m_collator.setNumericMode(true);
    // Keys that differ just in case compare as equal and so stay in the order of the reading.
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    setSortRole(ResultsModel::SortRole);
}

void ResultsFilter::setClass(const QString& pupilClass) {
    // An unchanged value returns early, so the rows are not filtered again for nothing.
    if (pupilClass == m_class) return;
    m_class = pupilClass;
    invalidateFilter();
}

void ResultsFilter::setTest(const QString& testFileName) {
    if (testFileName == m_test) return;
    m_test = testFileName;
    invalidateFilter();
}

bool ResultsFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    // Column 0 serves for both tests because the model answers ClassRole and TestRole alike in
    // every column.
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!m_class.isEmpty() && index.data(ResultsModel::ClassRole).toString() != m_class)
        return false;
    return m_test.isEmpty() || index.data(ResultsModel::TestRole).toString() == m_test;
}

// The type of the key picks the comparison: text by the collator, dates by time, the rest as
// integers, so 9 comes before 10.
bool ResultsFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QVariant a = left.data(sortRole());
    const QVariant b = right.data(sortRole());
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) {
        // Equal keys keep the order of the reading (class, name, start).
        return m_collator.compare(a.toString(), b.toString()) < 0;
    }
    if (a.typeId() == QMetaType::QDateTime) return a.toDateTime() < b.toDateTime();
    return a.toInt() < b.toInt();
}

}  // namespace vopralis

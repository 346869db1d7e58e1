/*
 * Presents one immutable reading as a flat, read-only table. The reading is shared and replaced as
 * a whole by setReading(), never edited, and data() answers each role from the attempt of that
 * row. Display texts come from the attempt table's functions, while sorting and filtering get raw
 * values through roles of their own.
 */
#include "editor/results_model.h"

#include "results/attempt_table.h"

namespace vopralis {

// Starts with an empty reading rather than null, since rowCount(), reading() and attempt()
// dereference the pointer unchecked; setReading() must be given a non-null one too.
ResultsModel::ResultsModel(QObject* parent)
    : QAbstractTableModel(parent), m_reading(std::make_shared<const ResultReading>()) {}

void ResultsModel::setReading(std::shared_ptr<const ResultReading> reading) {
    // The reset makes views and the filter drop their indexes, which would otherwise point into
    // the old attempts. References obtained from attempt() may also end here.
    beginResetModel();
    m_reading = std::move(reading);
    endResetModel();
}

int ResultsModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_reading->attempts.size());
}

int ResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : AttemptColumnCount;
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const ReadAttempt& read = attempt(index.row());
    const auto column = AttemptColumn(index.column());
    switch (role) {
        case Qt::DisplayRole:
            return AttemptCell(read, column);
        case Qt::ToolTipRole:
            // The test column's tooltip gives the file name of the test, the name column's the
            // file the attempt was read from; other columns give an empty string, which shows no
            // tooltip.
            return column == AttemptColumn::Test
                       ? QVariant(ShownText(read.record.testFileName))
                       : QVariant(column == AttemptColumn::Name ? read.fileName : QString());
        case Qt::TextAlignmentRole:
            return column == AttemptColumn::Score || column == AttemptColumn::Percent ||
                           column == AttemptColumn::Grade
                       ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                       : QVariant();
        case SortRole:
            // Score and percent sort by value, not by their cell text, in which "10" would precede
            // "9". Grade shares the key of percent, so attempts of one grade are still ordered by
            // their percent.
            switch (column) {
                case AttemptColumn::Date:
                    return read.record.started;
                case AttemptColumn::Score:
                    return read.record.rightCount();
                case AttemptColumn::Percent:
                case AttemptColumn::Grade:
                    return read.record.percent();
                default:
                    return AttemptCell(read, column);
            }
        // This role and the next ignore the column, and return the raw values that the window's
        // filter lists hold as keys.
        case ClassRole:
            return read.record.pupilClass;
        case TestRole:
            return read.record.testFileName;
        default:
            return {};
    }
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return AttemptColumnTitle(AttemptColumn(section));
}

}  // namespace vopralis

#pragma once

// The attempts of the results window as a table: the columns and texts of every view of the
// results (results/attempt_table.h), with a key for sorting each column by its meaning
// (numbers as numbers, dates as dates, names as a teacher orders them).

#include <QAbstractTableModel>
#include <memory>

#include "results/result_folder.h"

namespace vopralis {

class ResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The role of the sorting key; the filters' role of the class and the test's file name.
    static constexpr int SortRole = Qt::UserRole;
    static constexpr int ClassRole = Qt::UserRole + 1;
    static constexpr int TestRole = Qt::UserRole + 2;

    explicit ResultsModel(QObject* parent = nullptr);

    void setReading(std::shared_ptr<const ResultReading> reading);
    const ResultReading& reading() const { return *m_reading; }
    const ReadAttempt& attempt(int row) const { return m_reading->attempts.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<const ResultReading> m_reading;
};

}  // namespace vopralis

#pragma once

// The attempts the results window shows: of one class and one test, or of all, sorted by the
// column the teacher chose.

#include <QCollator>
#include <QSortFilterProxyModel>

namespace vopralis {

class ResultsFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit ResultsFilter(QObject* parent = nullptr);

    // An empty value shows all.
    void setClass(const QString& pupilClass);
    void setTest(const QString& testFileName);
    QString testShown() const { return m_test; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QString m_class;
    QString m_test;
    QCollator m_collator;
};

}  // namespace vopralis

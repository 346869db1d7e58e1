#pragma once

// The question overview's model: one row a question of the session's test, read from the
// session's table when asked (nothing is copied), and kept current by the session's signals.
// Rows can be dragged to another place: a drop moves the questions in the session.

#include <QAbstractTableModel>
#include <QList>

#include "document/checker.h"

namespace vopralis {

class EditSession;

class QuestionOverviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NumberColumn, TextColumn, AnswerColumn, PictureColumn, FindingColumn };
    static constexpr int ColumnCount = 5;
    enum Role {
        QuestionRole = Qt::UserRole,  // the question's number
        CurrentRole,                  // whether it is the current question
        SeverityRole,                 // its worst finding: -1 none, else a Severity
    };
    // The characters of the question's text that the overview shows at most.
    static constexpr qsizetype ShownTextLength = 120;
    static constexpr const char* MimeType = "application/x-vopralis-question-numbers";

    // `pictures` answers the checker's questions about picture files while the model lives.
    QuestionOverviewModel(EditSession& session, const PictureProbe& pictures,
                          QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    // The question numbers a drag of these rows carries, ascending.
    static QList<int> numbersIn(const QMimeData* data);

signals:
    // Questions dropped into a new place, under their new numbers.
    void questionsMoved(const QList<int>& numbers);

private:
    void followCount(int count);
    void followContent();
    void followCurrent(int current);
    void followDraft();
    const QList<Finding>& findings() const;
    // The worst finding of question n, or null.
    const Finding* worstFinding(int n) const;

    EditSession& m_session;
    const PictureProbe& m_pictures;
    int m_rows = 0;     // the rows announced to the views
    int m_current = 0;  // the current question they were told of
    mutable QList<Finding> m_findings;
    mutable QList<int> m_worst;  // a question's index into m_findings, or -1
    mutable bool m_findingsValid = false;
};

}  // namespace vopralis

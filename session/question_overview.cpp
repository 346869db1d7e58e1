/*
 * Shows the session's questions as table rows, one per question, reading texts straight from the
 * stored table. The session's signals drive it: each handler marks the cached findings as outdated
 * and announces the cells concerned, and the next request for a finding runs the check again. The
 * row count is a copy of its own that changes only in followCount, between the begin and end calls
 * views depend on. A drop goes back to the session as a move, and the resulting signals refresh
 * the rows.
 */
#include "session/question_overview.h"

#include <QDataStream>
#include <QMimeData>

#include "core/ansi.h"
#include "session/edit_session.h"

namespace vopralis {

namespace {

// The text's first line that is not blank, up to its line break, at most `length` characters.
QString firstLine(const QByteArray& text, qsizetype length) {
    const auto blank = [](char c) { return c == '\r' || c == '\n' || c == ' ' || c == '\t'; };
    qsizetype start = 0;
    while (start < text.size() && blank(text[start])) ++start;
    // With a length of 5, a line break pair followed by abcdefgh starts at 2 and stops at 7,
    // giving abcde and the ellipsis. A text shorter than the limit ends at its own size and gets
    // none; a blank text gives an empty string.
    const qsizetype limit = std::min(text.size(), start + length);
    qsizetype end = start;
    while (end < limit && text[end] != '\r' && text[end] != '\n') ++end;
    QString line = FromAnsi(QByteArrayView(text).sliced(start, end - start)).simplified();
    if (end < text.size() && end == limit) line += QChar(0x2026);  // cut short: "…"
    return line;
}

}  // namespace

QuestionOverviewModel::QuestionOverviewModel(EditSession& session, const PictureProbe& pictures,
                                             QObject* parent)
    : QAbstractTableModel(parent),
      m_session(session),
      m_pictures(pictures),
      m_rows(session.questionCount()),
      m_current(session.currentQuestion()) {
    connect(&session, &EditSession::countChanged, this, &QuestionOverviewModel::followCount);
    connect(&session, &EditSession::contentChanged, this, &QuestionOverviewModel::followContent);
    connect(&session, &EditSession::currentChanged, this, &QuestionOverviewModel::followCurrent);
    connect(&session, &EditSession::draftChanged, this, &QuestionOverviewModel::followDraft);
}

int QuestionOverviewModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : m_rows;
}

int QuestionOverviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

void QuestionOverviewModel::followCount(int count) {
    // The session tells of a new count after the table changed: the rows follow it here.
    if (count > m_rows) {
        // Rows are added and removed at the end wherever the question really went; contentChanged
        // takes care of the shifted texts. Going from 3 to 5 questions inserts rows 3 to 4, going
        // from 3 to 1 removes rows 1 to 2.
        beginInsertRows({}, m_rows, count - 1);
        m_rows = count;
        endInsertRows();
    } else if (count < m_rows) {
        beginRemoveRows({}, count, m_rows - 1);
        m_rows = count;
        endRemoveRows();
    }
    m_findingsValid = false;
}

void QuestionOverviewModel::followContent() {
    m_findingsValid = false;
    // The views ask again only for the rows they show.
    if (m_rows > 0) emit dataChanged(index(0, 0), index(m_rows - 1, ColumnCount - 1));
}

void QuestionOverviewModel::followCurrent(int current) {
    const int before = m_current;
    m_current = current;
    m_findingsValid = false;
    for (int n : {before, current})
        if (n >= 1 && n <= m_rows) emit dataChanged(index(n - 1, 0), index(n - 1, ColumnCount - 1));
}

void QuestionOverviewModel::followDraft() {
    // The one finding typing changes: whether the question on screen is stored.
    const int n = m_session.currentQuestion();
    m_findingsValid = false;
    if (n >= 1 && n <= m_rows)
        emit dataChanged(index(n - 1, FindingColumn), index(n - 1, FindingColumn));
}

// Runs the check on demand and keeps the result, so painting many cells costs one check and a
// burst of typing costs none until a view asks.
const QList<Finding>& QuestionOverviewModel::findings() const {
    if (!m_findingsValid) {
        m_findings = m_session.checkFindings(m_pictures);
        // Indexed by question number, with -1 for no finding. Findings whose number is no question
        // stay in the list but belong to no row.
        m_worst.fill(-1, MaxQuestions + 1);
        // Each question's errors come before its warnings: its first finding is its worst.
        for (int i = 0; i < m_findings.size(); ++i) {
            const int n = m_findings[i].question;
            if (n >= 1 && n <= MaxQuestions && m_worst[n] < 0) m_worst[n] = i;
        }
        m_findingsValid = true;
    }
    return m_findings;
}

const Finding* QuestionOverviewModel::worstFinding(int n) const {
    // Must come before m_worst is read, since it fills it. The pointer returned leads into the
    // cached list and holds until the next check replaces it.
    const QList<Finding>& all = findings();
    const int i = m_worst.value(n, -1);
    return i < 0 ? nullptr : &all[i];
}

QVariant QuestionOverviewModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const int n = index.row() + 1;
    if (role == QuestionRole) return n;
    // Asks the session and not m_current, which serves followCurrent as the number to unmark.
    if (role == CurrentRole) return n == m_session.currentQuestion();
    const Question& q = m_session.document().table.slot(n);
    if (role == SeverityRole) {
        const Finding* worst = worstFinding(n);
        // -1 means that the question has no finding.
        return worst ? static_cast<int>(worst->severity) : -1;
    }
    const bool shown = role == Qt::DisplayRole || role == Qt::AccessibleTextRole;
    switch (index.column()) {
        case NumberColumn:
            if (shown) return n;
            break;
        case TextColumn:
            if (shown) return firstLine(q.question, ShownTextLength);
            break;
        case AnswerColumn:
            // An answer of 0 or below means none is chosen: the cell stays empty, while the
            // accessible text says so in words.
            if (role == Qt::DisplayRole)
                return q.rightAnswer > 0 ? QVariant(q.rightAnswer) : QVariant(QString());
            if (role == Qt::AccessibleTextRole)
                return q.rightAnswer > 0 ? QStringLiteral("ответ %1").arg(q.rightAnswer)
                                         : QStringLiteral("нет ответа");
            break;
        case PictureColumn:
            if (role == Qt::DisplayRole)
                return HasPictureName(q.picture) ? QStringLiteral("есть") : QString();
            if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
                return HasPictureName(q.picture) ? FromAnsi(q.picture) : QStringLiteral("нет");
            break;
        case FindingColumn: {
            if (!shown && role != Qt::ToolTipRole) break;
            const Finding* worst = worstFinding(n);
            if (!worst) return QString();
            // The cell shows the bare message; tooltip and accessible text put the severity in
            // front.
            if (role == Qt::DisplayRole) return worst->message;
            return SeverityName(worst->severity) + QStringLiteral(": ") + worst->message;
        }
    }
    // Reached by the roles the columns above did not answer. The two text columns keep the view's
    // own alignment.
    if (role == Qt::TextAlignmentRole && index.column() != TextColumn &&
        index.column() != FindingColumn)
        return int(Qt::AlignCenter);
    return {};
}

QVariant QuestionOverviewModel::headerData(int section, Qt::Orientation orientation,
                                           int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    switch (section) {
        case NumberColumn:
            return QStringLiteral("№");
        case TextColumn:
            return QStringLiteral("Вопрос");
        case AnswerColumn:
            return QStringLiteral("Ответ");
        case PictureColumn:
            return QStringLiteral("Рисунок");
        case FindingColumn:
            return QStringLiteral("Замечание");
    }
    return {};
}

Qt::ItemFlags QuestionOverviewModel::flags(const QModelIndex& index) const {
    // Between rows a drop is taken too: index invalid.
    if (!index.isValid()) return Qt::ItemIsDropEnabled;
    // Rows lack the drop flag, so a view offers the gaps between them as targets.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

Qt::DropActions QuestionOverviewModel::supportedDropActions() const { return Qt::MoveAction; }

QStringList QuestionOverviewModel::mimeTypes() const { return {QString::fromLatin1(MimeType)}; }

QMimeData* QuestionOverviewModel::mimeData(const QModelIndexList& indexes) const {
    QList<int> numbers;
    for (const QModelIndex& i : indexes)
        if (i.isValid() && !numbers.contains(i.row() + 1)) numbers.append(i.row() + 1);
    std::sort(numbers.begin(), numbers.end());
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << numbers;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(MimeType), bytes);
    return data;
}

QList<int> QuestionOverviewModel::numbersIn(const QMimeData* data) {
    QList<int> numbers;
    if (!data) return numbers;
    // Data without this format gives an empty list, which the session treats as nothing to move.
    QDataStream in(data->data(QString::fromLatin1(MimeType)));
    in >> numbers;
    return numbers;
}

bool QuestionOverviewModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                            const QModelIndex&) const {
    return action == Qt::MoveAction && data && data->hasFormat(QString::fromLatin1(MimeType));
}

bool QuestionOverviewModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                         int column, const QModelIndex& parent) {
    if (!canDropMimeData(data, action, row, column, parent)) return false;
    // Onto a row: before it; between rows: at `row`; past the last: after it.
    int before = m_rows + 1;
    if (parent.isValid())
        before = parent.row() + 1;
    else if (row >= 0)
        before = row + 1;
    const QList<int> moved = m_session.moveQuestions(numbersIn(data), before);
    // An empty result means that the order stayed the same or a number was out of range, and then
    // nothing is announced.
    if (!moved.isEmpty()) emit questionsMoved(moved);
    // The view removes nothing itself: the session has moved the rows already.
    return false;
}

}  // namespace vopralis

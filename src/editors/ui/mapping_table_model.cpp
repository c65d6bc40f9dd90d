/*
 * Holds the editor's rows as text and shows them to a view with an extra column 0 of row numbers,
 * so data column c sits in view column c + 1. Every change (edit, paste, clear, row shift) goes
 * through push(), which keeps only cells whose text changes and records them as one
 * TableStepCommand in m_history; push() writes nothing itself, the command's redo() and undo()
 * write m_rows. configure() and setTable() replace the contents without a step and clear the
 * history. Cell marks colour and annotate data cells without touching their text.
 */
#include "editors/ui/mapping_table_model.h"

#include <QBrush>
#include <QColor>

#include <algorithm>

namespace tessaro {

// One step of the history: cells that changed together.
class TableStepCommand final : public QUndoCommand {
public:
    TableStepCommand(MappingTableModel& model, const QString& what, QList<MappingTableModel::CellChange> changes)
        : QUndoCommand(what), m_model(model), m_changes(std::move(changes))
    {
    }

    void undo() override
    {
        // Undo writes the before texts and signals stepReplayed with the step's first cell.
        m_model.write(m_changes, true);
        emit m_model.stepReplayed(firstCell());
    }
    // The first run is the change itself: the views keep their current cell.
    void redo() override
    {
        m_model.write(m_changes, false);
        // m_redone is false only on the first run, when the change is made, so only later redos
        // move the current cell.
        if (m_redone)
            emit m_model.stepReplayed(firstCell());
        m_redone = true;
    }

private:
    QModelIndex firstCell() const
    {
        return m_model.index(m_changes.first().row, m_changes.first().column + 1);
    }

    MappingTableModel& m_model;
    QList<MappingTableModel::CellChange> m_changes;
    bool m_redone = false;
};

MappingTableModel::MappingTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void MappingTableModel::configure(const QStringList& headers, int dataRows)
{
    beginResetModel();
    m_headers = headers;
    m_rows = MappingTable(dataRows, MappingRow(dataColumnCount()));
    endResetModel();
    // Cleared after the reset, so no step can refer to cells of the old shape.
    m_history.clear();
}

void MappingTableModel::setTable(const MappingTable& table)
{
    beginResetModel();
    for (int r = 0; r < dataRowCount(); ++r) {
        MappingRow& row = m_rows[r];
        for (int c = 0; c < dataColumnCount(); ++c)
            row[c] = r < table.size() ? table[r].value(c) : QString();
    }
    endResetModel();
    // Loading is no step: undo cannot go back past it.
    m_history.clear();
}

QString MappingTableModel::cellText(int row, int dataColumn) const
{
    if (row < 1 || row > dataRowCount() || dataColumn < 0 || dataColumn >= dataColumnCount())
        return QString();
    return m_rows[row - 1][dataColumn];
}

void MappingTableModel::setCellText(int row, int dataColumn, const QString& text)
{
    setCells(QStringLiteral("Edit"), {{row, dataColumn, text}});
}

void MappingTableModel::setCells(const QString& what, const QList<CellText>& cells)
{
    QList<CellChange> changes;
    changes.reserve(cells.size());
    for (const CellText& cell : cells) {
        if (cell.row < 1 || cell.row > dataRowCount() || cell.dataColumn < 0 || cell.dataColumn >= dataColumnCount())
            continue;
        changes.append({cell.row - 1, cell.dataColumn, m_rows[cell.row - 1][cell.dataColumn], cell.text});
    }
    push(what, changes);
}

// Rows here count from 0, and all texts are read before anything is written.
QList<MappingTableModel::CellChange> MappingTableModel::shiftRows(int first, int last, bool up) const
{
    QList<CellChange> changes;
    for (int r = first; r <= last; ++r) {
        // The row at the far end takes empty cells.
        const bool fromTable = up ? r < last : r > first;
        const int source = up ? r + 1 : r - 1;
        for (int c = 0; c < dataColumnCount(); ++c)
            changes.append({r, c, m_rows[r][c], fromTable ? m_rows[source][c] : QString()});
    }
    return changes;
}

void MappingTableModel::Delete_Row(int Num_Row)
{
    if (Num_Row < 1 || Num_Row > dataRowCount())
        return;
    // Rows below Num_Row move up by one and the last row empties.
    push(QStringLiteral("Delete row"), shiftRows(Num_Row - 1, dataRowCount() - 1, true));
}

bool MappingTableModel::insertDataRow(int row)
{
    if (row < 1 || row > dataRowCount())
        return false;
    const MappingRow& last = m_rows.last();
    // Refused when the last row holds any text, since shifting down would drop it.
    if (std::any_of(last.begin(), last.end(), [](const QString& cell) { return !cell.isEmpty(); }))
        return false;
    push(QStringLiteral("Insert row"), shiftRows(row - 1, dataRowCount() - 1, false));
    return true;
}

void MappingTableModel::push(const QString& what, const QList<CellChange>& changes)
{
    QList<CellChange> effective;
    for (const CellChange& change : changes) {
        if (change.before != change.after)
            effective.append(change);
    }
    // Nothing is pushed when no cell changes, so the history gets no empty steps.
    if (!effective.isEmpty())
        m_history.push(new TableStepCommand(*this, what, std::move(effective)));
}

void MappingTableModel::write(const QList<CellChange>& changes, bool undoing)
{
    if (changes.isEmpty())
        return;
    // One dataChanged covers the bounding rectangle: changes at (1, 0) and (4, 2), counted from 0,
    // refresh view rows 1 to 4 and columns 1 to 3, untouched cells included.
    int top = changes.first().row;
    int bottom = top;
    int left = changes.first().column;
    int right = left;
    for (const CellChange& change : changes) {
        m_rows[change.row][change.column] = undoing ? change.before : change.after;
        top = std::min(top, change.row);
        bottom = std::max(bottom, change.row);
        left = std::min(left, change.column);
        right = std::max(right, change.column);
    }
    // One notice for the block: a large paste repaints once, not cell by cell.
    emit dataChanged(index(top, left + 1), index(bottom, right + 1), {Qt::DisplayRole, Qt::EditRole});
}

int MappingTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : dataRowCount();
}

int MappingTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

void MappingTableModel::setCellMarks(const CellMarks& marks)
{
    if (marks == m_marks)
        return;
    m_marks = marks;
    // The whole data area repaints its background and tooltip; view column dataColumnCount() is
    // the last data column.
    if (dataRowCount() > 0 && dataColumnCount() > 0)
        emit dataChanged(index(0, 1), index(dataRowCount() - 1, dataColumnCount()), {Qt::BackgroundRole, Qt::ToolTipRole});
}

QVariant MappingTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    if ((role == Qt::BackgroundRole || role == Qt::ToolTipRole) && index.column() > 0) {
        // Marks are keyed by data row from 1 and data column from 0.
        const auto mark = m_marks.constFind({index.row() + 1, index.column() - 1});
        if (mark == m_marks.cend())
            return QVariant();
        // Amber, not the red of an error: the row may well be right.
        return role == Qt::ToolTipRole ? QVariant(*mark) : QVariant(QBrush(QColor(0xFF, 0xE0, 0x99)));
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    if (index.column() == 0)
        return QString::number(index.row() + 1);
    return m_rows[index.row()][index.column() - 1];
}

QVariant MappingTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_headers.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_headers[section];
}

Qt::ItemFlags MappingTableModel::flags(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return Qt::NoItemFlags;
    // The row numbers can be selected (a range may start there) but never changed.
    if (index.column() == 0)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool MappingTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid) || index.column() == 0)
        return false;
    // Every edit becomes a history step through setCellText; true is returned even when the text
    // is unchanged and no step is made.
    setCellText(index.row() + 1, index.column() - 1, value.toString());
    return true;
}

} // namespace tessaro

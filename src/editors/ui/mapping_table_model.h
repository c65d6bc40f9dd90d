#pragma once

#include "project/mapping_documents.h"

#include <QAbstractTableModel>
#include <QMap>
#include <QStringList>
#include <QUndoStack>

namespace tessaro {

// The rows of one grid page: a fixed number of data rows, each with one text
// per data column. Model column 0 holds the row numbers (read-only); data
// column c is model column c+1, and data row r (from 1, as in the documents)
// is model row r-1.
//
// Every change after loading (an edit, a block of cells, inserting or deleting
// a row) is one step of the history, which undoes and redoes it whole.
class MappingTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit MappingTableModel(QObject* parent = nullptr);

    // The captions (column 0 included) and the number of data rows; empties every cell.
    void configure(const QStringList& headers, int dataRows);

    int dataRowCount() const { return int(m_rows.size()); }
    int dataColumnCount() const { return int(m_headers.size()) - 1; }

    // Empties every cell, then fills from the top with the rows: extra rows and
    // cells are ignored, missing ones stay empty. The history starts anew.
    void setTable(const MappingTable& table);
    // Every data row, each with one text per data column.
    const MappingTable& table() const { return m_rows; }

    QString cellText(int row, int dataColumn) const;
    // Sets the cell's text as one step; a cell outside the table is ignored.
    void setCellText(int row, int dataColumn, const QString& text);

    struct CellText {
        int row;
        int dataColumn;
        QString text;
    };
    // Sets the cells as one step, `what` naming it; cells outside the table are
    // ignored, and cells that keep their text are no part of the step.
    void setCells(const QString& what, const QList<CellText>& cells);

    // Moves the cells of every row below Num_Row up by one and empties the last row.
    void Delete_Row(int Num_Row);
    // Moves the cells of `row` and every row below it down by one and empties
    // `row`. Refuses (returns false, changes nothing) when the last row holds
    // any text, which would otherwise be lost.
    bool insertDataRow(int row);

    QUndoStack& history() { return m_history; }

    // Notes on cells, keyed by data row (from 1) and data column: the cell is
    // drawn on a light amber background with the note as its tooltip. Marks
    // are no part of the rows or the history; the owner sets them anew.
    using CellMarks = QMap<std::pair<int, int>, QString>;
    void setCellMarks(const CellMarks& marks);
    const CellMarks& cellMarks() const { return m_marks; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edit of a data cell through a view: one step of the history.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // Undo or redo changed cells back; the index is the first of them, for the
    // view to show it.
    void stepReplayed(const QModelIndex& firstCell);

private:
    friend class TableStepCommand;

    struct CellChange {
        int row;  // model row
        int column;  // data column
        QString before;
        QString after;
    };

    // Writes the texts after (or, undoing, before) the changes and tells the views.
    void write(const QList<CellChange>& changes, bool undoing);
    // The changes that shift rows [first, last] by one: up (from the row below) or down.
    QList<CellChange> shiftRows(int first, int last, bool up) const;
    void push(const QString& what, const QList<CellChange>& changes);

    QStringList m_headers;
    MappingTable m_rows;
    QUndoStack m_history;
    CellMarks m_marks;
};

} // namespace tessaro

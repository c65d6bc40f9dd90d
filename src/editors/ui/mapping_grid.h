#pragma once

#include "editors/mapping_editor_description.h"

#include <QTableWidget>

#include <optional>

class QUndoStack;

namespace tessaro {

// The grid of a table editor: one header row, a fixed read-only column 0 with
// the row numbers, and data cells edited in place as plain one-line text.
// Rows and data columns are counted from 1 and 0 as in the documents: data row
// r is grid row r-1, data column c is grid column c+1.
//
// It works like a small spreadsheet: a rectangular range is selected with the
// mouse or Shift and the arrow keys; Ctrl+C copies it as tab-separated text,
// Ctrl+X also empties it, Ctrl+V pastes such text from the top-left cell of
// the selection (also while a cell is being edited), Delete empties the range.
// Every change of the data cells after loading (typing, paste, emptying,
// inserting and deleting rows) is one step of a history that Ctrl+Z undoes
// and Ctrl+Y redoes. The row numbers are never copied, pasted or changed.
class MappingGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit MappingGrid(QWidget* parent = nullptr);
    ~MappingGrid() override;

    // Every row's height in pixels; the style's height when never set.
    void setDataRowHeight(int pixels);

    // Sets the columns (column 0 included) and the number of data rows, and empties the grid.
    void configure(const QList<GridColumn>& columns, int dataRows);

    int dataRowCount() const { return rowCount(); }
    int dataColumnCount() const { return columnCount() - 1; }

    // Numbers every row in column 0, empties every data cell and ends the history.
    void clearData();
    // Empties the grid, then fills it from the top with the rows (extra rows are
    // ignored); the history starts anew.
    void setTable(const MappingTable& table);
    // Every data row, each with one text per data column.
    MappingTable table() const;

    QString cellText(int row, int dataColumn) const;
    // Sets the cell's text as one step of the history.
    void setCellText(int row, int dataColumn, const QString& text);

    // The data row of the current cell, or 0 when there is none.
    int currentDataRow() const;
    void setCurrentDataCell(int row, int dataColumn);

    // Moves the data cells of every row below `row` up by one and empties the last row.
    void deleteDataRow(int row);
    // Moves the data cells of `row` and every row below it down by one and empties
    // `row`. Refuses (returns false, changes nothing) when the last row holds any
    // text, which would otherwise be lost.
    bool insertDataRow(int row);

    // The data cells of the selection (the current cell when nothing is selected)
    // as tab-separated text: one line per row, each ended by a line feed.
    QString selectedText() const;
    // Puts selectedText() on the clipboard.
    void copySelection();
    // Pastes tab-separated text (lines ended by LF, CR LF or CR, a last empty
    // line ignored) from the top-left cell of the selection (the current cell
    // when nothing is selected) to the right and downward, in one step. A
    // single value pasted over a selected range fills every cell of it.
    // Text that would fall beyond the last row or column is left out, and
    // pasteCut() says how much.
    void paste(const QString& text);
    void pasteFromClipboard();
    // Copies the selection to the clipboard and empties it, in one step.
    void cutSelection();
    // Empties the data cells of the selection (the current cell when nothing is selected), in one step.
    void emptySelectedCells();

    QUndoStack& history() { return *m_history; }
    // Forgets every step, as when the dialog closes.
    void clearHistory();

    // Stores what is being typed into a cell, so that reading the table sees it.
    void commitEditing();

signals:
    // A paste left rows or columns out; the text says how many.
    void pasteCut(const QString& message);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class GridEditCommand;
    friend class GridCellDelegate;

    struct CellChange {
        int gridRow;
        int gridColumn;
        QString before;
        QString after;
    };

    // Records the changes that alter a cell as one step and applies them.
    void change(const QString& what, const QList<CellChange>& changes);
    // Writes the texts after (or, undoing, before) the changes; `show` makes the
    // first changed cell current, as undo and redo do.
    void writeCells(const QList<CellChange>& changes, bool undoing, bool show);
    // The selected block of data cells: first and last grid row and column; nothing when empty.
    struct Block {
        int top;
        int left;
        int bottom;
        int right;
    };
    std::optional<Block> selectedDataBlock() const;
    QString gridText(int gridRow, int gridColumn) const;
    void fitHeaderTexts(const QList<GridColumn>& columns);

    QUndoStack* m_history = nullptr;
};

} // namespace tessaro

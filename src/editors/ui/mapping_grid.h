#pragma once

#include "editors/mapping_editor_description.h"
#include "editors/ui/mapping_table_model.h"

#include <QTableView>

#include <optional>

namespace tessaro {

// The grid of a table editor: one header row, a fixed read-only column 0 with
// the row numbers, and data cells edited in place as plain one-line text. It
// shows its own MappingTableModel, which holds the rows and their history.
//
// It works like a small spreadsheet: a rectangular range is selected with the
// mouse or Shift and the arrow keys; Ctrl+C copies it as tab-separated text,
// Ctrl+X also empties it, Ctrl+V pastes such text from the top-left cell of
// the selection (also while a cell is being edited), Delete empties the range.
// Ctrl+Z undoes a step of the history and Ctrl+Y redoes it. The row numbers
// are never copied, pasted or changed.
class MappingGrid : public QTableView {
    Q_OBJECT
public:
    explicit MappingGrid(QWidget* parent = nullptr);
    ~MappingGrid() override;

    MappingTableModel& tableModel() const { return *m_model; }

    // Every row's height in pixels; the style's height when never set.
    void setDataRowHeight(int pixels);

    // Sets the columns (column 0 included) and the number of data rows, and empties the grid.
    void configure(const QList<GridColumn>& columns, int dataRows);

    // The data row of the current cell, or 0 when there is none.
    int currentDataRow() const;
    void setCurrentDataCell(int row, int dataColumn);

    // Pastes tab-separated text (lines ended by LF, CR LF or CR, a last empty
    // line ignored) from the top-left cell of the selection (the current cell
    // when nothing is selected) to the right and downward, in one step. A
    // single value pasted over a selected range fills every cell of it.
    // Text that would fall beyond the last row or column is left out, and
    // pasteCut() says how much.
    void paste(const QString& text);

    // Stores what is being typed into a cell, so that reading the table sees it.
    void commitEditing();

    // A double-click on a cell of the data column asks for a picker
    // (pickRequested) instead of editing the cell; -1, the default, for none.
    void setPickColumn(int dataColumn) { m_pickColumn = dataColumn; }

signals:
    // The user double-clicked the pick column's cell of the data row, now the current one.
    void pickRequested(int row);
    // A paste left rows or columns out; the text says how many.
    void pasteCut(const QString& message);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class GridCellDelegate;

    // The selected block of cells in model rows and columns; nothing when it holds no data cell.
    struct Block {
        int top;
        int left;
        int bottom;
        int right;
    };
    std::optional<Block> selectedDataBlock() const;
    // The selected range as it is, row numbers included; nothing when nothing is selected.
    std::optional<Block> selectedRange() const;
    void fitHeaderTexts(const QList<GridColumn>& columns);
    // The data cells of the selection (the current cell when nothing is selected)
    // as tab-separated text: one line per row, each ended by a line feed.
    QString selectedText() const;
    void copySelection();
    void pasteFromClipboard();
    // Copies the selection to the clipboard and empties it, in one step.
    void cutSelection();
    // Empties the data cells of the selection (the current cell when nothing is selected), in one step.
    void emptySelectedCells();

    MappingTableModel* m_model = nullptr;
    int m_pickColumn = -1;
};

} // namespace tessaro

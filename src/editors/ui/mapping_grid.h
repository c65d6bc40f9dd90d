#pragma once

#include "editors/mapping_editor_description.h"

#include <QTableWidget>

// The grid of a table editor: one header row, a fixed read-only column 0 with
// the row numbers, and data cells edited in place as plain one-line text.
// Rows and data columns are counted from 1 and 0 as in the documents: data row
// r is grid row r-1, data column c is grid column c+1.
class MappingGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit MappingGrid(QWidget* parent = nullptr);

    // Every row's height in pixels; the style's height when never set.
    void setDataRowHeight(int pixels);

    // Sets the columns (column 0 included) and the number of data rows, and empties the grid.
    void configure(const QList<GridColumn>& columns, int dataRows);

    int dataRowCount() const { return rowCount(); }
    int dataColumnCount() const { return columnCount() - 1; }

    // Numbers every row in column 0 and empties every data cell.
    void clearData();
    // Empties the grid, then fills it from the top with the rows (extra rows are ignored).
    void setTable(const MappingTable& table);
    // Every data row, each with one text per data column.
    MappingTable table() const;

    QString cellText(int row, int dataColumn) const;
    void setCellText(int row, int dataColumn, const QString& text);

    // The data row of the current cell, or 0 when there is none.
    int currentDataRow() const;
    void setCurrentDataCell(int row, int dataColumn);

    // Moves the data cells of every row below `row` up by one and empties the last row.
    void deleteDataRow(int row);

    // Stores what is being typed into a cell, so that reading the table sees it.
    void commitEditing();
};

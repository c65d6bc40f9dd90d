#pragma once

#include "project/mapping_documents.h"
#include "project/profibus_area.h"

#include <QList>
#include <QString>

#include <array>
#include <variant>

namespace tessaro {

// What makes one mapping editor (SDO server, SDO client, PDO access): its
// window, its two grids, the checks of each grid, its document and its swap
// dialog. The editor machinery and the command-line check work from this
// description alone, so a new mapping table needs only a new description.
//
// Columns are counted as data columns from 0: data column 0 is the first data
// cell (grid column 1, the first attribute of the document's rows). A table's
// content ends at its first row whose first data cell is empty, as in the
// document (storedRowCount): those rows are the ones checked and saved.

// A bound of a check: a fixed number, or the size of the page's area plus an offset.
struct CheckBound {
    qint64 offset = 0;
    bool fromAreaSize = false;

    static CheckBound fixed(qint64 value) { return {value, false}; }
    static CheckBound areaSizePlus(qint64 offset) { return {offset, true}; }
    qint64 valueFor(qint64 areaSize) const { return fromAreaSize ? areaSize + offset : offset; }
};

// The row fails when the number in the column lies outside low..high.
struct RangeCheck {
    int column;
    CheckBound low;
    CheckBound high;
};

// The row fails when the number in the column is none of the values.
struct OneOfCheck {
    int column;
    QList<qint32> values;
};

// The row fails when the bytes from the address on (as many as the size
// column says) reach beyond the page's area.
struct EndInsideAreaCheck {
    int addressColumn;
    int sizeColumn;
};

// The swap codes a value of one size accepts.
struct SwapRangeForSize {
    qint32 size;
    qint32 lowest;
    qint32 highest;
};

// The row fails when the swap code lies outside the range of the row's size
// (a size without a range accepts no code).
struct SwapForSizeCheck {
    int swapColumn;
    int sizeColumn;
    QList<SwapRangeForSize> ranges;
};

// One check of a row, with its exact message. Where the message holds %1, the
// last address of the page's area (its size minus one) stands in its place.
struct RowCheck {
    std::variant<RangeCheck, OneOfCheck, EndInsideAreaCheck, SwapForSizeCheck> rule;
    QString message;
};

struct GridColumn {
    QString header;
    int width;
};

// One page of the editor: one grid, one list of the document, one area.
struct MappingPageDescription {
    QString pageName;   // object name of the tab page
    QString caption;    // the tab's caption
    QString gridName;   // object name of the grid
    ProfibusArea area;  // bounds the PROFIBUS addresses of the rows
    QList<RowCheck> checks;  // in the order they run on each row
};

enum class SwapDialogKind {
    FourPosition,   // TFSwap2: SDO values, the value's size limits the positions
    EightPosition,  // TFSwap: PDO values
};

// When "Create SWAP" opens a swap dialog for a row, and on which cells.
struct SwapButtonRule {
    SwapDialogKind dialog;
    // Cells that must hold some text.
    QList<int> filledColumns;
    // Cells whose number (invalid text counting as -1) must be at least the minimum.
    struct Minimum {
        int column;
        qint32 lowest;
    };
    QList<Minimum> minimums;
    // The value's size handed to the four-position dialog; -1 for none.
    int sizeColumn;
    int swapColumn;
};

struct MappingEditorDescription {
    QString formName;  // object name of the dialog
    QString caption;
    int clientWidth;
    int clientHeight;
    const MappingDocumentLayout* document;
    // The grid's columns, column 0 ("N", the row number) included.
    QList<GridColumn> columns;
    // Page i shows list i of the document.
    std::array<MappingPageDescription, 2> pages;
    SwapButtonRule swap;

    // Data rows of each grid: as many as a list of the document holds.
    int rowCount() const { return document->maxRows; }
    int dataColumnCount() const { return int(columns.size()) - 1; }
};

} // namespace tessaro

#pragma once

#include "project/mapping_documents.h"

#include <QString>

#include <optional>

namespace tessaro {

// What the editors and the command-line check say about a hand-edited document
// that holds more rows than the editor's grids: the rows beyond them were left
// out when it was read, and saving the editor drops them.
QString rowsLeftOutText(const MappingDocumentLayout& document, int rowsLeftOut);

// Data rows, counted from 1.
struct RowRange {
    int first;
    int last;
};

// The rows holding text below the end of a table (its first row whose first
// cell is empty, or negative where the layout says so), which saving drops;
// nothing when there is none. A row that ends the table with a negative
// number is a deliberate end and not counted; an empty first cell in a row
// that holds other text is, since that row is lost as well.
std::optional<RowRange> rowsBelowEnd(const MappingDocumentLayout& document, const MappingTable& table);

// The question asked before such rows are dropped on save.
QString rowsBelowEndQuestion(RowRange rows);

} // namespace tessaro

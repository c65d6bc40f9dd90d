#pragma once

#include "editors/mapping_editor_description.h"
#include "project/pargen_document.h"

#include <optional>

namespace tessaro {

// The first failing check of a mapping editor's tables.
struct MappingCheckFailure {
    int page;    // 0 or 1
    int row;     // data row, from 1
    int column;  // data column of the failing value
    // "Error row " and the row number, followed by the check's message.
    QString text;
};

// Checks the tables (page 0, then page 1; rows from 1 up to the first row whose
// first data cell is empty; the checks of each row in their order) and returns
// the first failure, or nothing when every row passes. Numbers are read by the
// integer text rule, invalid or empty text counting as -1.
std::optional<MappingCheckFailure> checkMappingTables(const MappingEditorDescription& editor,
                                                      const QList<MappingTable>& tables, const AreaSizes& sizes);

// Said for each mapping table when ParGen.xml exists but cannot be read: its
// rows are then checked against areas of the largest size, which may pass
// addresses the project's real areas do not hold.
QString unreadableAreaSizesText();

// What a swap dialog starts from for a row.
struct SwapRequest {
    SwapDialogKind dialog;
    quint8 code;  // the Swap cell, invalid text counting as 0, cut to its low byte
    quint8 size;  // the value's size cut to its low byte (four-position dialog only)
};

// The swap dialog to open for the row, or nothing when the row is not filled
// enough for one (then "Create SWAP" does nothing).
std::optional<SwapRequest> swapRequestForRow(const SwapButtonRule& rule, const MappingRow& row);

} // namespace tessaro

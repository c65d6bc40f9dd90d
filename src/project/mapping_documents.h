#pragma once

#include "project/error.h"
#include "project/mapping_layout.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaro {

// The mapping documents as the editors hold them: one table per list, one text
// cell per column of the layout.

using MappingRow = QStringList;
using MappingTable = QList<MappingRow>;

struct MappingReadResult {
    // One table per list, holding the rows read (at most maxRows each).
    QList<MappingTable> tables;
    // Per list, how many rows beyond maxRows a hand-edited document held and were left out.
    QList<int> rowsLeftOut;
    // A load error stops reading; the rows read before it are in `tables`.
    std::optional<Error> error;

    int totalRowsLeftOut() const;
};

// Reads the document into editor tables. A missing file gives empty tables and no error.
MappingReadResult readMappingDocument(const MappingDocumentLayout& layout, const QString& path);

// The rows of a table that are stored: up to the first row whose first cell is
// empty (or, where the layout says so, negative).
qsizetype storedRowCount(const MappingDocumentLayout& layout, const MappingTable& table);

// A cell of the editor tables: table (list), data row from 1, data column from 0.
struct MappingCell {
    int table;
    int row;
    int column;
};

// The first stored cell whose text holds a character that an XML file cannot
// store, so that the editor can show it; nothing when every cell can be saved.
std::optional<MappingCell> firstUnstorableCell(const MappingDocumentLayout& layout, const QList<MappingTable>& tables);

// Rewrites the whole document from the editor tables, through the safe save.
Failure writeMappingDocument(const MappingDocumentLayout& layout, const QString& path,
                             const QList<MappingTable>& tables);

} // namespace tessaro

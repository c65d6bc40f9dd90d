#pragma once

#include "project/error.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaro {

// The four mapping documents (sdo.xml, sdo_client.xml, pdo.xml, NodeGuard.xml):
// lists of `row` elements whose values are attributes. An editor table holds
// one text cell per column; the columns are the row's attributes in order.

using MappingRow = QStringList;
using MappingTable = QList<MappingRow>;

struct MappingColumn {
    QString attribute;
    // Shown as "$" and at least this many upper-case hexadecimal digits after
    // loading (an invalid number shows as 0); 0 keeps the text as stored.
    int hexDigits = 0;
    // The cell's text when the attribute is missing; nothing: a load error.
    std::optional<QString> whenMissing;
};

struct MappingDocumentLayout {
    QString fileName;
    QString rootName;
    // The lists in document order; empty when the rows are the root's own children.
    QStringList listNames;
    // Attributes written before the cells with a fixed value (IdDev "1" in sdo.xml).
    QList<QPair<QString, QString>> fixedAttributes;
    QList<MappingColumn> columns;
    // Rows the editor's table holds; a document never stores more.
    int maxRows = 0;
    // The list also ends at a row whose first cell holds a negative number.
    bool negativeFirstCellEndsList = false;

    int tableCount() const { return listNames.isEmpty() ? 1 : int(listNames.size()); }
};

const MappingDocumentLayout& sdoServerLayout();
const MappingDocumentLayout& sdoClientLayout();
const MappingDocumentLayout& pdoLayout();
const MappingDocumentLayout& nodeGuardLayout();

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

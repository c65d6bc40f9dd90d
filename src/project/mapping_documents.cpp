/*
 * Converts between mapping documents and the editors' text tables. readMappingDocument reads
 * through readMappingDocumentFile and cuts each list at layout.maxRows, counting the rows it
 * leaves out. It then turns each row's column attributes into text cells. writeMappingDocument
 * builds a new XML tree and saves it. Both writing and firstUnstorableCell use storedRowCount, so
 * the check covers exactly the rows a save writes.
 */
#include "project/mapping_documents.h"

#include "project/integer_text.h"
#include "project/mapping_document.h"
#include "project/safe_save.h"
#include "project/xml_element.h"

namespace tessaro {

namespace {

QString normalisedHex(const QString& text, int digits)
{
    // Invalid text becomes 0, and a negative number keeps its 32-bit pattern. With 4 digits, "x1a"
    // gives "$001A" and "-1" gives "$FFFFFFFF", because padding never cuts.
    const quint32 value = static_cast<quint32>(integerTextOr(text, 0));
    return QLatin1Char('$') + QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

} // namespace

int MappingReadResult::totalRowsLeftOut() const
{
    int total = 0;
    for (int n : rowsLeftOut)
        total += n;
    return total;
}

MappingReadResult readMappingDocument(const MappingDocumentLayout& layout, const QString& path)
{
    MappingReadResult result;
    // Each list gets an empty table and a zero count before anything is read, so an early error
    // still returns tableCount() entries.
    for (int t = 0; t < layout.tableCount(); ++t) {
        result.tables.append(MappingTable{});
        result.rowsLeftOut.append(0);
    }
    const auto document = readMappingDocumentFile(layout, path);
    if (!document) {
        result.error = document.error();
        return result;
    }
    for (int t = 0; t < layout.tableCount(); ++t) {
        const auto rows = document->rows(t);
        if (!rows) {
            result.error = rows.error();
            return result;
        }
        // For example, pdo.xml allows 30 rows per list, so a list with 35 rows keeps 30 and
        // records 5 as left out.
        const int count = int(std::min<qsizetype>(rows->size(), layout.maxRows));
        result.rowsLeftOut[t] = int(rows->size()) - count;
        for (int r = 0; r < count; ++r) {
            const StoredRow& row = rows->at(r);
            MappingRow cells;
            for (const MappingColumn& column : layout.columns) {
                const StoredValue& value = row.value(column.attribute);
                // A missing attribute with no default stops all reading. The cells already built
                // for this row are dropped, but the earlier rows stay in the tables.
                if (!value.isPresent() && !column.whenMissing) {
                    result.error = Error{path, row.location(column.attribute), QStringLiteral("the attribute is missing")};
                    return result;
                }
                const QString text = value.isPresent() ? value.text() : *column.whenMissing;
                // Only stored values are normalised. A whenMissing default, such as "0x00" for
                // Swap in pdo.xml, is kept as written.
                cells << (column.hexDigits > 0 && value.isPresent() ? normalisedHex(text, column.hexDigits) : text);
            }
            result.tables[t].append(cells);
        }
    }
    return result;
}

qsizetype storedRowCount(const MappingDocumentLayout& layout, const MappingTable& table)
{
    qsizetype count = 0;
    for (const MappingRow& row : table) {
        const QString first = row.value(0);
        // The first row with an empty first cell ends the list, even when filled rows follow it.
        if (first.isEmpty())
            break;
        // Invalid text counts as 0, not as negative, so it does not end the list. "-1" or
        // "$FFFFFFFF" does end it.
        if (layout.negativeFirstCellEndsList && integerTextOr(first, 0) < 0)
            break;
        ++count;
    }
    return count;
}

std::optional<MappingCell> firstUnstorableCell(const MappingDocumentLayout& layout, const QList<MappingTable>& tables)
{
    for (int t = 0; t < tables.size(); ++t) {
        const qsizetype count = storedRowCount(layout, tables[t]);
        for (qsizetype r = 0; r < count; ++r) {
            for (int c = 0; c < tables[t][r].size(); ++c) {
                if (!canStoreInXml(tables[t][r][c]))
                    return MappingCell{t, int(r) + 1, c};
            }
        }
    }
    return std::nullopt;
}

Failure writeMappingDocument(const MappingDocumentLayout& layout, const QString& path,
                             const QList<MappingTable>& tables)
{
    XmlElement root(layout.rootName);
    for (int t = 0; t < layout.tableCount(); ++t) {
        // Without list names, tableCount() is 1, and that single table's rows go straight under
        // the root.
        XmlElement& list = layout.listNames.isEmpty() ? root : root.addChild(layout.listNames[t]);
        // value() gives an empty table when fewer tables are passed in, so that list is written
        // with no rows.
        const MappingTable& table = tables.value(t);
        const qsizetype count = storedRowCount(layout, table);
        for (qsizetype r = 0; r < count; ++r) {
            XmlElement& row = list.addChild(QStringLiteral("row"));
            for (const auto& [attribute, value] : layout.fixedAttributes)
                row.addAttribute(mappingAttributeName(attribute), value);
            for (int c = 0; c < layout.columns.size(); ++c)
                row.addAttribute(mappingAttributeName(layout.columns[c].attribute), table[r].value(c));
        }
    }
    const auto bytes = toXmlBytes(root, path);
    if (!bytes)
        return bytes.error();
    return saveFileSafely(path, *bytes, Links::Refused);
}

} // namespace tessaro

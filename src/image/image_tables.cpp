/*
 * Writes the four mapping tables into the table area and records each table's address and row
 * counts in the header. Each Build_ function passes buildTable its document and a start address.
 * Every table after the first takes its address from the header fields the previous call set, so
 * the four must run in ImageTable order. buildTable turns each row into a fixed-size record
 * through composeRecord, following the shared record layout.
 */
#include "image/image_tables.h"

#include "image/little_endian.h"

#include <algorithm>
#include <array>

namespace tessaro {

namespace {

// The record of one row, its fields composed in the order of their offsets so
// that the first failing attribute is the first one the record holds.
// `position` is the row's objects-map position when the map is on.
QByteArray composeRecord(const ImageTableLayout& table, const StoredRow& row, std::optional<qint64> position,
                         Failure& failure)
{
    std::array<int, kMaxRecordFields> fieldsByOffset{};
    int ordered = 0;
    // Orders the field indices by offset. For the SDO client, IdDev at offset 2 comes first in the
    // layout but is composed after Index at offset 0.
    for (int offset = 0; offset < table.recordSize; ++offset) {
        for (int f = 0; f < table.fieldCount; ++f) {
            if (table.fields[f].offset == offset)
                fieldsByOffset[ordered++] = f;
        }
    }

    QByteArray record(table.recordSize, '\0');
    FirstFailure need;
    for (int f = 0; f < table.fieldCount; ++f) {
        const RecordField& field = table.fields[fieldsByOffset[f]];
        quint32 value = 0;
        switch (field.value) {
        case RecordValue::Required:
        case RecordValue::LowByteAgain:
            // A failing attribute does not stop the loop; need.failure() is read once, after all
            // fields are written.
            value = need(row.required(field.attribute));
            break;
        case RecordValue::ZeroWhenMissing:
            value = row.value(field.attribute).number().value_or(0);
            break;
        case RecordValue::Position:
            // When a position is given, the attribute is not read at all, so a missing Position
            // attribute cannot fail.
            value = position ? quint32(*position) : need(row.required(field.attribute));
            break;
        }
        writeLittleEndian(record, field.offset, value, field.width);
    }
    failure = need.failure();
    return record;
}

// A table starts where the table before it ends: its address plus one record per row.
quint32 addressAfter(const ImageHeader& header, ImageTable before)
{
    const ImageTableLayout& table = imageTableLayout(before);
    quint32 rows = 0;
    for (int list = 0; list < table.listCount; ++list)
        rows += header[table.rowCountFields[list]];
    // For example, a PDO table at 0x68828 with 4 and 1 rows puts the node guarding table at
    // 0x68828 + 8 × 5 = 0x68850.
    return header[table.addressField] + quint32(table.recordSize) * rows;
}

// `map` is nullptr for a table whose rows take no PROFIBUS bytes.
Failure buildTable(ImageTable which, const MappingDocument& document, quint32 address, const ObjectsMap* map,
                   ImageHeader& header, QByteArray& tableArea)
{
    const ImageTableLayout& table = imageTableLayout(which);
    header.set(table.addressField, address);
    // Both counts start at zero, so a list that fails to load leaves zero for itself and for every
    // list after it.
    for (int list = 0; list < table.listCount; ++list)
        header.set(table.rowCountFields[list], 0);

    const int rowLimit = document.layout().maxRows;
    for (int list = 0; list < table.listCount; ++list) {
        const auto rows = document.rows(list);
        if (!rows)
            return rows.error();
        // Rows beyond the document's maxRows are dropped without error. The header count therefore
        // matches the records actually written, which addressAfter and the inspector rely on.
        const qsizetype count = std::min<qsizetype>(rows->size(), rowLimit);
        header.set(table.rowCountFields[list], quint32(count));
        const std::optional<MappingList> placed = placedListOf(which, list);
        for (qsizetype k = 0; k < count; ++k) {
            std::optional<qint64> position;
            // Positions apply only to mapping lists with the map enabled. value(k) gives a
            // default-constructed row when the map holds fewer rows than the document.
            if (map && map->enabled && placed)
                position = map->rowsOf(*placed).value(k).position;
            Failure failure;
            tableArea += composeRecord(table, rows->at(k), position, failure);
            // The first failing row ends this step; its record is already in tableArea, which
            // Build_Image then discards.
            if (failure)
                return failure;
        }
    }
    return std::nullopt;
}

} // namespace

Failure Build_SDO_Server_Table(const ProjectDocuments& documents, const ObjectsMap& map, ImageHeader& header,
                               QByteArray& tableArea)
{
    // The first table always starts right after the header.
    return buildTable(ImageTable::SdoServer, documents.sdo, kFirstTableAddress, &map, header, tableArea);
}

Failure Build_SDO_Client_Table(const ProjectDocuments& documents, const ObjectsMap& map, ImageHeader& header,
                               QByteArray& tableArea)
{
    return buildTable(ImageTable::SdoClient, documents.sdoClient, addressAfter(header, ImageTable::SdoServer), &map,
                      header, tableArea);
}

Failure Build_PDO_Table(const ProjectDocuments& documents, const ObjectsMap& map, ImageHeader& header,
                        QByteArray& tableArea)
{
    return buildTable(ImageTable::Pdo, documents.pdo, addressAfter(header, ImageTable::SdoClient), &map, header,
                      tableArea);
}

Failure Build_NodeGuard_Table(const ProjectDocuments& documents, ImageHeader& header, QByteArray& tableArea)
{
    return buildTable(ImageTable::NodeGuard, documents.nodeGuard, addressAfter(header, ImageTable::Pdo), nullptr,
                      header, tableArea);
}

} // namespace tessaro

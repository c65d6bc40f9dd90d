#include "image/image_tables.h"

#include "project/document_fields.h"
#include "image/little_endian.h"

#include <functional>
#include <optional>

namespace tessaro {

namespace {

// Appends one record from a row's attributes; `position` is the row's objects-map
// position when the map is on, nothing when the row's own address counts.
using RecordWriter = std::function<void(DocumentFields& row, std::optional<qint64> position, QByteArray& record)>;

struct TableList {
    QString name;  // empty: the rows are the root's own children
    HeaderField countField;
    std::optional<MappingList> placedAs;
};

struct TableDefinition {
    const LoadedDocument& document;
    HeaderField addressField;
    QList<TableList> lists;
    int rowLimit;
    RecordWriter writeRecord;
};

// A table starts where the table before it ends: its address plus one record per row.
quint32 addressAfter(const ImageHeader& header, HeaderField address, HeaderField rowsA, HeaderField rowsB)
{
    return header[address] + kMappingRecordSize * (header[rowsA] + header[rowsB]);
}

quint32 positionFrom(DocumentFields& row, std::optional<qint64> position, const char* attribute)
{
    return position ? quint32(*position) : row.required(attribute);
}

// `map` is nullptr for a table whose rows take no PROFIBUS bytes.
Failure buildTable(const TableDefinition& table, quint32 address, const ObjectsMap* map, ImageHeader& header,
                   QByteArray& tableArea)
{
    header.set(table.addressField, address);
    for (const TableList& list : table.lists)
        header.set(list.countField, 0);
    if (!table.document.exists())
        return std::nullopt;

    const XmlElement& root = *table.document.root;
    for (const TableList& list : table.lists) {
        const XmlElement* listElement = list.name.isEmpty() ? &root : root.child(list.name);
        if (!listElement)
            return Error{table.document.path, QStringLiteral("list ") + list.name, QStringLiteral("the list is missing")};
        const auto& rows = listElement->children();
        const qsizetype count = std::min<qsizetype>(qsizetype(rows.size()), table.rowLimit);
        header.set(list.countField, quint32(count));
        for (qsizetype k = 0; k < count; ++k) {
            DocumentFields fields = DocumentFields::attributesOf(rows[size_t(k)], table.document.path,
                                                                 rowLocation(list.name, k));
            std::optional<qint64> position;
            if (map && map->enabled && list.placedAs)
                position = map->rowsOf(*list.placedAs).value(k).position;
            QByteArray record;
            table.writeRecord(fields, position, record);
            if (fields.failure())
                return fields.failure();
            tableArea += record;
        }
    }
    return std::nullopt;
}

} // namespace

Failure Build_SDO_Server_Table(const ProjectDocuments& documents, const ObjectsMap& map, ImageHeader& header,
                               QByteArray& tableArea)
{
    const TableDefinition table{
        documents.sdo,
        HeaderField::SdoServerTableAddress,
        {{QStringLiteral("ProfiBUS_IN"), HeaderField::SdoServerInRows, MappingList::SdoServerIn},
         {QStringLiteral("ProfiBUS_OUT"), HeaderField::SdoServerOutRows, MappingList::SdoServerOut}},
        kSdoRowLimit,
        [](DocumentFields& row, std::optional<qint64> position, QByteArray& record) {
            appendLittleEndian(record, row.required("Index"), 2);
            appendLittleEndian(record, row.required("SubIndex"), 1);
            appendLittleEndian(record, row.required("NByte"), 1);
            appendLittleEndian(record, positionFrom(row, position, "Add_Profi"), 1);
            appendLittleEndian(record, row.optional("Swap").value_or(0), 1);
            appendLittleEndian(record, 0, 2);
        },
    };
    return buildTable(table, kFirstTableAddress, &map, header, tableArea);
}

Failure Build_SDO_Client_Table(const ProjectDocuments& documents, const ObjectsMap& map, ImageHeader& header,
                               QByteArray& tableArea)
{
    const TableDefinition table{
        documents.sdoClient,
        HeaderField::SdoClientTableAddress,
        {{QStringLiteral("ProfiBUS_IN"), HeaderField::SdoClientInRows, MappingList::SdoClientIn},
         {QStringLiteral("ProfiBUS_OUT"), HeaderField::SdoClientOutRows, MappingList::SdoClientOut}},
        kSdoRowLimit,
        [](DocumentFields& row, std::optional<qint64> position, QByteArray& record) {
            const quint32 index = row.required("Index");
            appendLittleEndian(record, index, 2);
            appendLittleEndian(record, row.required("IdDev"), 1);
            appendLittleEndian(record, row.required("SubIndex"), 1);
            appendLittleEndian(record, row.required("NByte"), 1);
            appendLittleEndian(record, positionFrom(row, position, "Add_Profi"), 1);
            appendLittleEndian(record, row.optional("Swap").value_or(0), 1);
            // The device expects the index's low byte repeated here.
            appendLittleEndian(record, index, 1);
        },
    };
    const quint32 address = addressAfter(header, HeaderField::SdoServerTableAddress, HeaderField::SdoServerInRows,
                                         HeaderField::SdoServerOutRows);
    return buildTable(table, address, &map, header, tableArea);
}

Failure Build_PDO_Table(const ProjectDocuments& documents, const ObjectsMap& map, ImageHeader& header,
                        QByteArray& tableArea)
{
    const TableDefinition table{
        documents.pdo,
        HeaderField::PdoTableAddress,
        {{QStringLiteral("Profi_IN_to_TPDO"), HeaderField::PdoInRows, MappingList::PdoIn},
         {QStringLiteral("Profi_OUT_to_TPDO"), HeaderField::PdoOutRows, MappingList::PdoOut}},
        kPdoRowLimit,
        [](DocumentFields& row, std::optional<qint64> position, QByteArray& record) {
            appendLittleEndian(record, row.required("Cob_Id"), 2);
            appendLittleEndian(record, row.required("Dimension"), 1);
            appendLittleEndian(record, positionFrom(row, position, "Pos_PRofi"), 1);
            appendLittleEndian(record, row.required("Swap"), 1);
            appendLittleEndian(record, 0, 3);
        },
    };
    const quint32 address = addressAfter(header, HeaderField::SdoClientTableAddress, HeaderField::SdoClientInRows,
                                         HeaderField::SdoClientOutRows);
    return buildTable(table, address, &map, header, tableArea);
}

Failure Build_NodeGuard_Table(const ProjectDocuments& documents, ImageHeader& header, QByteArray& tableArea)
{
    const TableDefinition table{
        documents.nodeGuard,
        HeaderField::NodeGuardTableAddress,
        {{QString(), HeaderField::NodeGuardRows, std::nullopt}},
        kNodeGuardRowLimit,
        [](DocumentFields& row, std::optional<qint64>, QByteArray& record) {
            appendLittleEndian(record, row.required("GuardTime"), 2);
            appendLittleEndian(record, row.required("NodeID"), 1);
            appendLittleEndian(record, row.required("LifeTimeFactor"), 1);
        },
    };
    const quint32 address = addressAfter(header, HeaderField::PdoTableAddress, HeaderField::PdoOutRows,
                                         HeaderField::PdoInRows);
    return buildTable(table, address, nullptr, header, tableArea);
}

} // namespace tessaro

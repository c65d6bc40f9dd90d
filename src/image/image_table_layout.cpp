#include "image/image_table_layout.h"

namespace tessaro {

const MappingDocumentLayout& documentLayoutOf(ImageTable table)
{
    switch (table) {
    case ImageTable::SdoServer:
        return sdoServerLayout();
    case ImageTable::SdoClient:
        return sdoClientLayout();
    case ImageTable::Pdo:
        return pdoLayout();
    case ImageTable::NodeGuard:
        break;
    }
    return nodeGuardLayout();
}

std::optional<MappingList> placedListOf(ImageTable table, int listIndex)
{
    if (table == ImageTable::NodeGuard)
        return std::nullopt;
    // The objects map places the lists table after table, each table's lists in document order.
    return MappingList(int(table) * 2 + listIndex);
}

QString recordFieldName(const RecordField& field)
{
    return field.value == RecordValue::Position ? QStringLiteral("Position") : mappingAttributeName(field.attribute);
}

} // namespace tessaro

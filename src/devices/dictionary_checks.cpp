/*
 * Compares the rows of the SDO client and PDO mapping tables with the device dictionaries and
 * collects warnings that name a page, a row and a column to mark. checkSdoClientRows resolves the
 * columns once and runs checkSdoRow on every stored row of each page. checkPdoRows first uses
 * devicesPdos to gather the default PDOs with an 11-bit identifier from every device, then runs
 * checkPdoRow on each stored row against that list. The page helpers decide which way a page moves
 * data, and dictionaryWarningLines turns the warnings into command-line text.
 */
#include "devices/dictionary_checks.h"

#include "project/integer_text.h"

#include <algorithm>

namespace tessaro {

namespace {

// "1 byte" but "2 bytes".
QString bytes(int count)
{
    return count == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(count);
}

// The number in the cell when it lies within low..high; the editors' own
// checks report any other text.
std::optional<int> cellNumber(const MappingRow& row, int column, int low, int high)
{
    // Text outside the range, like 0x10000 for an index, yields nothing, just as text that is not
    // a number does.
    const std::optional<qint32> value = parseIntegerText(row.value(column));
    if (!value || *value < low || *value > high)
        return std::nullopt;
    return *value;
}

// 'object 0x6041 sub 0x00 "Statusword"'
QString objectText(const DictionaryEntry& entry)
{
    return QStringLiteral("object %1 sub %2 \"%3\"").arg(hexNumberText(entry.index, 4), hexNumberText(entry.subIndex, 2), entry.name);
}

// Data column positions of the four SDO cells, looked up once per check.
struct SdoColumns {
    int device;
    int index;
    int subIndex;
    int size;
};

void checkSdoRow(const MappingRow& row, int page, int rowNumber, const DeviceDictionaries& devices,
                 const SdoColumns& columns, QList<DictionaryWarning>& warnings)
{
    // A node outside 1..kMaxNodeId, or one the project defines no dictionary for, leaves the row
    // unchecked.
    const std::optional<int> node = cellNumber(row, columns.device, 1, kMaxNodeId);
    if (!node || !devices.contains(*node))
        return;
    const std::optional<int> index = cellNumber(row, columns.index, 0, 0xFFFF);
    const std::optional<int> subIndex = cellNumber(row, columns.subIndex, 0, 0xFF);
    if (!index || !subIndex)
        return;
    const DeviceDictionary& dictionary = devices[*node];
    const QString nodeText = QStringLiteral("node %1").arg(*node);
    // A missing object is marked on the index column and a missing sub-index on the sub-index
    // column, so the marked cell is the one to change.
    if (!dictionary.object(*index)) {
        warnings.append({page, rowNumber, columns.index, nodeText + QStringLiteral(" has no object ") + hexNumberText(*index, 4)});
        return;
    }
    const DictionaryEntry* entry = dictionary.entry(*index, *subIndex);
    if (!entry) {
        warnings.append({page, rowNumber, columns.subIndex,
                         nodeText + QStringLiteral(" has no object %1 sub %2").arg(hexNumberText(*index, 4), hexNumberText(*subIndex, 2))});
        return;
    }
    const SdoTransfer transfer = sdoClientPageTransfer(page);
    // An access warning does not end the check: the size is still compared below.
    if (!accessAllows(entry->accessType, transfer))
        warnings.append({page, rowNumber, columns.index,
                         QStringLiteral("%1 %2 cannot be %3 (access %4)")
                             .arg(nodeText, objectText(*entry),
                                  transfer == SdoTransfer::Read ? QStringLiteral("read") : QStringLiteral("written"),
                                  accessTypeText(entry->accessType))});
    // An NByte that does not parse leaves the size unchecked; its range is not limited here.
    const std::optional<qint32> size = parseIntegerText(row.value(columns.size));
    if (!size)
        return;
    // An entry without a fixed size warns whatever NByte holds.
    if (!entry->size)
        warnings.append({page, rowNumber, columns.size,
                         QStringLiteral("%1 %2 has no fixed size (data type %3)")
                             .arg(nodeText, objectText(*entry), hexNumberText(entry->dataType, 4))});
    else if (*entry->size != *size)
        warnings.append({page, rowNumber, columns.size,
                         QStringLiteral("%1 %2 has %3, NByte is %4")
                             .arg(nodeText, objectText(*entry), bytes(*entry->size), QString::number(*size))});
}

// identifier is the 11-bit CAN identifier taken from the PDO's COB-ID.
struct NodePdo {
    int node;
    DevicePdo pdo;
    int identifier;
};

// Every PDO the devices use from the start, by node.
QList<NodePdo> devicesPdos(const DeviceDictionaries& devices)
{
    QList<NodePdo> pdos;
    for (auto device = devices.cbegin(); device != devices.cend(); ++device) {
        // Each device's PDOs are read at its own node ID, so a $NODEID COB-ID gets that node
        // added; PDOs not valid at start or with a 29-bit identifier are dropped.
        for (const DevicePdo& pdo : defaultPdos(device.value(), device.key())) {
            if (const std::optional<int> identifier = pdoStandardIdentifier(pdo))
                pdos.append({device.key(), pdo, *identifier});
        }
    }
    return pdos;
}

void checkPdoRow(const MappingRow& row, int page, int rowNumber, const QList<NodePdo>& pdos,
                 QList<DictionaryWarning>& warnings)
{
    const int cobIdColumn = mappingColumn(pdoLayout(), MappingAttribute::Cob_Id);
    const int dimensionColumn = mappingColumn(pdoLayout(), MappingAttribute::Dimension);
    // Identifier 0 is never checked, only 0x001..0x7FF.
    const std::optional<int> cobId = cellNumber(row, cobIdColumn, 0x001, int(kPdoStandardIdentifierMask));
    if (!cobId)
        return;
    const PdoDirection gateway = pdoPageDirection(page);
    const std::optional<qint32> dimension = parseIntegerText(row.value(dimensionColumn));
    // Every device PDO on the row's identifier is tested, so one row can draw several warnings.
    for (const NodePdo& device : pdos) {
        if (device.identifier != *cobId)
            continue;
        if (device.pdo.direction == gateway) {
            // Two transmitters on one identifier collide on the bus; a PDO that
            // the device receives is not one it sends to the gateway.
            const bool transmits = gateway == PdoDirection::Transmit;
            warnings.append({page, rowNumber, cobIdColumn,
                             QStringLiteral("the gateway %1 COB-ID %2, which node %3 also %1 (%4)")
                                 .arg(transmits ? QStringLiteral("transmits") : QStringLiteral("receives"),
                                      hexNumberText(*cobId, 3), QString::number(device.node), pdoName(device.pdo))});
        } else if (dimension && device.pdo.length > 0  // no default mapping: nothing to compare with
                   && device.pdo.length != *dimension) {
            // In the opposite direction the device is the other end of the gateway's PDO, so its
            // default length should equal the row's Dimension; a Dimension that does not parse
            // skips this test.
            warnings.append({page, rowNumber, dimensionColumn,
                             QStringLiteral("node %1 %2 (COB-ID %3) carries %4, Dimension is %5")
                                 .arg(QString::number(device.node), pdoName(device.pdo), hexNumberText(*cobId, 3),
                                      bytes(device.pdo.length), QString::number(*dimension))});
        }
    }
}

} // namespace

SdoTransfer sdoClientPageTransfer(int page)
{
    // Any page other than 0 counts as a write page.
    return page == 0 ? SdoTransfer::Read : SdoTransfer::Write;
}

PdoDirection pdoPageDirection(int page)
{
    // Page 0 is transmit, and every other page is receive.
    return page == 0 ? PdoDirection::Transmit : PdoDirection::Receive;
}

bool accessAllows(AccessType access, SdoTransfer transfer)
{
    switch (access) {
    case AccessType::Rw:
    case AccessType::Rwr:
    case AccessType::Rww:
        return true;
    case AccessType::Ro:
    case AccessType::Const:
        return transfer == SdoTransfer::Read;
    case AccessType::Wo:
        return transfer == SdoTransfer::Write;
    }
    // Reached only for an access value that none of the cases name.
    return false;
}


QString pdoName(const DevicePdo& pdo)
{
    return (pdo.direction == PdoDirection::Receive ? QStringLiteral("RPDO") : QStringLiteral("TPDO"))
        + QString::number(pdo.number);
}

// Returns -1 when the layout has no column of that attribute.
int mappingColumn(const MappingDocumentLayout& layout, MappingAttribute attribute)
{
    for (int column = 0; column < layout.columns.size(); ++column) {
        if (layout.columns[column].attribute == attribute)
            return column;
    }
    return -1;
}

QList<DictionaryWarning> checkSdoClientRows(const QList<MappingTable>& tables, const DeviceDictionaries& devices)
{
    const MappingDocumentLayout& layout = sdoClientLayout();
    const SdoColumns columns{mappingColumn(layout, MappingAttribute::IdDev),
                             mappingColumn(layout, MappingAttribute::Index),
                             mappingColumn(layout, MappingAttribute::SubIndex),
                             mappingColumn(layout, MappingAttribute::NByte)};
    QList<DictionaryWarning> warnings;
    // Pages stop at whichever count is lower, the tables given or the layout's tables; row numbers
    // are reported from 1.
    for (int page = 0; page < std::min(int(tables.size()), layout.tableCount()); ++page) {
        // Rows from storedRowCount on are not checked.
        const qsizetype stored = storedRowCount(layout, tables[page]);
        for (qsizetype r = 0; r < stored; ++r)
            checkSdoRow(tables[page][r], page, int(r) + 1, devices, columns, warnings);
    }
    return warnings;
}

QList<DictionaryWarning> checkPdoRows(const QList<MappingTable>& tables, const DeviceDictionaries& devices)
{
    // The PDO list is built once and serves every row of both pages.
    const QList<NodePdo> pdos = devicesPdos(devices);
    QList<DictionaryWarning> warnings;
    for (int page = 0; page < std::min(int(tables.size()), pdoLayout().tableCount()); ++page) {
        const qsizetype stored = storedRowCount(pdoLayout(), tables[page]);
        for (qsizetype r = 0; r < stored; ++r)
            checkPdoRow(tables[page][r], page, int(r) + 1, pdos, warnings);
    }
    return warnings;
}

QStringList dictionaryWarningLines(const MappingEditorDescription& editor, const QList<DictionaryWarning>& warnings)
{
    QStringList lines;
    for (const DictionaryWarning& warning : warnings)
        lines << QStringLiteral("%1: warning: row %2: [%3] %4")
                     .arg(editor.document->fileName, QString::number(warning.row),
                          editor.pages.at(warning.page).caption, warning.text);
    return lines;
}

} // namespace tessaro

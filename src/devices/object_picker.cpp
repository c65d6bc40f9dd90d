/*
 * Builds the lists that objects and PDOs are chosen from in the mapping editors, and the cell
 * texts a choice writes into a row. sdoObjectCandidates gathers the dictionary entries an SDO
 * client page can move, filterObjectCandidates narrows them by index prefix or name, and
 * sdoChoiceCells turns one of them into the row's cells. pdoCandidates takes each device's default
 * PDOs in the direction opposite to the gateway's page and describes them with the mapped-object
 * texts. pdoChoiceCells fills the COB-ID, the Dimension and a blank mnemonic from the chosen PDO.
 */
#include "devices/object_picker.h"

#include "project/integer_text.h"

namespace tessaro {

namespace {

constexpr int kIndexDigits = 4;
// Indexes below it define data types; a device may list some as dummy
// variables for PDO mapping, but they hold no value to transfer.
constexpr int kFirstValueIndex = 0x1000;

// Upper-case hex padded with zeros: 0x181 at 3 digits is "181"; a longer value is not cut.
QString hexDigits(uint value, int digits)
{
    return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

bool usableSize(const std::optional<int>& size)
{
    // Only 1, 2 or 4 bytes; an entry without a fixed size is never offered.
    return size && (*size == 1 || *size == 2 || *size == 4);
}

// The hexadecimal digits of a search text written as an index ("6041",
// "0x604", "$60"); empty when the text is not one.
QString indexPrefix(const QString& search)
{
    // "0x604" gives "604" and "$60" gives "60"; five digits such as "60411", or "0x" alone, give
    // empty, so only name matching applies.
    QString digits = search;
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits = digits.mid(2);
    else if (digits.startsWith(u'$'))
        digits = digits.mid(1);
    if (digits.isEmpty() || digits.size() > kIndexDigits)
        return {};
    for (const QChar c : digits) {
        if (!c.isDigit() && !(c.toUpper() >= u'A' && c.toUpper() <= u'F'))
            return {};
    }
    return digits.toUpper();
}

// The mnemonic is a label: a blank one holds nothing a choice could lose.
void fillLabel(QList<CellText>& cells, const MappingRow& row, int column, const QString& text)
{
    // Written only when the current mnemonic is blank or spaces, so a typed label survives a new
    // choice.
    if (row.value(column).trimmed().isEmpty())
        cells.append({column, text});
}

} // namespace

QString mappedObjectName(const DeviceDictionary& dictionary, const PdoMappedObject& mapped)
{
    // Falls back to text such as "0x6041 sub 0x00" when the dictionary lacks the entry.
    if (const DictionaryEntry* entry = dictionary.entry(mapped.index, mapped.subIndex))
        return entry->name;
    return QStringLiteral("0x%1 sub 0x%2").arg(hexDigits(mapped.index, kIndexDigits), hexDigits(mapped.subIndex, 2));
}

QString mappedObjectText(const DeviceDictionary& dictionary, const PdoMappedObject& mapped)
{
    // For an unknown entry the fallback name already holds the index and sub-index, so it stands
    // alone.
    if (!dictionary.entry(mapped.index, mapped.subIndex))
        return mappedObjectName(dictionary, mapped);
    QString text = QStringLiteral("0x") + hexDigits(mapped.index, kIndexDigits);
    // Sub-index 0 is left out, giving "0x6041" followed directly by the name.
    if (mapped.subIndex != 0)
        text += QStringLiteral(" sub 0x") + hexDigits(mapped.subIndex, 2);
    return text + u' ' + mappedObjectName(dictionary, mapped);
}

namespace {

PdoCandidate pdoCandidate(int nodeId, const DeviceDictionary& dictionary, const DevicePdo& pdo, int cobId)
{
    QStringList objects;
    QStringList names;
    for (const PdoMappedObject& mapped : pdo.mapped) {
        objects << mappedObjectText(dictionary, mapped);
        names << mappedObjectName(dictionary, mapped);
    }
    const QString size = pdo.length == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(pdo.length);
    // For example "Node 5 TPDO1 COB-ID 0x185, 2 bytes: " followed by each mapped object's text,
    // comma-separated.
    const QString line = QStringLiteral("Node %1 %2 COB-ID 0x%3, %4: %5")
                             .arg(QString::number(nodeId), pdoName(pdo), hexDigits(cobId, 3), size,
                                  objects.join(QStringLiteral(", ")));
    // The joined names become the mnemonic that a choice may write.
    return {nodeId, pdo, cobId, line, names.join(QStringLiteral(", "))};
}

} // namespace

QList<ObjectCandidate> sdoObjectCandidates(const DeviceDictionary& dictionary, int page)
{
    const SdoTransfer transfer = sdoClientPageTransfer(page);
    QList<ObjectCandidate> candidates;
    for (const DeviceObject& object : dictionary.objects) {
        // Domains and type definitions hold no value an SDO client row could carry.
        if (object.index < kFirstValueIndex
            || (object.objectType != ObjectType::Var && object.objectType != ObjectType::Array
                && object.objectType != ObjectType::Record))
            continue;
        for (const DictionaryEntry& entry : object.entries) {
            if (!usableSize(entry.size) || !accessAllows(entry.accessType, transfer))
                continue;
            // usableSize has already checked size, so *entry.size holds 1, 2 or 4.
            candidates.append({entry.index, entry.subIndex, entry.name, object.name, entry.accessType, *entry.size});
        }
    }
    return candidates;
}

QList<ObjectCandidate> filterObjectCandidates(const QList<ObjectCandidate>& candidates, const QString& search)
{
    const QString text = search.trimmed();
    // A blank search keeps every candidate.
    if (text.isEmpty())
        return candidates;
    const QString prefix = indexPrefix(text);
    QList<ObjectCandidate> matching;
    for (const ObjectCandidate& candidate : candidates) {
        // An index match needs a prefix: "604" matches 0x6041 but not 0x1604; a name match is a
        // substring test, in any case, on the entry or the object name.
        const bool byIndex = !prefix.isEmpty() && hexDigits(candidate.index, kIndexDigits).startsWith(prefix);
        if (byIndex || candidate.name.contains(text, Qt::CaseInsensitive)
            || candidate.objectName.contains(text, Qt::CaseInsensitive))
            matching.append(candidate);
    }
    return matching;
}

QList<CellText> sdoChoiceCells(const MappingRow& row, int nodeId, const ObjectCandidate& candidate)
{
    const MappingDocumentLayout& layout = sdoClientLayout();
    const int device = mappingColumn(layout, MappingAttribute::IdDev);
    QList<CellText> cells;
    // The device cell is written only when its number differs, so an equal value in another
    // notation is kept.
    if (parseIntegerText(row.value(device)) != nodeId)
        cells.append({device, QString::number(nodeId)});
    cells.append({mappingColumn(layout, MappingAttribute::Index),
                  QStringLiteral("$") + hexDigits(candidate.index, kIndexDigits)});
    cells.append({mappingColumn(layout, MappingAttribute::SubIndex), QStringLiteral("$") + hexDigits(candidate.subIndex, 2)});
    cells.append({mappingColumn(layout, MappingAttribute::NByte), QString::number(candidate.size)});
    fillLabel(cells, row, mappingColumn(layout, MappingAttribute::Mnemonic), candidate.name);
    return cells;
}

QList<PdoCandidate> pdoCandidates(const DeviceDictionaries& devices, int page)
{
    // The gateway's transmit PDOs pair with the devices' receive PDOs and the other way round.
    const PdoDirection wanted =
        pdoPageDirection(page) == PdoDirection::Transmit ? PdoDirection::Receive : PdoDirection::Transmit;
    QList<PdoCandidate> candidates;
    for (auto device = devices.cbegin(); device != devices.cend(); ++device) {
        for (const DevicePdo& pdo : defaultPdos(device.value(), device.key())) {
            const std::optional<int> cobId = pdoStandardIdentifier(pdo);
            // Identifier 0 is the network management message, never a PDO's.
            if (pdo.direction != wanted || !cobId || *cobId == 0 || pdo.length == 0)
                continue;
            // Only PDOs of the wanted direction, valid from the start, with a nonzero 11-bit
            // identifier and at least one byte of mapping reach here.
            candidates.append(pdoCandidate(device.key(), device.value(), pdo, *cobId));
        }
    }
    return candidates;
}

QList<CellText> pdoChoiceCells(const MappingRow& row, const PdoCandidate& candidate)
{
    const MappingDocumentLayout& layout = pdoLayout();
    // Dimension takes the PDO's default length, so checkPdoRows finds no length mismatch for a row
    // filled this way.
    QList<CellText> cells{
        {mappingColumn(layout, MappingAttribute::Cob_Id), QStringLiteral("$") + hexDigits(candidate.cobId, 3)},
        {mappingColumn(layout, MappingAttribute::Dimension), QString::number(candidate.pdo.length)},
    };
    fillLabel(cells, row, mappingColumn(layout, MappingAttribute::Mnemonic), candidate.mnemonic);
    return cells;
}

} // namespace tessaro

/*
 * Reads the COB-ID and dimension of each PDO row from the project's PDO document into EdsPdoLists.
 * Read_EDS_PDO loads the document and calls readList once per list. readList walks the first
 * kMaxEdsPdos rows of that list. readAttribute checks each value against a Range whose digit count
 * also shapes the error text.
 */
#include "description/eds_pdo_lists.h"

#include "project/mapping_document.h"

#include <QDir>

namespace tessaro {

namespace {

struct Range {
    qint32 lowest;
    qint32 highest;
    int hexDigits; // 0: the range is told in decimal
};

QString rangeNumber(qint32 value, int hexDigits)
{
    // rangeNumber(0x7FF, 3) gives "0x7FF", rangeNumber(1, 3) gives "0x001" and rangeNumber(8, 0)
    // gives "8".
    if (hexDigits == 0)
        return QString::number(value);
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(hexDigits, QLatin1Char('0'));
}

Result<qint32> readAttribute(const StoredRow& row, MappingAttribute attribute, const Range& range)
{
    const auto checked = row.required(attribute);
    if (!checked)
        return checked.error();
    const StoredValue& value = row.value(attribute);
    // Dereferenced without a test; it is reached only after required has succeeded.
    const qint32 number = *value.signedNumber();
    // A stored COB-ID of 2048 yields the text "2048" lies outside 0x001 to 0x7FF, quoting the
    // value as stored.
    if (number < range.lowest || number > range.highest)
        return Error{row.path(), row.location(attribute),
                     QStringLiteral("\"%1\" lies outside %2 to %3")
                         .arg(value.text(), rangeNumber(range.lowest, range.hexDigits),
                              rangeNumber(range.highest, range.hexDigits))};
    return number;
}

Result<QList<EdsPdo>> readList(const MappingDocument& document, MappingList list)
{
    const auto rows = document.rows(mappingListInfo(list).listIndex);
    if (!rows)
        return rows.error();
    QList<EdsPdo> pdos;
    // Rows past kMaxEdsPdos are never read, so their contents cannot cause an error; the first
    // failing row ends the read.
    const qsizetype count = std::min<qsizetype>(rows->size(), kMaxEdsPdos);
    for (qsizetype r = 0; r < count; ++r) {
        const auto cobId = readAttribute(rows->at(r), MappingAttribute::Cob_Id, {0x001, 0x7FF, 3});
        if (!cobId)
            return cobId.error();
        const auto dimension = readAttribute(rows->at(r), MappingAttribute::Dimension, {1, 8, 0});
        if (!dimension)
            return dimension.error();
        pdos.append({quint16(*cobId), quint8(*dimension)});
    }
    return pdos;
}

} // namespace

Result<EdsPdoLists> Read_EDS_PDO(const QString& projectFolder)
{
    const MappingDocumentLayout& layout = pdoLayout();
    const auto document = readMappingDocumentFile(layout, QDir(projectFolder).filePath(layout.fileName));
    if (!document)
        return document.error();
    // A missing document gives two empty lists, which the EDS describes as zero PDOs.
    if (!document->exists())
        return EdsPdoLists{};

    // The document lists the transmit PDOs first (Profi_IN_to_TPDO), then the
    // receive PDOs (Profi_OUT_to_TPDO, named TPDO although they are received).
    auto receive = readList(*document, MappingList::PdoOut);
    if (!receive)
        return receive.error();
    auto transmit = readList(*document, MappingList::PdoIn);
    if (!transmit)
        return transmit.error();
    return EdsPdoLists{std::move(receive).value(), std::move(transmit).value()};
}

} // namespace tessaro

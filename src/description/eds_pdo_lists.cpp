#include "description/eds_pdo_lists.h"

#include "project/integer_text.h"
#include "project/mapping_documents.h"
#include "project/project_documents.h"
#include "project/xml_element.h"

#include <QDir>

namespace tessaro {

namespace {

const QString kCobId = QStringLiteral("Cob_Id");
const QString kDimension = QStringLiteral("Dimension");

struct Range {
    qint32 lowest;
    qint32 highest;
    int hexDigits; // 0: the range is told in decimal
};

QString rangeNumber(qint32 value, int hexDigits)
{
    if (hexDigits == 0)
        return QString::number(value);
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(hexDigits, QLatin1Char('0'));
}

Result<qint32> readAttribute(const XmlElement& row, const QString& attribute, const Range& range,
                             const QString& path, const QString& rowWhere)
{
    const QString where = rowWhere + QStringLiteral(", attribute ") + attribute;
    const auto text = row.attribute(attribute);
    if (!text)
        return Error{path, where, QStringLiteral("the attribute is missing")};
    const auto value = parseIntegerText(*text);
    if (!value)
        return Error{path, where, QStringLiteral("\"%1\" is not an integer").arg(*text)};
    if (*value < range.lowest || *value > range.highest)
        return Error{path, where,
                     QStringLiteral("\"%1\" lies outside %2 to %3")
                         .arg(*text, rangeNumber(range.lowest, range.hexDigits),
                              rangeNumber(range.highest, range.hexDigits))};
    return *value;
}

Result<QList<EdsPdo>> readList(const XmlElement& root, const QString& listName, const QString& path)
{
    const QString listWhere = QStringLiteral("list ") + listName;
    const XmlElement* list = root.child(listName);
    if (!list)
        return Error{path, listWhere, QStringLiteral("the list is missing")};

    QList<EdsPdo> pdos;
    const auto& rows = list->children();
    const int count = int(std::min<size_t>(rows.size(), size_t(kMaxEdsPdos)));
    for (int r = 0; r < count; ++r) {
        const QString rowWhere = listWhere + QStringLiteral(", row %1").arg(r + 1);
        const auto cobId = readAttribute(rows[r], kCobId, {0x001, 0x7FF, 3}, path, rowWhere);
        if (!cobId)
            return cobId.error();
        const auto dimension = readAttribute(rows[r], kDimension, {1, 8, 0}, path, rowWhere);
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
    const QString path = QDir(projectFolder).filePath(layout.fileName);
    const auto document = loadDocumentIfPresent(path);
    if (!document)
        return document.error();
    if (!document->exists())
        return EdsPdoLists{};
    const XmlElement& root = *document->root;

    // The document lists the transmit PDOs first (Profi_IN_to_TPDO), then the
    // receive PDOs (Profi_OUT_to_TPDO, named TPDO although they are received).
    const QString& transmitList = layout.listNames.at(0);
    const QString& receiveList = layout.listNames.at(1);
    auto receive = readList(root, receiveList, path);
    if (!receive)
        return receive.error();
    auto transmit = readList(root, transmitList, path);
    if (!transmit)
        return transmit.error();
    return EdsPdoLists{std::move(receive).value(), std::move(transmit).value()};
}

} // namespace tessaro

#include "project/mapping_documents.h"

#include "project/integer_text.h"
#include "project/project_documents.h"
#include "project/safe_save.h"
#include "project/xml_element.h"

namespace tessaro {

namespace {

MappingColumn plain(const char* attribute)
{
    return {QString::fromLatin1(attribute), 0, std::nullopt};
}

MappingColumn hex(const char* attribute, int digits)
{
    return {QString::fromLatin1(attribute), digits, std::nullopt};
}

MappingColumn swap(const char* whenMissing)
{
    return {QStringLiteral("Swap"), 0, QString::fromLatin1(whenMissing)};
}

QString normalisedHex(const QString& text, int digits)
{
    const quint32 value = static_cast<quint32>(integerTextOr(text, 0));
    return QLatin1Char('$') + QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

} // namespace

const MappingDocumentLayout& sdoServerLayout()
{
    static const MappingDocumentLayout layout{
        QStringLiteral("sdo.xml"),
        QStringLiteral("CanOpen_to_ProfiBus"),
        {QStringLiteral("ProfiBUS_IN"), QStringLiteral("ProfiBUS_OUT")},
        {{QStringLiteral("IdDev"), QStringLiteral("1")}},
        {hex("Index", 4), hex("SubIndex", 2), plain("NByte"), plain("Add_Profi"), swap("0"), plain("Mnemonic")},
        244,
        false,
    };
    return layout;
}

const MappingDocumentLayout& sdoClientLayout()
{
    static const MappingDocumentLayout layout{
        QStringLiteral("sdo_client.xml"),
        QStringLiteral("CanOpen_to_ProfiBus"),
        {QStringLiteral("ProfiBUS_IN"), QStringLiteral("ProfiBUS_OUT")},
        {},
        {plain("IdDev"), hex("Index", 4), hex("SubIndex", 2), plain("NByte"), plain("Add_Profi"), swap("0"),
         plain("Mnemonic")},
        244,
        false,
    };
    return layout;
}

const MappingDocumentLayout& pdoLayout()
{
    static const MappingDocumentLayout layout{
        QStringLiteral("pdo.xml"),
        QStringLiteral("Profibus_to_PDO"),
        {QStringLiteral("Profi_IN_to_TPDO"), QStringLiteral("Profi_OUT_to_TPDO")},
        {},
        {hex("Cob_Id", 3), plain("Dimension"), plain("Pos_PRofi"), swap("0x00"), plain("Mnemonic")},
        30,
        false,
    };
    return layout;
}

const MappingDocumentLayout& nodeGuardLayout()
{
    static const MappingDocumentLayout layout{
        QStringLiteral("NodeGuard.xml"),
        QStringLiteral("Node_Guarding"),
        {},
        {},
        {plain("NodeID"), plain("GuardTime"), plain("LifeTimeFactor"), plain("Mnemonic")},
        32,
        true,
    };
    return layout;
}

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
    for (int t = 0; t < layout.tableCount(); ++t) {
        result.tables.append(MappingTable{});
        result.rowsLeftOut.append(0);
    }
    const auto loaded = loadDocumentIfPresent(path);
    if (!loaded) {
        result.error = loaded.error();
        return result;
    }
    if (!loaded->exists())
        return result;
    const XmlElement* document = &*loaded->root;

    for (int t = 0; t < layout.tableCount(); ++t) {
        const XmlElement* list = document;
        QString listWhere;
        if (!layout.listNames.isEmpty()) {
            const QString& listName = layout.listNames[t];
            list = document->child(listName);
            listWhere = QStringLiteral("list ") + listName;
            if (!list) {
                result.error = Error{path, listWhere, QStringLiteral("the list is missing")};
                return result;
            }
        }
        const auto& rows = list->children();
        const int count = int(std::min<size_t>(rows.size(), size_t(layout.maxRows)));
        result.rowsLeftOut[t] = int(rows.size()) - count;
        for (int r = 0; r < count; ++r) {
            MappingRow cells;
            for (const MappingColumn& column : layout.columns) {
                const auto value = rows[r].attribute(column.attribute);
                if (!value && !column.whenMissing) {
                    QString where = QStringLiteral("row %1, attribute %2").arg(r + 1).arg(column.attribute);
                    if (!listWhere.isEmpty())
                        where = listWhere + QStringLiteral(", ") + where;
                    result.error = Error{path, where, QStringLiteral("the attribute is missing")};
                    return result;
                }
                const QString text = value.value_or(*column.whenMissing);
                cells << (column.hexDigits > 0 && value ? normalisedHex(text, column.hexDigits) : text);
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
        if (first.isEmpty())
            break;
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
        XmlElement& list = layout.listNames.isEmpty() ? root : root.addChild(layout.listNames[t]);
        const MappingTable& table = tables.value(t);
        const qsizetype count = storedRowCount(layout, table);
        for (qsizetype r = 0; r < count; ++r) {
            XmlElement& row = list.addChild(QStringLiteral("row"));
            for (const auto& [name, value] : layout.fixedAttributes)
                row.addAttribute(name, value);
            for (int c = 0; c < layout.columns.size(); ++c)
                row.addAttribute(layout.columns[c].attribute, table[r].value(c));
        }
    }
    const auto bytes = toXmlBytes(root, path);
    if (!bytes)
        return bytes.error();
    return saveFileSafely(path, *bytes, Links::Refused);
}

} // namespace tessaro

/*
 * Defines the attribute names, the four document layouts and the six lists that occupy PROFIBUS
 * bytes. Each of these is a function-local static, built on first use. A layout pairs a root name
 * and list names with fixed attributes, columns built by plain, hex and swap, a row limit and an
 * end rule. mappingListInfo links each list to its layout, its position in the document, the
 * attributes that give its byte count and first byte, and its area.
 */
#include "project/mapping_layout.h"

#include <array>

namespace tessaro {

namespace {

using A = MappingAttribute;

MappingColumn plain(A attribute)
{
    // A plain column keeps the text as stored, and a missing attribute is a load error.
    return {attribute, 0, std::nullopt};
}

MappingColumn hex(A attribute, int digits)
{
    // A hex column is shown as "$" plus at least `digits` digits after loading.
    return {attribute, digits, std::nullopt};
}

MappingColumn swap(const char* whenMissing)
{
    // Only the Swap column has a default, so a row without Swap still loads, taking the given
    // text.
    return {A::Swap, 0, QString::fromLatin1(whenMissing)};
}

const QString kSdoRoot = QStringLiteral("CanOpen_to_ProfiBus");
const QStringList kSdoLists = {QStringLiteral("ProfiBUS_IN"), QStringLiteral("ProfiBUS_OUT")};

} // namespace

QString mappingAttributeName(MappingAttribute attribute)
{
    // The array is indexed by int(attribute), so its order must follow MappingAttribute exactly.
    static const std::array<QString, kMappingAttributeCount> names = {
        QStringLiteral("IdDev"),     QStringLiteral("Index"),     QStringLiteral("SubIndex"),
        QStringLiteral("NByte"),     QStringLiteral("Add_Profi"), QStringLiteral("Swap"),
        QStringLiteral("Mnemonic"),  QStringLiteral("Cob_Id"),    QStringLiteral("Dimension"),
        QStringLiteral("Pos_PRofi"), QStringLiteral("NodeID"),    QStringLiteral("GuardTime"),
        QStringLiteral("LifeTimeFactor"),
    };
    return names[int(attribute)];
}

const MappingDocumentLayout& sdoServerLayout()
{
    // In sdo.xml, IdDev is written as a fixed "1" rather than shown as a column, so the server
    // table has six columns. The client layout instead makes IdDev its first column.
    static const MappingDocumentLayout layout{
        QStringLiteral("sdo.xml"),
        kSdoRoot,
        kSdoLists,
        {{A::IdDev, QStringLiteral("1")}},
        {hex(A::Index, 4), hex(A::SubIndex, 2), plain(A::NByte), plain(A::Add_Profi), swap("0"), plain(A::Mnemonic)},
        kSdoRowsPerList,
        false,
    };
    return layout;
}

const MappingDocumentLayout& sdoClientLayout()
{
    static const MappingDocumentLayout layout{
        QStringLiteral("sdo_client.xml"),
        kSdoRoot,
        kSdoLists,
        {},
        {plain(A::IdDev), hex(A::Index, 4), hex(A::SubIndex, 2), plain(A::NByte), plain(A::Add_Profi), swap("0"),
         plain(A::Mnemonic)},
        kSdoRowsPerList,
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
        {hex(A::Cob_Id, 3), plain(A::Dimension), plain(A::Pos_PRofi), swap("0x00"), plain(A::Mnemonic)},
        kPdoRowsPerList,
        false,
    };
    return layout;
}

const MappingDocumentLayout& nodeGuardLayout()
{
    // No list names, so there is a single table of the root's children. A negative NodeID ends it.
    static const MappingDocumentLayout layout{
        QStringLiteral("NodeGuard.xml"),
        QStringLiteral("Node_Guarding"),
        {},
        {},
        {plain(A::NodeID), plain(A::GuardTime), plain(A::LifeTimeFactor), plain(A::Mnemonic)},
        kNodeGuardRows,
        true,
    };
    return layout;
}

const MappingListInfo& mappingListInfo(MappingList list)
{
    using L = MappingList;
    // The array is indexed by int(list), so its order must follow MappingList. The client lists
    // take the opposite area: SdoClientIn uses Output and SdoClientOut uses Input.
    static const std::array<MappingListInfo, kMappingListCount> lists = {{
        {L::SdoServerIn, sdoServerLayout(), 0, A::NByte, A::Add_Profi, ProfibusArea::Input, kSdoRowsPerList},
        {L::SdoServerOut, sdoServerLayout(), 1, A::NByte, A::Add_Profi, ProfibusArea::Output, kSdoRowsPerList},
        {L::SdoClientIn, sdoClientLayout(), 0, A::NByte, A::Add_Profi, ProfibusArea::Output, kSdoRowsPerList},
        {L::SdoClientOut, sdoClientLayout(), 1, A::NByte, A::Add_Profi, ProfibusArea::Input, kSdoRowsPerList},
        {L::PdoIn, pdoLayout(), 0, A::Dimension, A::Pos_PRofi, ProfibusArea::Input, kPdoRowsPerList},
        {L::PdoOut, pdoLayout(), 1, A::Dimension, A::Pos_PRofi, ProfibusArea::Output, kPdoRowsPerList},
    }};
    return lists[int(list)];
}

} // namespace tessaro

#pragma once

#include "project/profibus_area.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace tessaro {

// The four mapping documents (sdo.xml, sdo_client.xml, pdo.xml, NodeGuard.xml):
// lists of `row` elements whose values are attributes.

// Every attribute a row of a mapping document holds.
enum class MappingAttribute : int {
    IdDev, Index, SubIndex, NByte, Add_Profi, Swap, Mnemonic,
    Cob_Id, Dimension, Pos_PRofi,
    NodeID, GuardTime, LifeTimeFactor,
};
inline constexpr int kMappingAttributeCount = 13;

// The attribute's name in the documents ("NByte").
QString mappingAttributeName(MappingAttribute attribute);

// Rows a list can hold: the editors' tables have this many rows, a document
// never stores more and the image takes no more.
inline constexpr int kSdoRowsPerList = kProfibusAreaBytes;
inline constexpr int kPdoRowsPerList = 30;
inline constexpr int kNodeGuardRows = 32;

// An editor table holds one text cell per column; the columns are the row's attributes in order.
struct MappingColumn {
    MappingAttribute attribute;
    // Shown as "$" and at least this many upper-case hexadecimal digits after
    // loading (an invalid number shows as 0); 0 keeps the text as stored.
    int hexDigits = 0;
    // The cell's text when the attribute is missing; nothing: a load error.
    std::optional<QString> whenMissing;
};

struct MappingDocumentLayout {
    QString fileName;
    QString rootName;
    // The lists in document order; empty when the rows are the root's own children.
    QStringList listNames;
    // Attributes written before the cells with a fixed value (IdDev "1" in sdo.xml).
    QList<QPair<MappingAttribute, QString>> fixedAttributes;
    QList<MappingColumn> columns;
    // Rows the editor's table holds; a document never stores more.
    int maxRows = 0;
    // The list also ends at a row whose first cell holds a negative number.
    bool negativeFirstCellEndsList = false;

    int tableCount() const { return listNames.isEmpty() ? 1 : int(listNames.size()); }
};

const MappingDocumentLayout& sdoServerLayout();
const MappingDocumentLayout& sdoClientLayout();
const MappingDocumentLayout& pdoLayout();
const MappingDocumentLayout& nodeGuardLayout();

// The six mapping lists that occupy PROFIBUS bytes, in the order the objects
// map places them.
enum class MappingList : int {
    SdoServerIn,   // sdo.xml ProfiBUS_IN
    SdoServerOut,  // sdo.xml ProfiBUS_OUT
    SdoClientIn,   // sdo_client.xml ProfiBUS_IN, placed in the output area
    SdoClientOut,  // sdo_client.xml ProfiBUS_OUT, placed in the input area
    PdoIn,         // pdo.xml Profi_IN_to_TPDO
    PdoOut,        // pdo.xml Profi_OUT_to_TPDO
};
inline constexpr int kMappingListCount = 6;

struct MappingListInfo {
    MappingList list;
    const MappingDocumentLayout& document;
    int listIndex;                // the list's position in its document
    MappingAttribute size;        // a row's byte count
    MappingAttribute position;    // a row's first byte in its area
    ProfibusArea area;
    int rowsPerList;
};
const MappingListInfo& mappingListInfo(MappingList list);

} // namespace tessaro

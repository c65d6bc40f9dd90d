#pragma once

#include "image/image_header.h"
#include "project/mapping_layout.h"

#include <array>
#include <optional>

namespace tessaro {

// The table area of the image: the rows of the four mapping documents as
// fixed-size records behind the header, one table after the other in the
// order of ImageTable. The layouts below are the one place that says where
// each field of a record lies; the image builder writes by them and the
// inspector reads by them.

enum class ImageTable : int { SdoServer, SdoClient, Pdo, NodeGuard };
inline constexpr int kImageTableCount = 4;

inline constexpr int kMappingRecordSize = 8;  // SDO server, SDO client and PDO rows
inline constexpr int kNodeGuardRecordSize = 4;

enum class RecordValue {
    Required,         // the attribute's number; missing or not an integer is an error
    ZeroWhenMissing,  // the attribute's number; 0 when missing or not an integer
    Position,         // the row's objects-map position when the map is on, else the attribute's number
    LowByteAgain,     // the low byte of the attribute, repeated for the device; not shown by the inspector
};

struct RecordField {
    MappingAttribute attribute;
    RecordValue value;
    int offset;
    int width;
    int hexDigits;  // how the inspector shows it: 0 in decimal
};

inline constexpr int kMaxRecordFields = 7;

struct ImageTableLayout {
    const char* name;  // as the inspector titles the table
    HeaderField addressField;
    int listCount;
    // The row count of each list, in the order of the lists in the table area.
    std::array<HeaderField, 2> rowCountFields;
    int recordSize;
    int fieldCount;
    // In the order the inspector shows them; the bytes no field covers are 0.
    std::array<RecordField, kMaxRecordFields> fields;
};

namespace record_layouts {

using A = MappingAttribute;
using V = RecordValue;
using H = HeaderField;

inline constexpr std::array<ImageTableLayout, kImageTableCount> kTables = {{
    {"SDO server", H::SdoServerTableAddress, 2, {H::SdoServerInRows, H::SdoServerOutRows}, kMappingRecordSize, 5,
     {{{A::Index, V::Required, 0, 2, 4},
       {A::SubIndex, V::Required, 2, 1, 2},
       {A::NByte, V::Required, 3, 1, 0},
       {A::Add_Profi, V::Position, 4, 1, 0},
       {A::Swap, V::ZeroWhenMissing, 5, 1, 2}}}},
    {"SDO client", H::SdoClientTableAddress, 2, {H::SdoClientInRows, H::SdoClientOutRows}, kMappingRecordSize, 7,
     {{{A::IdDev, V::Required, 2, 1, 0},
       {A::Index, V::Required, 0, 2, 4},
       {A::SubIndex, V::Required, 3, 1, 2},
       {A::NByte, V::Required, 4, 1, 0},
       {A::Add_Profi, V::Position, 5, 1, 0},
       {A::Swap, V::ZeroWhenMissing, 6, 1, 2},
       {A::Index, V::LowByteAgain, 7, 1, 0}}}},
    {"PDO", H::PdoTableAddress, 2, {H::PdoInRows, H::PdoOutRows}, kMappingRecordSize, 4,
     {{{A::Cob_Id, V::Required, 0, 2, 3},
       {A::Dimension, V::Required, 2, 1, 0},
       {A::Pos_PRofi, V::Position, 3, 1, 0},
       {A::Swap, V::Required, 4, 1, 2}}}},
    {"node guarding", H::NodeGuardTableAddress, 1, {H::NodeGuardRows, H::NodeGuardRows}, kNodeGuardRecordSize, 3,
     {{{A::NodeID, V::Required, 2, 1, 0},
       {A::GuardTime, V::Required, 0, 2, 0},
       {A::LifeTimeFactor, V::Required, 3, 1, 0}}}},
}};

// Every field lies inside its record and no two fields share a byte.
constexpr bool fieldsFitTheirRecords()
{
    for (const ImageTableLayout& table : kTables) {
        unsigned used = 0;
        for (int f = 0; f < table.fieldCount; ++f) {
            const RecordField& field = table.fields[f];
            if (field.offset < 0 || field.width < 1 || field.offset + field.width > table.recordSize)
                return false;
            for (int b = field.offset; b < field.offset + field.width; ++b) {
                if (used & (1u << b))
                    return false;
                used |= 1u << b;
            }
        }
    }
    return true;
}
static_assert(fieldsFitTheirRecords(), "the fields of a record must lie inside it without overlapping");

} // namespace record_layouts

inline const ImageTableLayout& imageTableLayout(ImageTable table)
{
    return record_layouts::kTables[int(table)];
}

// The document whose rows the table holds.
const MappingDocumentLayout& documentLayoutOf(ImageTable table);
// The mapping list whose rows take PROFIBUS bytes, for the list of the table; nothing for node guarding.
std::optional<MappingList> placedListOf(ImageTable table, int listIndex);
// The name of a field as the inspector shows it.
QString recordFieldName(const RecordField& field);

} // namespace tessaro

/*
 * Maps access types and standard data-type codes to their EDS texts and byte sizes by linear scans
 * of two constant tables, names object codes with a switch, and finds objects and entries by
 * binary search. The searches depend on DeviceDictionary::objects being ascending by index and
 * each object's entries ascending by sub-index. On an unsorted list, lower_bound can miss a value
 * that is present.
 */
#include "devices/device_dictionary.h"

#include <algorithm>
#include <array>

namespace tessaro {

namespace {

struct AccessTypeName {
    AccessType access;
    const char* text;
};

// accessTypeText returns the first row whose access matches. accessTypeFromText compares
// case-insensitively, so "RWW" and "rww" both give Rww.
constexpr std::array<AccessTypeName, 6> kAccessTypeNames = {{
    {AccessType::Ro, "ro"},
    {AccessType::Wo, "wo"},
    {AccessType::Rw, "rw"},
    {AccessType::Rwr, "rwr"},
    {AccessType::Rww, "rww"},
    {AccessType::Const, "const"},
}};

struct DataTypeName {
    quint16 code;
    const char* text;
    // Bytes of a value; 0 for the types the tool does not interpret (strings,
    // domains, times, the structures of the communication objects).
    int size;
};

// Codes absent here, such as 0x000E, 0x0017 or 0x001C to 0x001F, give an empty name from
// dataTypeName and nothing from dataTypeSize.
constexpr std::array<DataTypeName, 29> kDataTypeNames = {{
    {0x0001, "BOOLEAN", 1},
    {0x0002, "INTEGER8", 1},
    {0x0003, "INTEGER16", 2},
    {0x0004, "INTEGER32", 4},
    {0x0005, "UNSIGNED8", 1},
    {0x0006, "UNSIGNED16", 2},
    {0x0007, "UNSIGNED32", 4},
    {0x0008, "REAL32", 4},
    {0x0009, "VISIBLE_STRING", 0},
    {0x000A, "OCTET_STRING", 0},
    {0x000B, "UNICODE_STRING", 0},
    {0x000C, "TIME_OF_DAY", 0},
    {0x000D, "TIME_DIFFERENCE", 0},
    {0x000F, "DOMAIN", 0},
    {0x0010, "INTEGER24", 3},
    {0x0011, "REAL64", 8},
    {0x0012, "INTEGER40", 5},
    {0x0013, "INTEGER48", 6},
    {0x0014, "INTEGER56", 7},
    {0x0015, "INTEGER64", 8},
    {0x0016, "UNSIGNED24", 3},
    {0x0018, "UNSIGNED40", 5},
    {0x0019, "UNSIGNED48", 6},
    {0x001A, "UNSIGNED56", 7},
    {0x001B, "UNSIGNED64", 8},
    {0x0020, "PDO_COMMUNICATION_PARAMETER", 0},
    {0x0021, "PDO_MAPPING", 0},
    {0x0022, "SDO_PARAMETER", 0},
    {0x0023, "IDENTITY", 0},
}};

} // namespace

QString accessTypeText(AccessType access)
{
    for (const AccessTypeName& name : kAccessTypeNames) {
        if (name.access == access)
            return QLatin1String(name.text);
    }
    // Reached only for a value cast from an integer that matches no enumerator.
    return {};
}

std::optional<AccessType> accessTypeFromText(QStringView text)
{
    for (const AccessTypeName& name : kAccessTypeNames) {
        if (text.compare(QLatin1String(name.text), Qt::CaseInsensitive) == 0)
            return name.access;
    }
    return std::nullopt;
}

std::optional<int> dataTypeSize(quint16 dataType)
{
    for (const DataTypeName& name : kDataTypeNames) {
        // A listed code with size 0, e.g. 0x0009 VISIBLE_STRING, gives nothing, exactly like an
        // unlisted code, so callers cannot tell the two apart. 0x0016 gives 3.
        if (name.code == dataType)
            return name.size > 0 ? std::optional<int>(name.size) : std::nullopt;
    }
    return std::nullopt;
}

QString dataTypeName(quint16 dataType)
{
    for (const DataTypeName& name : kDataTypeNames) {
        if (name.code == dataType)
            return QLatin1String(name.text);
    }
    return {};
}

QString objectTypeName(ObjectType type)
{
    switch (type) {
    case ObjectType::Domain:
        return QStringLiteral("DOMAIN");
    case ObjectType::DefType:
        return QStringLiteral("DEFTYPE");
    case ObjectType::DefStruct:
        return QStringLiteral("DEFSTRUCT");
    case ObjectType::Var:
        return QStringLiteral("VAR");
    case ObjectType::Array:
        return QStringLiteral("ARRAY");
    case ObjectType::Record:
        return QStringLiteral("RECORD");
    }
    // Reached only when an integer cast to ObjectType matches no enumerator, e.g. 0x3; the result
    // is then an empty string.
    return {};
}

const DictionaryEntry* DeviceObject::entry(int subIndex) const
{
    // lower_bound yields the first entry whose sub-index is not below the one asked for. With
    // entries 0, 1 and 3, asking for 2 lands on 3, and the equality check below turns that into
    // nullptr.
    const auto at = std::lower_bound(entries.begin(), entries.end(), subIndex,
                                     [](const DictionaryEntry& e, int sub) { return e.subIndex < sub; });
    return at != entries.end() && at->subIndex == subIndex ? &*at : nullptr;
}

const DeviceObject* DeviceDictionary::object(int index) const
{
    const auto at = std::lower_bound(objects.begin(), objects.end(), index,
                                     [](const DeviceObject& o, int i) { return o.index < i; });
    return at != objects.end() && at->index == index ? &*at : nullptr;
}

const DictionaryEntry* DeviceDictionary::entry(int index, int subIndex) const
{
    // nullptr when either the object or its sub-index is missing.
    const DeviceObject* found = object(index);
    return found ? found->entry(subIndex) : nullptr;
}

} // namespace tessaro

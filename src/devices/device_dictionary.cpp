#include "devices/device_dictionary.h"

#include <algorithm>
#include <array>

namespace tessaro {

namespace {

struct AccessTypeName {
    AccessType access;
    const char* text;
};

constexpr std::array<AccessTypeName, 6> kAccessTypeNames = {{
    {AccessType::Ro, "ro"},
    {AccessType::Wo, "wo"},
    {AccessType::Rw, "rw"},
    {AccessType::Rwr, "rwr"},
    {AccessType::Rww, "rww"},
    {AccessType::Const, "const"},
}};

} // namespace

QString accessTypeText(AccessType access)
{
    for (const AccessTypeName& name : kAccessTypeNames) {
        if (name.access == access)
            return QLatin1String(name.text);
    }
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
    switch (dataType) {
    case 0x0001: // BOOLEAN
    case 0x0002: // INTEGER8
    case 0x0005: // UNSIGNED8
        return 1;
    case 0x0003: // INTEGER16
    case 0x0006: // UNSIGNED16
        return 2;
    case 0x0010: // INTEGER24
    case 0x0016: // UNSIGNED24
        return 3;
    case 0x0004: // INTEGER32
    case 0x0007: // UNSIGNED32
    case 0x0008: // REAL32
        return 4;
    case 0x0012: // INTEGER40
    case 0x0018: // UNSIGNED40
        return 5;
    case 0x0013: // INTEGER48
    case 0x0019: // UNSIGNED48
        return 6;
    case 0x0014: // INTEGER56
    case 0x001A: // UNSIGNED56
        return 7;
    case 0x0011: // REAL64
    case 0x0015: // INTEGER64
    case 0x001B: // UNSIGNED64
        return 8;
    default:
        return std::nullopt;
    }
}

const DictionaryEntry* DeviceObject::entry(int subIndex) const
{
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
    const DeviceObject* found = object(index);
    return found ? found->entry(subIndex) : nullptr;
}

} // namespace tessaro

#include "devices/device_description.h"
#include "devices/device_lines.h"
#include "devices/device_pdos.h"
#include "fuzz_support.h"

#include <cstdlib>

using namespace tessaro;

namespace {

const QString kFile = QStringLiteral("fuzz.eds");

void check(bool property)
{
    if (!property)
        std::abort();
}

// Objects ascend by index and their values by sub-index; a simple variable has
// one value at sub-index 0; every size is the size of the value's data type.
void checkDictionary(const DeviceDictionary& dictionary)
{
    int previousIndex = 0;
    for (const DeviceObject& object : dictionary.objects) {
        check(object.index > previousIndex && !object.entries.isEmpty());
        previousIndex = object.index;
        const bool oneValue = object.objectType == ObjectType::Var || object.objectType == ObjectType::Domain
            || object.objectType == ObjectType::DefType;
        check(!oneValue || (object.entries.size() == 1 && object.entries[0].subIndex == 0));
        int previousSub = -1;
        for (const DictionaryEntry& entry : object.entries) {
            check(entry.index == object.index && entry.subIndex > previousSub);
            previousSub = entry.subIndex;
            check(entry.size == dataTypeSize(entry.dataType));
            check(dictionary.entry(entry.index, entry.subIndex) == &entry);
        }
    }
}

// Every PDO fits a CAN frame, its length agrees with its mapping, and each
// communication object gives a PDO unless a problem is reported for it.
void checkPdos(const DeviceDictionary& dictionary, int nodeId)
{
    const QList<DevicePdo> pdos = defaultPdos(dictionary, nodeId);
    for (const DevicePdo& pdo : pdos) {
        int bits = 0;
        for (const PdoMappedObject& object : pdo.mapped) {
            check(object.bits > 0);
            bits += object.bits;
        }
        check(pdo.mapped.size() <= kMaxPdoMappedObjects && bits <= kMaxPdoBits && pdo.length == (bits + 7) / 8);
        check(pdo.valid == ((pdo.cobId & kPdoNotValidBit) == 0));
        check(dictionary.object(pdoCommunicationIndex(pdo.direction, pdo.number)) != nullptr);
    }
    for (const QString& line : devicePdoLines(pdos))
        check(line.count(QLatin1Char('\t')) == 3 && !line.contains(QLatin1Char('\n')));
    if (nodeId == kMaxNodeId) {
        qsizetype communicationObjects = 0;
        for (const DeviceObject& object : dictionary.objects) {
            if ((object.index >= 0x1400 && object.index < 0x1600) || (object.index >= 0x1800 && object.index < 0x1A00))
                ++communicationObjects;
        }
        check(pdos.size() + pdoProblems(dictionary).size() == communicationObjects);
    }
}

} // namespace

// Reads the input as a device's EDS file. It must give a dictionary or an
// error naming the file, never a crash; what it gives must hold together.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Result<DeviceDescription> read = parseDeviceDescription(fuzzBytes(data, size), kFile);
    if (!read) {
        check(read.error().file == kFile && !read.error().reason.isEmpty());
        return 0;
    }
    for (const QString& warning : read->warnings)
        check(warning.startsWith(kFile + QStringLiteral(": ")));
    const DeviceDictionary& dictionary = read->dictionary;
    checkDictionary(dictionary);
    qsizetype values = 0;
    for (const DeviceObject& object : dictionary.objects)
        values += object.entries.size();
    const QStringList lines = deviceObjectLines(dictionary, 1);
    check(lines.size() == values);
    for (const QString& line : lines)
        check(line.count(QLatin1Char('\t')) == 6 && !line.contains(QLatin1Char('\n')));
    checkPdos(dictionary, 1);
    checkPdos(dictionary, kMaxNodeId);
    return 0;
}

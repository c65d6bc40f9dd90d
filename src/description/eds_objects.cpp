/*
 * Builds the object-dictionary sections of the EDS as text lines. Fixed objects come from static
 * tables, which are built once on first use. Per-PDO objects are generated from EdsPdoLists, with
 * section names made by section and subSection, and every entry is written by appendEntry.
 * edsLines calls Add_Comm_Objects, Add_TPDO_Mapping_Objects and Add_Profile_Objects in that order
 * on one shared line list, which keeps object indexes ascending. Each PDO's mapping entries point
 * at the sub-entries of the data array with the same k, so the mapping and data families must
 * agree on k.
 */
#include "description/eds_objects.h"

#include <array>

namespace tessaro {

namespace {

// One section of the object dictionary. An empty field leaves its line out;
// records and arrays carry SubNumber and no data type, access or default.
struct ObjectEntry {
    // The bare index in hex digits, as "1400" or "1400sub2"; appendEntry adds the brackets.
    QString section;
    QString parameterName;
    QString objectType;
    QString dataType;
    QString accessType;
    QString defaultValue;
    // Fixed and parameter sub-entries use "0" and records leave it empty; only data-array bytes
    // are written with "1".
    QString pdoMapping;
    // Set only for records and arrays: the number of sub-entries including sub 0, e.g. "5" for
    // 1018 with subs 0 to 4.
    QString subNumber;
};

// Writes the header, SubNumber if set, ParameterName and ObjectType, then DataType, AccessType,
// DefaultValue and PDOMapping each only when non-empty.
void appendEntry(QStringList& lines, const ObjectEntry& entry)
{
    lines << QLatin1Char('[') + entry.section + QLatin1Char(']');
    if (!entry.subNumber.isEmpty())
        lines << QStringLiteral("SubNumber=") + entry.subNumber;
    lines << QStringLiteral("ParameterName=") + entry.parameterName;
    lines << QStringLiteral("ObjectType=") + entry.objectType;
    if (!entry.dataType.isEmpty())
        lines << QStringLiteral("DataType=") + entry.dataType;
    if (!entry.accessType.isEmpty())
        lines << QStringLiteral("AccessType=") + entry.accessType;
    if (!entry.defaultValue.isEmpty())
        lines << QStringLiteral("DefaultValue=") + entry.defaultValue;
    if (!entry.pdoMapping.isEmpty())
        lines << QStringLiteral("PDOMapping=") + entry.pdoMapping;
    // Every section ends with this one empty line, which also separates it from the next header.
    lines << QString();
}

void appendEntries(QStringList& lines, const QList<ObjectEntry>& entries)
{
    for (const ObjectEntry& entry : entries)
        appendEntry(lines, entry);
}

const QList<ObjectEntry>& communicationObjects()
{
    // Sub-entries 1 to 4 of 1018 and 1 to 3 of 1280 have no default, so appendEntry writes no
    // DefaultValue line for them.
    static const QList<ObjectEntry> entries = {
        // section, ParameterName, ObjectType, DataType, AccessType, DefaultValue, PDOMapping, SubNumber
        {"1000", "Device Type", "0x07", "0x0007", "const", "0x00020191", "0", ""},
        {"1001", "Error Register", "0x07", "0x0005", "ro", "0x00", "0", ""},
        {"1005", "COB-ID SYNC", "0x07", "0x0007", "rw", "0x80000080", "0", ""},
        {"1006", "Communication Cycle Period", "0x07", "0x0007", "rw", "0x00000000", "0", ""},
        {"1008", "Manufacturer Device Name", "0x07", "0x0009", "const", "s1", "0", ""},
        {"1017", "Producer Heartbeat Time", "0x07", "0x0006", "rw", "0x000003E8", "0", ""},
        {"1018", "Identity Object", "0x09", "", "", "", "", "5"},
        {"1018sub0", "number of entries", "0x07", "0x0005", "ro", "0x4", "0", ""},
        {"1018sub1", "Vendor Id", "0x07", "0x0007", "ro", "", "0", ""},
        {"1018sub2", "Product Code", "0x07", "0x0007", "ro", "", "0", ""},
        {"1018sub3", "Revision number", "0x07", "0x0007", "ro", "", "0", ""},
        {"1018sub4", "Serial number", "0x07", "0x0007", "ro", "", "0", ""},
        {"1280", "Client SDO Parameter 1", "0x09", "", "", "", "", "4"},
        {"1280sub0", "Number of Entries", "0x07", "0x0005", "ro", "0x03", "0", ""},
        {"1280sub1", "COB-ID Client -> Server", "0x07", "0x0007", "rw", "", "0", ""},
        {"1280sub2", "COB-ID Server -> Client", "0x07", "0x0007", "rw", "", "0", ""},
        {"1280sub3", "Node ID of the SDO Server", "0x07", "0x0005", "rw", "", "0", ""},
    };
    return entries;
}

const QList<ObjectEntry>& manufacturerObjects()
{
    // Sub 0 of 2000 holds the count 0x8 of subs 1 to 8, which matches SubNumber 9 once sub 0 is
    // counted.
    static const QList<ObjectEntry> entries = {
        {"2000", "c_var", "0x08", "", "", "", "", "9"},
        {"2000sub0", "c_var", "0x07", "0x0005", "ro", "0x8", "0", ""},
        {"2000sub1", "a1", "0x07", "0x0005", "rw", "0x0", "0", ""},
        {"2000sub2", "a2", "0x07", "0x0005", "rw", "0x0", "0", ""},
        {"2000sub3", "a3", "0x07", "0x0005", "rw", "0x0", "0", ""},
        {"2000sub4", "a4", "0x07", "0x0005", "rw", "0x0", "0", ""},
        {"2000sub5", "a5", "0x07", "0x0005", "rw", "0x0", "0", ""},
        {"2000sub6", "a6", "0x07", "0x0005", "rw", "0x0", "0", ""},
        {"2000sub7", "a7", "0x07", "0x0005", "rw", "0x0", "0", ""},
        {"2000sub8", "a8", "0x07", "0x0005", "rw", "0x0", "0", ""},
    };
    return entries;
}

const QList<ObjectEntry>& digitalOutputObjects()
{
    // 6200 and 6202 each have two byte entries; SubNumber 3 counts sub 0 too.
    static const QList<ObjectEntry> entries = {
        {"6200", "Write State 8 Output Lines", "0x08", "", "", "", "", "3"},
        {"6200sub0", "Number of Elements", "0x07", "0x0005", "ro", "0x2", "0", ""},
        {"6200sub1", "digital Outputs 1-8", "0x07", "0x0005", "rww", "0x00", "0", ""},
        {"6200sub2", "digital Outputs 9-16", "0x07", "0x0005", "rww", "0x00", "0", ""},
        {"6202", "Polarity 8 Output Lines", "0x08", "", "", "", "", "3"},
        {"6202sub0", "Number of Elements", "0x07", "0x0005", "ro", "0x2", "0", ""},
        {"6202sub1", "Polarity for digital Outputs 1-8", "0x07", "0x0005", "rw", "0x00", "0", ""},
        {"6202sub2", "Polarity for digital Outputs 9-16", "0x07", "0x0005", "rw", "0x00", "0", ""},
    };
    return entries;
}

// The names of the data array sub-entries, one prefix per PDO followed by the
// byte number. The lists are what the device's dictionary uses, irregular
// steps included ("h", "j", "k", "i"; "ai" to "al"; "ci" to "cl").
constexpr std::array<const char*, kMaxEdsPdos> kReceivePrefixes = {
    "b",  "c",  "d",  "e",  "f",  "g",  "h",  "j",  "k",  "i",
    "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "al",
    "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av",
};
// Indexed by k, which edsPdoCount keeps below kMaxEdsPdos, so every PDO finds a prefix; byte j of
// TPDO k+1 is named prefix + j, e.g. "l3".
constexpr std::array<const char*, kMaxEdsPdos> kTransmitPrefixes = {
    "l",  "m",  "n",  "o",  "p",  "q",  "r",  "s",  "t",  "u",
    "ca", "cb", "cc", "cd", "ce", "cf", "cg", "ch", "ci", "cl",
    "cm", "cn", "co", "cp", "cq", "cr", "cs", "ct", "cu", "cv",
};

// Pads with zeros to at least `digits` digits but never cuts a longer value: upperHex(0x181, 8)
// gives "00000181" and upperHex(10, 2) gives "0A".
QString upperHex(uint value, int digits)
{
    return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

// 0x1A00 becomes "1A00"; four digits hold every index written here.
QString section(int index)
{
    return upperHex(uint(index), 4);
}

// subSection(0x1600, 3) gives "1600sub3"; the sub-index stays decimal.
QString subSection(int index, int subIndex)
{
    return section(index) + QStringLiteral("sub") + QString::number(subIndex);
}

// Receive objects of the first PDO carry no number; all others, and every
// transmit object, carry the PDO's number counted from 1.
QString numberedName(const QString& name, int k, bool numberFirst)
{
    // Receive k 0 gives the plain name and receive k 1 adds " 2", while transmit k 0 already gets
    // " 1".
    if (k == 0 && !numberFirst)
        return name;
    return name + QLatin1Char(' ') + QString::number(k + 1);
}

// A record with SubNumber 4: the count in sub 0, then COB-ID, transmission type 0xFE and inhibit
// time; only the COB-ID default differs from PDO to PDO.
void appendCommunicationParameter(QStringList& lines, int index, const QString& name, const QString& cobIdDefault)
{
    appendEntries(lines, {
        {section(index), name, "0x09", "", "", "", "", "4"},
        {subSection(index, 0), "Number of Entries", "0x07", "0x0005", "ro", "0x03", "0", ""},
        {subSection(index, 1), "COB-ID", "0x07", "0x0007", "rw", cobIdDefault, "0", ""},
        {subSection(index, 2), "Transmission Type", "0x07", "0x0005", "rw", "0xFE", "0", ""},
        {subSection(index, 3), "Inhibit Time", "0x07", "0x0006", "rw", "0x0", "0", ""},
    });
}

// Entry j maps sub-index j of the data array, 8 bits long.
void appendMappingParameter(QStringList& lines, int index, const QString& name, int dataArray, int dimension)
{
    // SubNumber is dimension + 1 because sub 0 is counted too, so dimension 8 gives "9".
    appendEntry(lines, {section(index), name, "0x09", "", "", "", "", QString::number(dimension + 1)});
    // The count is "0x0" followed by the decimal dimension, so dimension 8 gives "0x08"; up to 9
    // this reads the same as hex.
    appendEntry(lines, {subSection(index, 0), "Number of Entries", "0x07", "0x0005", "ro",
                        QStringLiteral("0x0") + QString::number(dimension), "0", ""});
    // Each default is 0x, then the data array index, then j in two hex digits, then the length 08:
    // dataArray 0x6000 with j 3 gives "0x60000308".
    for (int j = 1; j <= dimension; ++j)
        appendEntry(lines, {subSection(index, j), QStringLiteral("Mapping Entry ") + QString::number(j), "0x07",
                            "0x0007", "ro",
                            QStringLiteral("0x") + section(dataArray) + upperHex(uint(j), 2) + QStringLiteral("08"),
                            "0", ""});
}

void appendDataArray(QStringList& lines, int index, const QString& name, const QString& countAccess,
                     const QString& prefix, const QString& byteAccess, int dimension)
{
    // An array (0x08), unlike the record (0x09) of the mapping object; SubNumber again counts sub
    // 0.
    appendEntry(lines, {section(index), name, "0x08", "", "", "", "", QString::number(dimension + 1)});
    // Here the count reads "0x" plus the decimal dimension, e.g. "0x8", where the mapping object
    // writes "0x08".
    appendEntry(lines, {subSection(index, 0), "Number of Entries", "0x07", "0x0005", countAccess,
                        QStringLiteral("0x") + QString::number(dimension), "0", ""});
    // Byte j is named prefix + j, so prefix "b" with j 2 gives "b2".
    for (int j = 1; j <= dimension; ++j)
        appendEntry(lines, {subSection(index, j), prefix + QString::number(j), "0x07", "0x0005", byteAccess, "0x0",
                            "1", ""});
}

} // namespace

// All receive communication objects come before all receive mappings, followed by the transmit
// communication objects, so indexes ascend 1400+k, 1600+k, 1800+k; the transmit mappings at 1A00+k
// are left to Add_TPDO_Mapping_Objects.
void Add_Comm_Objects(QStringList& lines, const EdsPdoLists& pdos)
{
    appendEntries(lines, communicationObjects());

    // Receive COB-ID 0x201 gives "0x00000201"; in the transmit loop below, 0x181 gives "0x4" +
    // "0000181" = "0x40000181", with seven digits so the leading 4 fills the eighth.
    for (int k = 0; k < edsPdoCount(pdos.RX_PDO); ++k)
        appendCommunicationParameter(lines, kReceiveCommunicationBase + k,
                                     numberedName(QStringLiteral("Receive PDO Communication Parameter"), k, false),
                                     QStringLiteral("0x") + upperHex(pdos.RX_PDO[k].cobId, 8));
    // Mapping k points at data array 0x6000 + k, the same k under which Add_Profile_Objects writes
    // RPDO k+1.
    for (int k = 0; k < edsPdoCount(pdos.RX_PDO); ++k)
        appendMappingParameter(lines, kReceiveMappingBase + k,
                               numberedName(QStringLiteral("Receive PDO Mapping Parameter"), k, false),
                               kReceiveDataBase + k, pdos.RX_PDO[k].dimension);
    // A transmit COB-ID carries bit 30: the device answers no remote frames for it.
    for (int k = 0; k < edsPdoCount(pdos.TX_PDO); ++k)
        appendCommunicationParameter(lines, kTransmitCommunicationBase + k,
                                     numberedName(QStringLiteral("Transmit PDO Communication Parameter"), k, true),
                                     QStringLiteral("0x4") + upperHex(pdos.TX_PDO[k].cobId, 7));
}

// Mapping k points at 0x6050 + k; because edsLines calls this after Add_Comm_Objects, 1A00+k
// follows 1800+k in the file.
void Add_TPDO_Mapping_Objects(QStringList& lines, const EdsPdoLists& pdos)
{
    for (int k = 0; k < edsPdoCount(pdos.TX_PDO); ++k)
        appendMappingParameter(lines, kTransmitMappingBase + k,
                               numberedName(QStringLiteral("Transmit PDO Mapping Parameter"), k, true),
                               kTransmitDataBase + k, pdos.TX_PDO[k].dimension);
}

// Receive array k is named "RPDO" with k+1, so k 0 gives "RPDO1" at 0x6000; its count is ro for k
// 0 and 1 and rw from k 2 on, and its bytes are "rww".
void Add_Profile_Objects(QStringList& lines, const EdsPdoLists& pdos)
{
    appendEntries(lines, manufacturerObjects());

    // The byte counts of the first two receive arrays are read-only in the device.
    for (int k = 0; k < edsPdoCount(pdos.RX_PDO); ++k)
        appendDataArray(lines, kReceiveDataBase + k, QStringLiteral("RPDO") + QString::number(k + 1),
                        k < 2 ? QStringLiteral("ro") : QStringLiteral("rw"),
                        QString::fromLatin1(kReceivePrefixes[size_t(k)]), QStringLiteral("rww"),
                        pdos.RX_PDO[k].dimension);
    // Transmit counts are always rw and their bytes "rwr"; TPDO k+1 at 0x6050 + k takes its prefix
    // from kTransmitPrefixes[k].
    for (int k = 0; k < edsPdoCount(pdos.TX_PDO); ++k)
        appendDataArray(lines, kTransmitDataBase + k, QStringLiteral("TPDO") + QString::number(k + 1),
                        QStringLiteral("rw"), QString::fromLatin1(kTransmitPrefixes[size_t(k)]), QStringLiteral("rwr"),
                        pdos.TX_PDO[k].dimension);

    // 6200 and 6202 close the object sections, after every data array.
    appendEntries(lines, digitalOutputObjects());
}

} // namespace tessaro

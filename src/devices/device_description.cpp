/*
 * Parses an EDS device description into a DeviceDescription: the bytes are size-checked and
 * decoded, split into sections by EdsSectionTable, and walked by DescriptionReader. The reader
 * first indexes every "[IIIIsubS]" section, then reads [DeviceInfo], [FileInfo] and the three
 * object lists. It then reads each listed object in ascending index order, as a single value, a
 * compact object or one entry per sub-object section. Malformed input stops the read with an error
 * naming the file and line; objects that cannot be described are left out with a warning returned
 * alongside the result.
 */
#include "devices/device_description.h"

#include "devices/default_value.h"
#include "devices/device_pdos.h"
#include "devices/eds_section_table.h"
#include "project/path_checks.h"
#include "project/platform_files.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QStringDecoder>

#include <array>

namespace tessaro {

namespace {

const QString kDeviceInfo = QStringLiteral("DeviceInfo");
const QString kMandatoryObjects = QStringLiteral("MandatoryObjects");
const QString kSubIndexZeroName = QStringLiteral("Number of entries");
// Data type codes: a DOMAIN entry may omit DataType and gets this one, and the generated sub-index
// 0 of a compact object is an UNSIGNED8.
constexpr quint16 kDomain = 0x000F;
constexpr quint16 kUnsigned8 = 0x0005;
// The numbers in the BaudRate_ keys looked up in [DeviceInfo]; supported rates are appended in
// this order.
constexpr std::array<int, 8> kBaudRates = {10, 20, 50, 125, 250, 500, 800, 1000};

QString hexDigits(uint value, int digits)
{
    // Upper-case and zero-padded, so 0x1A with 4 digits gives "001A", the form of object section
    // names.
    return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

QString objectText(int index)
{
    return QStringLiteral("object 0x") + hexDigits(uint(index), 4);
}

// Valid UTF-8 is read as UTF-8, anything else as Latin-1, the code page of
// older Windows tools. A byte-order mark is dropped.
QString decodeText(const QByteArray& bytes)
{
    // A view, so the mark is dropped without copying the bytes.
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(view);
    // Stateless decoding judges the whole text: one invalid sequence anywhere makes the whole file
    // Latin-1, which decodes any byte.
    return utf8.hasError() ? QString::fromLatin1(view) : text;
}

// The value of a text of hexadecimal digits only, or nothing.
std::optional<uint> plainHex(QStringView text)
{
    // At most four digits, so the value fits an object index.
    if (text.isEmpty() || text.size() > 4)
        return std::nullopt;
    for (const QChar c : text) {
        if (!c.isDigit() && !(c >= u'a' && c <= u'f') && !(c >= u'A' && c <= u'F'))
            return std::nullopt;
    }
    // The prefix is added here, so the digits are read as hexadecimal even with a leading zero:
    // "0010" gives 16, not octal 8.
    return parseEdsNumber(QString(QStringLiteral("0x") + text.toString()));
}

// The value of a text of decimal digits only (list entry numbers), or nothing.
std::optional<int> plainDecimal(QStringView text)
{
    // Six digits at most keep value * 10 within int.
    if (text.isEmpty() || text.size() > 6)
        return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

std::optional<ObjectType> objectTypeOf(quint64 code)
{
    // Codes of the EDS ObjectType key; readObject refuses any other code.
    switch (code) {
    case 0x2:
        return ObjectType::Domain;
    case 0x5:
        return ObjectType::DefType;
    case 0x6:
        return ObjectType::DefStruct;
    case 0x7:
        return ObjectType::Var;
    case 0x8:
        return ObjectType::Array;
    case 0x9:
        return ObjectType::Record;
    default:
        return std::nullopt;
    }
}

bool holdsOneValue(ObjectType type)
{
    // These types keep their one value in the object's own section as sub-index 0; arrays, records
    // and structures come from compact data or sub-object sections.
    return type == ObjectType::Var || type == ObjectType::Domain || type == ObjectType::DefType;
}

// The sub-object sections "[IIIIsubS]" of one object: sub-index -> position in the table.
using SubSections = QMap<int, qsizetype>;

// Reads one parsed section table into a DeviceDescription. It holds a reference to the table,
// which must outlive it, and indexes the sub-object sections in the constructor so that read() can
// look them up. Warnings and the running entry count accumulate over one read().
class DescriptionReader {
public:
    DescriptionReader(const EdsSectionTable& table, const QString& file) : m_table(table), m_file(file)
    {
        findSubSections();
    }

    Result<DeviceDescription> read();

private:
    Error errorAt(int line, const QString& reason) const
    {
        return Error{m_file, QStringLiteral("line %1").arg(line), reason};
    }
    // Warnings are stored as finished text, located by object index rather than by line.
    void warn(int index, const QString& reason) { m_warnings << Error{m_file, objectText(index), reason}.text(); }

    void findSubSections();
    Failure usable(const EdsSection& section) const;
    Result<const EdsSection*> usableSection(const QString& name) const;
    Result<QString> requiredText(const EdsSection& section, const QString& key) const;
    Result<std::optional<quint64>> number(const EdsSection& section, const QString& key, quint64 max) const;

    Failure readFileInfo(DeviceInfo& info) const;
    Failure readDeviceInfo(DeviceInfo& info) const;
    Failure readObjectList(const QString& name, bool required, QMap<quint16, QString>& listed);
    Result<std::optional<DeviceObject>> readObject(quint16 index, const QString& listName);
    Result<DictionaryEntry> readEntry(const EdsSection& section, quint16 index, int subIndex, ObjectType type) const;
    Failure readSubObjects(const EdsSection& section, DeviceObject& object);
    Failure readCompact(const EdsSection& section, int count, DeviceObject& object);
    Result<QMap<int, QString>> readNumberedSection(quint16 index, const QString& suffix, int count);

    const EdsSectionTable& m_table;
    const QString m_file;
    // Object index -> its sub-object sections; only the first section for each sub-index is kept
    // here.
    QHash<int, SubSections> m_subSections;
    // Object index * 256 + sub-index -> line of a second section for that sub-object.
    QHash<int, int> m_repeatedSubSections;
    QStringList m_warnings;
    // Entries kept so far across all objects, checked against kMaxDictionaryEntries after each
    // object.
    qsizetype m_entries = 0;
};

void DescriptionReader::findSubSections()
{
    const QList<EdsSection>& sections = m_table.sections();
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const QString& name = sections[i].name();
        // A sub-object name is four hex digits for the index, "sub" in any case, then one or two
        // hex digits for the sub-index, as "1018sub1" or "1A00sub1F"; any other name is skipped
        // here.
        if (name.size() < 8 || name.size() > 9
            || QStringView(name).sliced(4, 3).compare(QLatin1String("sub"), Qt::CaseInsensitive) != 0)
            continue;
        const std::optional<uint> index = plainHex(QStringView(name).first(4));
        const std::optional<uint> subIndex = plainHex(QStringView(name).sliced(7));
        if (!index || !subIndex)
            continue;
        // operator[] creates the index's map as soon as it has any sub-object section.
        SubSections& subs = m_subSections[int(*index)];
        // A later section for the same sub-index is not indexed. Its line is recorded under index
        // * 256 + sub-index (0x1018 sub 1 gives 0x101801), so that readSubObjects can refuse it;
        // with several repeats, QHash::insert keeps the line of the last one.
        if (subs.contains(int(*subIndex)))
            m_repeatedSubSections.insert(int(*index * 256 + *subIndex), sections[i].line());
        else
            subs.insert(int(*subIndex), i);
    }
}

Failure DescriptionReader::usable(const EdsSection& section) const
{
    // A key given twice is refused wherever its section is read, not when the table is built.
    if (const EdsPair* repeated = section.repeatedPair())
        return errorAt(
            repeated->line,
            QStringLiteral("the key %1 appears a second time in the section [%2]").arg(repeated->key, section.name()));
    return std::nullopt;
}

Result<const EdsSection*> DescriptionReader::usableSection(const QString& name) const
{
    // An error from the lookup passes through; an absent section comes back as a null pointer, and
    // the caller decides what that means.
    const Result<const EdsSection*> section = m_table.section(name);
    if (section && *section) {
        if (Failure failure = usable(**section))
            return *failure;
    }
    return section;
}

Result<QString> DescriptionReader::requiredText(const EdsSection& section, const QString& key) const
{
    const EdsPair* pair = section.pair(key);
    if (!pair)
        return errorAt(section.line(), QStringLiteral("the section [%1] has no %2").arg(section.name(), key));
    return pair->value;
}

Result<std::optional<quint64>> DescriptionReader::number(const EdsSection& section, const QString& key,
                                                         quint64 max) const
{
    const EdsPair* pair = section.pair(key);
    // A missing key is no error but an empty value, so that each caller chooses between a default
    // and its own error.
    if (!pair)
        return std::optional<quint64>();
    const std::optional<quint64> value = parseEdsNumber(pair->value);
    if (!value)
        return errorAt(pair->line, QStringLiteral("%1=%2 is not a number").arg(pair->key, pair->value));
    // For example, VendorNumber=0x100000000 exceeds 4294967295.
    if (*value > max)
        return errorAt(pair->line, QStringLiteral("%1=%2 exceeds %3").arg(pair->key, pair->value).arg(max));
    return value;
}

// [FileInfo] is optional and its keys are kept as text; a missing key gives an empty string.
Failure DescriptionReader::readFileInfo(DeviceInfo& info) const
{
    const Result<const EdsSection*> section = usableSection(QStringLiteral("FileInfo"));
    if (!section)
        return section.error();
    if (!*section)
        return std::nullopt;
    const auto text = [&](const char* key) {
        const EdsPair* pair = (*section)->pair(QLatin1String(key));
        return pair ? pair->value : QString();
    };
    info.fileName = text("FileName");
    info.description = text("Description");
    info.fileVersion = text("FileVersion");
    info.fileRevision = text("FileRevision");
    info.edsVersion = text("EDSVersion");
    return std::nullopt;
}

Failure DescriptionReader::readDeviceInfo(DeviceInfo& info) const
{
    const Result<const EdsSection*> found = usableSection(kDeviceInfo);
    if (!found)
        return found.error();
    // Without [DeviceInfo] the whole file is refused, and read() checks this before anything else.
    if (!*found)
        return Error{m_file, {}, QStringLiteral("the file has no [DeviceInfo] section; it is not an EDS file")};
    const EdsSection& section = **found;
    const auto text = [&](const char* key) {
        const EdsPair* pair = section.pair(QLatin1String(key));
        return pair ? pair->value : QString();
    };
    info.vendorName = text("VendorName");
    info.productName = text("ProductName");
    info.orderCode = text("OrderCode");
    const std::array<std::pair<const char*, std::optional<quint32>*>, 3> numbers = {{
        {"VendorNumber", &info.vendorNumber},
        {"ProductNumber", &info.productNumber},
        {"RevisionNumber", &info.revisionNumber},
    }};
    // Each number is checked only when present; a missing one leaves its field as it was.
    for (const auto& [key, field] : numbers) {
        const Result<std::optional<quint64>> value = number(section, QLatin1String(key), 0xFFFFFFFFu);
        if (!value)
            return value.error();
        if (*value)
            *field = quint32(**value);
    }
    for (const int rate : kBaudRates) {
        const EdsPair* pair = section.pair(QStringLiteral("BaudRate_%1").arg(rate));
        if (!pair)
            continue;
        // Only the literal texts "0" and "1" count; "0x1" is an error here, although
        // parseEdsNumber would accept it.
        if (pair->value != QLatin1String("0") && pair->value != QLatin1String("1"))
            return errorAt(pair->line, QStringLiteral("%1=%2 is neither 0 nor 1").arg(pair->key, pair->value));
        if (pair->value == QLatin1String("1"))
            info.baudRates.append(rate);
    }
    return std::nullopt;
}

// Adds each index of one list to `listed` with the list's name. A missing optional list adds
// nothing, a malformed list stops the whole read, and a repeated index only warns.
Failure DescriptionReader::readObjectList(const QString& name, bool required, QMap<quint16, QString>& listed)
{
    const Result<const EdsSection*> found = usableSection(name);
    if (!found)
        return found.error();
    if (!*found) {
        if (required)
            return Error{m_file, {}, QStringLiteral("the file has no [%1] section; it is not an EDS file").arg(name)};
        return std::nullopt;
    }
    const EdsSection& section = **found;
    const QString supported = QStringLiteral("SupportedObjects");
    // SupportedObjects is bounded before it sizes the `seen` list below.
    const Result<std::optional<quint64>> count = number(section, supported, kMaxListedObjects);
    if (!count)
        return count.error();
    if (!*count)
        return errorAt(section.line(), QStringLiteral("the section [%1] has no %2").arg(section.name(), supported));
    // Slot 0 is unused, so entry numbers index the list directly.
    QList<bool> seen(qsizetype(**count) + 1, false);
    for (const EdsPair& pair : section.pairs()) {
        if (pair.key.compare(supported, Qt::CaseInsensitive) == 0)
            continue;
        const std::optional<int> entry = plainDecimal(pair.key);
        if (!entry)
            return errorAt(pair.line,
                           QStringLiteral("the key %1 is neither %2 nor an entry number").arg(pair.key, supported));
        // Entries run from 1 to SupportedObjects, each exactly once. With SupportedObjects=3 and
        // keys 1 and 3, this loop passes and the search after it reports entry 2 missing.
        if (*entry < 1 || quint64(*entry) > **count)
            return errorAt(pair.line,
                           QStringLiteral("entry %1 is beyond %2=%3").arg(*entry).arg(supported).arg(**count));
        if (seen[*entry])
            return errorAt(pair.line, QStringLiteral("entry %1 appears a second time").arg(*entry));
        seen[*entry] = true;
        const std::optional<quint64> index = parseEdsNumber(pair.value);
        if (!index || *index < 1 || *index > 0xFFFF)
            return errorAt(
                pair.line,
                QStringLiteral("%1=%2 is not an object index from 0x0001 to 0xFFFF").arg(pair.key, pair.value));
        // An index listed twice keeps the list that named it first; because the mandatory list is
        // read first, a repeat in an optional list only warns.
        if (listed.contains(quint16(*index)))
            warn(int(*index),
                 QStringLiteral("listed a second time, in [%1] at line %2; it is read once").arg(name).arg(pair.line));
        else
            listed.insert(quint16(*index), name);
    }
    // The search starts at 1 to skip the unused slot; -1 means every entry came.
    if (const qsizetype missing = seen.indexOf(false, 1); missing > 0)
        return errorAt(section.line(),
                       QStringLiteral("%1=%2 but entry %3 is missing").arg(supported).arg(**count).arg(missing));
    return std::nullopt;
}

// Builds one dictionary entry from a section that describes a single value: the object's own
// section, the shared keys of a compact object, or a sub-object section. `type` only decides
// whether DataType may be missing.
Result<DictionaryEntry> DescriptionReader::readEntry(const EdsSection& section, quint16 index, int subIndex,
                                                     ObjectType type) const
{
    DictionaryEntry entry;
    entry.index = index;
    entry.subIndex = quint8(subIndex);
    const Result<QString> name = requiredText(section, QStringLiteral("ParameterName"));
    if (!name)
        return name.error();
    entry.name = *name;

    const Result<std::optional<quint64>> dataType = number(section, QStringLiteral("DataType"), 0xFFFF);
    if (!dataType)
        return dataType.error();
    // Only a DOMAIN may leave out DataType, and it then gets the DOMAIN code.
    if (!*dataType && type != ObjectType::Domain)
        return errorAt(section.line(), QStringLiteral("the section [%1] has no DataType").arg(section.name()));
    entry.dataType = dataType->has_value() ? quint16(**dataType) : kDomain;
    entry.size = dataTypeSize(entry.dataType);

    const Result<QString> access = requiredText(section, QStringLiteral("AccessType"));
    if (!access)
        return access.error();
    const std::optional<AccessType> accessType = accessTypeFromText(*access);
    // The pair surely exists here, since requiredText succeeded for the same key.
    if (!accessType)
        return errorAt(section.pair(QStringLiteral("AccessType"))->line,
                       QStringLiteral("AccessType=%1 is not one of ro, wo, rw, rwr, rww, const").arg(*access));
    entry.accessType = *accessType;

    // PDOMapping is optional; any number form of 0 or 1 is accepted.
    if (const EdsPair* mapping = section.pair(QStringLiteral("PDOMapping"))) {
        const std::optional<quint64> flag = parseEdsNumber(mapping->value);
        if (!flag || *flag > 1)
            return errorAt(mapping->line, QStringLiteral("%1=%2 is neither 0 nor 1").arg(mapping->key, mapping->value));
        entry.pdoMapping = *flag == 1;
    }
    // The default value is kept as written, $NODEID included.
    if (const EdsPair* value = section.pair(QStringLiteral("DefaultValue")))
        entry.defaultValue = value->value;
    return entry;
}

// Reads the object section named by four upper-case hex digits. It returns an empty value with a
// warning for an object the file lists but does not describe, and an error for one it describes
// wrongly.
Result<std::optional<DeviceObject>> DescriptionReader::readObject(quint16 index, const QString& listName)
{
    const QString name = hexDigits(index, 4);
    const Result<const EdsSection*> found = usableSection(name);
    if (!found)
        return found.error();
    if (!*found) {
        warn(index,
             QStringLiteral("listed in [%1] but the file has no section [%2]; the object is left out")
                 .arg(listName, name));
        return std::optional<DeviceObject>();
    }
    const EdsSection& section = **found;
    DeviceObject object;
    object.index = index;
    const Result<QString> parameterName = requiredText(section, QStringLiteral("ParameterName"));
    if (!parameterName)
        return parameterName.error();
    object.name = *parameterName;
    // Without an ObjectType key the object keeps the type DeviceObject starts with.
    if (const EdsPair* code = section.pair(QStringLiteral("ObjectType"))) {
        const std::optional<quint64> value = parseEdsNumber(code->value);
        const std::optional<ObjectType> type = value ? objectTypeOf(*value) : std::nullopt;
        if (!type)
            return errorAt(code->line,
                           QStringLiteral("%1=%2 is not one of 0x2 (DOMAIN), 0x5 (DEFTYPE), 0x6 (DEFSTRUCT), "
                                          "0x7 (VAR), 0x8 (ARRAY), 0x9 (RECORD)")
                               .arg(code->key, code->value));
        object.objectType = *type;
    }

    if (holdsOneValue(object.objectType)) {
        const Result<DictionaryEntry> entry = readEntry(section, index, 0, object.objectType);
        if (!entry)
            return entry.error();
        object.entries.append(*entry);
    } else {
        const Result<std::optional<quint64>> compact
            = number(section, QStringLiteral("CompactSubObj"), kMaxCompactSubObjects);
        if (!compact)
            return compact.error();
        // A positive CompactSubObj selects the compact form; zero or no key reads the sub-object
        // sections.
        const Failure failure
            = compact->value_or(0) > 0 ? readCompact(section, int(**compact), object) : readSubObjects(section, object);
        if (failure)
            return *failure;
    }
    // An array or record with no sub-object section ends here, after readSubObjects has left out
    // its SubNumber warning.
    if (object.entries.isEmpty()) {
        warn(index, QStringLiteral("the file describes none of its sub-objects; the object is left out"));
        return std::optional<DeviceObject>();
    }
    // The limit counts values across the whole file, so the error names the object that crosses
    // it.
    m_entries += object.entries.size();
    if (m_entries > kMaxDictionaryEntries)
        return errorAt(section.line(),
                       QStringLiteral("with the object [%1] the file describes more than %2 values")
                           .arg(section.name())
                           .arg(kMaxDictionaryEntries));
    return std::optional<DeviceObject>(object);
}

Failure DescriptionReader::readSubObjects(const EdsSection& section, DeviceObject& object)
{
    // A copy from value(), empty when the object has no sub-object sections. It is iterated in
    // ascending sub-index order, so the entries stay sorted.
    const SubSections subs = m_subSections.value(object.index);
    const Result<std::optional<quint64>> declared = number(section, QStringLiteral("SubNumber"), kMaxSubNumber);
    if (!declared)
        return declared.error();
    for (auto at = subs.cbegin(); at != subs.cend(); ++at) {
        const EdsSection& sub = m_table.sections()[at.value()];
        // A repeated sub-object section is refused only here, for an object read through its
        // sub-object sections; other objects never look at them.
        if (const auto repeated = m_repeatedSubSections.constFind(object.index * 256 + at.key());
            repeated != m_repeatedSubSections.cend())
            return errorAt(*repeated,
                           QStringLiteral("a second section for sub-index %1 of %2 (the first is [%3] at line %4)")
                               .arg(at.key())
                               .arg(objectText(object.index), sub.name())
                               .arg(sub.line()));
        if (Failure failure = usable(sub))
            return failure;
        if (const EdsPair* code = sub.pair(QStringLiteral("ObjectType"))) {
            // Without an ObjectType key the sub-object is taken as a VAR; a key that is present
            // must give 7.
            if (parseEdsNumber(code->value) != std::optional<quint64>(0x7))
                return errorAt(code->line,
                               QStringLiteral("%1=%2: a sub-object is a VAR (0x7)").arg(code->key, code->value));
        }
        // Every sub-object is read as a VAR, so its DataType is required.
        const Result<DictionaryEntry> entry = readEntry(sub, object.index, at.key(), ObjectType::Var);
        if (!entry)
            return entry.error();
        object.entries.append(*entry);
    }
    // Without any sub-object section the object is left out, with its own warning.
    if (*declared && **declared != quint64(subs.size()) && !subs.isEmpty())
        warn(object.index,
             QStringLiteral("SubNumber=%1 but the file has %2 sub-object sections")
                 .arg(section.pair(QStringLiteral("SubNumber"))->value)
                 .arg(subs.size()));
    return std::nullopt;
}

// Names or default values of a compact object's sub-objects, from the section
// "[IIIIName]" or "[IIIIValue]": NrOfEntries, then "k=text" for sub-index k.
Result<QMap<int, QString>> DescriptionReader::readNumberedSection(quint16 index, const QString& suffix, int count)
{
    QMap<int, QString> texts;
    // The section name is the index's four hex digits followed by the suffix, as "1600Name".
    const Result<const EdsSection*> found = usableSection(hexDigits(index, 4) + suffix);
    if (!found)
        return found.error();
    // A missing section gives an empty map, so every sub-object falls back to a generated name or
    // the shared default.
    if (!*found)
        return texts;
    const EdsSection& section = **found;
    const QString entries = QStringLiteral("NrOfEntries");
    const Result<std::optional<quint64>> declared = number(section, entries, kMaxCompactSubObjects);
    if (!declared)
        return declared.error();
    for (const EdsPair& pair : section.pairs()) {
        if (pair.key.compare(entries, Qt::CaseInsensitive) == 0)
            continue;
        const std::optional<int> subIndex = plainDecimal(pair.key);
        if (!subIndex || *subIndex < 1 || *subIndex > kMaxCompactSubObjects)
            return errorAt(pair.line,
                           QStringLiteral("the key %1 is neither %2 nor a sub-index from 1 to %3")
                               .arg(pair.key, entries)
                               .arg(kMaxCompactSubObjects));
        if (texts.contains(*subIndex))
            return errorAt(pair.line, QStringLiteral("sub-index %1 appears a second time").arg(*subIndex));
        // A sub-index beyond count is skipped with a warning rather than an error, so the other
        // texts still apply.
        if (*subIndex > count)
            warn(index,
                 QStringLiteral("[%1] gives sub-index %2, beyond CompactSubObj=%3; it is not read")
                     .arg(section.name())
                     .arg(*subIndex)
                     .arg(count));
        else
            texts.insert(*subIndex, pair.value);
    }
    // The test counts every pair but NrOfEntries itself, including those skipped above. It runs
    // only when NrOfEntries is present, so the pair lookup in the message finds it.
    if (*declared && **declared != quint64(section.pairs().size() - 1))
        warn(index,
             QStringLiteral("[%1] declares %2=%3 but gives %4")
                 .arg(section.name(), entries, section.pair(entries)->value)
                 .arg(section.pairs().size() - 1));
    return texts;
}

// The compact form: sub-index 0 counts the sub-objects 1 to count, which share
// the object's data type, access type, PDO mapping and default value.
Failure DescriptionReader::readCompact(const EdsSection& section, int count, DeviceObject& object)
{
    // The object's own section supplies the data type, access, mapping and default that every
    // sub-object shares. It is read as a VAR, so DataType is required.
    const Result<DictionaryEntry> shared = readEntry(section, object.index, 0, ObjectType::Var);
    if (!shared)
        return shared.error();
    const Result<QMap<int, QString>> names = readNumberedSection(object.index, QStringLiteral("Name"), count);
    if (!names)
        return names.error();
    const Result<QMap<int, QString>> values = readNumberedSection(object.index, QStringLiteral("Value"), count);
    if (!values)
        return values.error();
    // Sub-index 0 is generated, not read: a read-only UNSIGNED8 whose default is the count.
    DictionaryEntry first;
    first.index = object.index;
    first.name = kSubIndexZeroName;
    first.dataType = kUnsigned8;
    first.accessType = AccessType::Ro;
    first.defaultValue = QString::number(count);
    first.size = dataTypeSize(kUnsigned8);
    object.entries.append(first);
    for (int k = 1; k <= count; ++k) {
        DictionaryEntry entry = *shared;
        entry.subIndex = quint8(k);
        // Without a Name section, object "Gain" with count 3 yields "Gain1", "Gain2" and "Gain3".
        entry.name = names->value(k, object.name + QString::number(k));
        entry.defaultValue = values->value(k, shared->defaultValue);
        object.entries.append(entry);
    }
    return std::nullopt;
}

// [DeviceInfo] comes first, so a file without it is refused as not an EDS file before any other
// section is checked.
Result<DeviceDescription> DescriptionReader::read()
{
    DeviceDescription description;
    DeviceDictionary& dictionary = description.dictionary;
    if (Failure failure = readDeviceInfo(dictionary.info))
        return *failure;
    if (Failure failure = readFileInfo(dictionary.info))
        return *failure;
    QMap<quint16, QString> listed;
    if (Failure failure = readObjectList(kMandatoryObjects, true, listed))
        return *failure;
    // The lists read after the mandatory one only add indexes that are not yet listed.
    for (const QString& list : {QStringLiteral("OptionalObjects"), QStringLiteral("ManufacturerObjects")}) {
        if (Failure failure = readObjectList(list, false, listed))
            return *failure;
    }
    // QMap iteration follows the key, so objects come out in ascending index order whichever list
    // named them.
    for (auto at = listed.cbegin(); at != listed.cend(); ++at) {
        const Result<std::optional<DeviceObject>> object = readObject(at.key(), at.value());
        if (!object)
            return object.error();
        if (*object)
            dictionary.objects.append(**object);
    }
    // PDO problems found in the finished dictionary become warnings, not errors, each located by
    // object index.
    for (const auto& [index, problem] : pdoProblems(dictionary))
        warn(index, problem);
    description.warnings = m_warnings;
    return description;
}

} // namespace

Result<DeviceDescription> parseDeviceDescription(const QByteArray& bytes, const QString& fileNameForMessages)
{
    // parseDeviceDescription also takes bytes that did not pass readDeviceDescription, so it
    // applies the size limit itself, before any decoding.
    if (bytes.size() > kMaxDeviceFileSize)
        return Error{
            fileNameForMessages, {}, QStringLiteral("the file is larger than %1 bytes").arg(kMaxDeviceFileSize)};
    if (bytes.isEmpty())
        return Error{fileNameForMessages, {}, QStringLiteral("the file is empty")};
    const Result<EdsSectionTable> table = EdsSectionTable::parse(decodeText(bytes), fileNameForMessages);
    if (!table)
        return table.error();
    return DescriptionReader(*table, fileNameForMessages).read();
}

Result<DeviceDescription> readDeviceDescription(const QString& path)
{
    // The path must lead to a regular file, with links followed; an error from the test itself is
    // passed on.
    const Result<bool> present = regularFileAt(path, Links::Followed);
    if (!present)
        return present.error();
    if (!*present)
        return Error{path, {}, QStringLiteral("the file does not exist")};
    // The size is tested before opening, so a large file is refused without reading it.
    if (QFileInfo(path).size() > kMaxDeviceFileSize)
        return Error{path, {}, QStringLiteral("the file is larger than %1 bytes").arg(kMaxDeviceFileSize)};
    QFile file(path);
    if (const QString reason = openRegularFileForReading(file, true); !reason.isEmpty())
        return Error{path, {}, reason};
    // One byte past the limit, so that a file that grew since the size test is still refused.
    const QByteArray bytes = file.read(kMaxDeviceFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return Error{path, {}, file.errorString()};
    return parseDeviceDescription(bytes, path);
}

} // namespace tessaro

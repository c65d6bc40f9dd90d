/*
 * Builds the PROFIBUS GSD text of the gateway from the project's documents. Read_GSD_Data reads
 * the communication settings and fills GsdData in one of two modes. With the objects map option
 * on, each row of the SDO server, SDO client and PDO lists becomes a module, plus optional
 * start-up and node-guard modules. With it off, only two area sizes are read, which are later cut
 * into 64-byte modules. GsdData's length and count methods serve both modes and feed the Max_
 * keywords, the module list and the slot list. Write_GSD runs reading, checkGsdLimits and gsdLines
 * in that order, and saveGsdFile writes only when all three succeed.
 */
#include "description/gsd_writer.h"

#include "description/text_file_writer.h"
#include "project/project_documents.h"

#include <optional>

namespace tessaro {

namespace {

// The objects map keeps the module list below 240 entries.
constexpr qint32 kMaxModules = 239;
// A fixed-layout module: identifier 0x42 (input) or 0x82 (output) with a length byte for up to 64 bytes.
constexpr qint32 kFixedModuleBytes = 64;
// An objects-map module carries its length minus 1 in one hexadecimal digit.
constexpr int kMaxObjectModuleBytes = 16;

// The messages name the gateway's areas: "Input" is its PROFIBUS IN area, the bytes the master writes.
const QString kTooManyModules = QStringLiteral(
    "Error!! Too much Modules. Please, disable the option \"Create GDS file Objects Map\" in Set Communication section.");
// Returned when outputLength, the bytes the master writes, exceeds kProfibusAreaBytes; the next
// message covers inputLength.
const QString kTooMuchMasterOutput =
    QStringLiteral("Error, too much data!! The maximun in Input number of data is 244 bytes");
const QString kTooMuchMasterInput =
    QStringLiteral("Error, too much data!! The maximun in Output number of data is 244 bytes");

// ---- Reading

struct ModuleList {
    // Not owned: it points into a ModuleDocuments that must outlive the call.
    const MappingDocument* document;
    MappingList list;
};

// One module per row of the list, named "<prefix> k <suffix>" with k counted from 1.
Failure appendRowModules(QList<GsdObjectModule>& modules, const ModuleList& source, const QString& prefix,
                         const QString& suffix, bool toMaster, int blanksBeforeQuote)
{
    // mappingListInfo gives the list's index in the document and the attribute that holds each
    // row's byte length.
    const MappingListInfo& info = mappingListInfo(source.list);
    const auto rows = source.document->rows(info.listIndex);
    if (!rows)
        return rows.error();
    // k counts every row from 1, so prefix "SDO Server", third row, suffix "OUT" gives "SDO Server
    // 3 OUT".
    int k = 0;
    for (const StoredRow& row : *rows) {
        ++k;
        const auto checked = row.required(info.size);
        if (!checked)
            return checked.error();
        const qint32 length = *row.value(info.size).signedNumber();
        // The module line writes length minus 1 as one hex digit, so 1 to 16 bytes is all it can
        // express.
        if (length < 1 || length > kMaxObjectModuleBytes)
            return Error{row.path(), row.location(info.size),
                         QStringLiteral("a GSD module holds 1 to %1 bytes, not %2").arg(kMaxObjectModuleBytes).arg(length)};
        modules.append({QStringLiteral("%1 %2 %3").arg(prefix).arg(k).arg(suffix), toMaster, int(length),
                        blanksBeforeQuote});
    }
    return std::nullopt;
}

struct ModuleDocuments {
    // Each document starts empty but already carries its layout, because Read_GSD_Data loads it
    // through layout() before replacing it.
    MappingDocument sdo{sdoServerLayout(), {}};
    MappingDocument sdoClient{sdoClientLayout(), {}};
    MappingDocument pdo{pdoLayout(), {}};
    std::optional<MappingDocument> nodeGuard;  // read only with node guarding on
};

Result<QList<GsdObjectModule>> readObjectModules(const ModuleDocuments& d, bool startUp)
{
    using L = MappingList;
    // Data the master reads, then data it writes; within each side in this order.
    QList<GsdObjectModule> modules;
    // Appends straight into `modules`; on a failure the partly built list is dropped along with
    // the result.
    const auto rows = [&](const ModuleList& list, const char* prefix, const char* suffix, bool toMaster,
                          int blanks) -> Failure {
        return appendRowModules(modules, list, QString::fromLatin1(prefix), QString::fromLatin1(suffix), toMaster,
                                blanks);
    };

    // SDO modules pad their quoted name with 3 blanks, PDO and start-up modules with 4, and the
    // node-guard module with 3.
    if (Failure f = rows({&d.sdo, L::SdoServerOut}, "SDO Server", "IN", true, 3))
        return *f;
    if (Failure f = rows({&d.sdoClient, L::SdoClientIn}, "SDO Client", "IN", true, 3))
        return *f;
    if (Failure f = rows({&d.pdo, L::PdoOut}, "RPDO", "IN", true, 4))
        return *f;
    // The gateway always reserves one start-up byte on each side, whether or not
    // there are PDOs, so the file lists both start-up modules whenever the option is on.
    if (startUp)
        modules.append({QStringLiteral("Enable StartUp IN"), true, 1, 4});
    // The option alone is not enough: without the node-guard file present, no module is added.
    if (d.nodeGuard && d.nodeGuard->exists()) {
        // One status bit per guarded node; no nodes, no module.
        const qsizetype nodes = d.nodeGuard->rows(0)->size();
        // Rounds up to whole bytes: 9 nodes need (9 + 7) / 8 = 2 bytes, 8 nodes need 1 and no
        // nodes need 0.
        const qsizetype bytes = (nodes + 7) / 8;
        // 129 nodes need 17 bytes and fail here, with the limits of 16 bytes and 128 nodes named
        // in the message.
        if (bytes > kMaxObjectModuleBytes)
            return Error{d.nodeGuard->path(), {},
                         QStringLiteral("%1 guarded nodes need %2 status bytes; a GSD module holds at most %3 "
                                        "(%4 nodes)")
                             .arg(nodes)
                             .arg(bytes)
                             .arg(kMaxObjectModuleBytes)
                             .arg(kMaxObjectModuleBytes * 8)};
        if (bytes > 0)
            modules.append({QStringLiteral("Node Guard IN"), true, int(bytes), 3});
    }
    if (Failure f = rows({&d.sdo, L::SdoServerIn}, "SDO Server", "OUT", false, 3))
        return *f;
    if (Failure f = rows({&d.sdoClient, L::SdoClientOut}, "SDO Client", "OUT", false, 3))
        return *f;
    if (Failure f = rows({&d.pdo, L::PdoIn}, "TPDO", "OUT", false, 4))
        return *f;
    if (startUp)
        modules.append({QStringLiteral("Enable StartUp OUT"), false, 1, 4});
    return modules;
}

// ---- Writing

constexpr qint32 roundedUpModules(qint32 length)
{
    // Whole 64-byte modules, rounded up: 130 bytes give (130 + 63) / 64 = 3, and 0 or less gives
    // none.
    return length > 0 ? (length + kFixedModuleBytes - 1) / kFixedModuleBytes : 0;
}

QString hex2(int value)
{
    // hex2(63) gives "3F" and hex2(5) gives "05".
    return QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

// Three lines: a rule of width W, the title line filled with "=" to width W, the rule again; then an empty line.
void appendBanner(QStringList& lines, int width, const QString& title)
{
    // The width includes the leading ';', so width 79 gives ';' plus 78 '='.
    const QString rule = QLatin1Char(';') + QString(width - 1, QLatin1Char('='));
    QString titleLine = QStringLiteral(";==== ") + title + QLatin1Char(' ');
    // Title "User-Prm-Data" makes a 20-character start, and 59 '=' bring the line to 79.
    titleLine += QString(width - titleLine.size(), QLatin1Char('='));
    lines << rule << titleLine << rule << QString();
}

void appendHeaderBox(QStringList& lines)
{
    const QString rule(80, QLatin1Char('='));
    const QString indent(10, QLatin1Char(' '));
    const QStringList contents = {
        rule,
        QString(),
        QStringLiteral("Vendor:   Velmora s.r.l."),
        indent + QStringLiteral("Example Street, 1"),
        indent + QStringLiteral("00000 Sampleton"),
        indent + QStringLiteral("(EX) - EXAMPLELAND"),
        indent + QStringLiteral("Tel. : +1 555 0100"),
        indent + QStringLiteral("FAX. : +1 555 0101"),
        indent + QStringLiteral("eMail: support@example.com"),
        QString(),
        rule,
        QString(),
        QStringLiteral("Function :     CANopen / PROFIBUS Slave - Converter"),
        QString(),
        QString(),
        QStringLiteral("Order Number : GW58213"),
        QString(),
        QString(),
    };
    lines << QStringLiteral(";")
          << QStringLiteral(";********************** CANopen / PROFIBUS Slave - Converter ************************");
    // Each row is padded to 81 characters between ";* " and "*", 85 in all, the same width as the
    // closing ';' plus 84 '*'.
    for (const QString& content : contents)
        lines << QStringLiteral(";* ") + content.leftJustified(81) + QLatin1Char('*');
    lines << QLatin1Char(';') + QString(84, QLatin1Char('*')) << QString() << QString()
          << QStringLiteral("#Profibus_DP") << QString() << QString();
}

void appendFixedSections(QStringList& lines)
{
    appendBanner(lines, 85, QStringLiteral("Prm-Text-Def-List"));
    // Prm_Text_Ref=N in the parameter blocks below refers to the PrmText=N list written here.
    lines << QStringLiteral("PrmText=1") << QStringLiteral("Text(0)=\"disable\"") << QStringLiteral("Text(1)=\"enable\"")
          << QStringLiteral("EndPrmText") << QString()
          << QStringLiteral("PrmText  = 2") << QStringLiteral("Text(0)  = \"clock up\"")
          << QStringLiteral("Text(1)  = \"clock down\"") << QStringLiteral("EndPrmText") << QString()
          << QStringLiteral("PrmText  = 3") << QStringLiteral("Text(1)  = \"10\"") << QStringLiteral("Text(2)  = \"20\"")
          << QStringLiteral("Text(3)  = \"30\"") << QStringLiteral("Text(4)  = \"40\"")
          << QStringLiteral("Text(5)  = \"50\"") << QStringLiteral("EndPrmText") << QString() << QString();

    appendBanner(lines, 86, QStringLiteral("Ext-User-Prm-Data-Def-List"));
    const QList<QStringList> parameterBlocks = {
        {QStringLiteral("ExtUserPrmData=1 \"[SlotNumber]\""), QStringLiteral("Unsigned8 0 0-32")},
        {QStringLiteral("ExtUserPrmData=2 \"Diagnostic Alarm\""), QStringLiteral("Bit(0) 0 0-1"),
         QStringLiteral("Prm_Text_Ref=1")},
        {QStringLiteral("ExtUserPrmData=3 \"Process Alarm\""), QStringLiteral("Bit(1) 0 0-1"),
         QStringLiteral("Prm_Text_Ref=1")},
        {QStringLiteral("ExtUserPrmData=4 \"Counter mode\""), QStringLiteral("Unsigned8 0 0-1"),
         QStringLiteral("Prm_Text_Ref=2")},
        {QStringLiteral("ExtUserPrmData=5 \"Counter timebase (ms)\""), QStringLiteral("Unsigned8 1 1-5"),
         QStringLiteral("Prm_Text_Ref=3")},
        {QStringLiteral("ExtUserPrmData=6 \"Counter high-limit\""), QStringLiteral("Unsigned16 65535 0-65535")},
        {QStringLiteral("ExtUserPrmData=7 \"Counter low-limit\""), QStringLiteral("Unsigned16 0 0-65535")},
    };
    // Each block is closed by EndExtUserPrmData and one empty line.
    for (const QStringList& block : parameterBlocks)
        lines << block << QStringLiteral("EndExtUserPrmData") << QString();
    lines << QString();

    appendBanner(lines, 86, QStringLiteral("General DP Keywords"));
    lines << QStringLiteral("GSD_Revision = 5") << QStringLiteral("Vendor_Name = \"Velmora\"")
          << QStringLiteral("Model_Name = \"GW58213\"") << QStringLiteral("Revision = \"1.00\"")
          << QStringLiteral("Ident_Number = 0xAFFE") << QStringLiteral("Protocol_Ident = 0")
          << QStringLiteral("Station_Type = 0") << QStringLiteral("FMS_supp = 0")
          << QStringLiteral("Hardware_Release = \"V1.00\"") << QStringLiteral("Software_Release = \"V1.00\"")
          << QStringLiteral("Redundancy = 0") << QStringLiteral("Repeater_Ctrl_Sig = 2") << QStringLiteral("24V_Pins = 0")
          << QString() << QString();

    appendBanner(lines, 79, QStringLiteral("Supported baudrates"));
    lines << QStringLiteral("9.6_supp = 1") << QStringLiteral("19.2_supp = 1") << QStringLiteral("45.45_supp = 1")
          << QStringLiteral("93.75_supp = 1") << QStringLiteral("187.5_supp = 1") << QStringLiteral("500_supp = 1")
          << QStringLiteral("1.5M_supp = 1") << QStringLiteral("3M_supp = 1") << QStringLiteral("6M_supp = 1")
          << QStringLiteral("12M_supp = 1") << QString()
          << QStringLiteral("MaxTsdr_9.6=15") << QStringLiteral("MaxTsdr_19.2=15") << QStringLiteral("MaxTsdr_45.45=15")
          << QStringLiteral("MaxTsdr_93.75=15") << QStringLiteral("MaxTsdr_187.5=15") << QStringLiteral("MaxTsdr_500=15")
          << QStringLiteral("MaxTsdr_1.5M=20") << QStringLiteral("MaxTsdr_3M=35") << QStringLiteral("MaxTsdr_6M=50")
          << QStringLiteral("MaxTsdr_12M=95") << QString() << QString();
}

void appendSlaveValues(QStringList& lines, const GsdData& data)
{
    appendBanner(lines, 79, QStringLiteral("Slave specific values"));
    // Only Max_Module and the length lines vary with the project; Max_Data_Len is the sum of the
    // two lengths, so 20 in and 12 out give 32.
    lines << QStringLiteral("OrderNumber=\"GW58213\"") << QStringLiteral("Slave_Family = 9@Velmora@GW58213")
          << QStringLiteral("Implementation_Type = \"VPC3+\"")
          << QStringLiteral("Info_Text=\"Velmora: Gateway CANopen to ProfiBus Slave\"")
          << QStringLiteral("Bitmap_Device = \"DPV0_1N\"") << QStringLiteral("Bitmap_SF=\"DPV0_1S\"") << QString()
          << QStringLiteral("Freeze_Mode_supp=1") << QStringLiteral("Sync_Mode_supp=1") << QStringLiteral("Fail_Safe=1")
          << QStringLiteral("Auto_Baud_supp=1") << QStringLiteral("Set_Slave_Add_supp=0") << QString()
          << QStringLiteral("Min_Slave_Intervall=6") << QString()
          << QStringLiteral("Modular_Station=1") << QStringLiteral("Max_Module=%1").arg(data.moduleCount())
          << QStringLiteral("Modul_Offset=1") << QStringLiteral("Max_Input_Len=%1").arg(data.inputLength())
          << QStringLiteral("Max_Output_Len=%1").arg(data.outputLength())
          << QStringLiteral("Max_Data_Len=%1").arg(data.inputLength() + data.outputLength())
          << QStringLiteral("Max_Diag_Data_Len=18") << QString()
          << QStringLiteral("WD_Base_1ms_supp = 1") << QStringLiteral("Publisher_supp = 1") << QString();

    appendBanner(lines, 79, QStringLiteral("User-Prm-Data"));
    lines << QStringLiteral("Max_User_Prm_Data_Len = 12") << QStringLiteral("Ext_User_Prm_Data_Const(0)= 0x00,0x00,0x00")
          << QString();

    appendBanner(lines, 79, QStringLiteral("Modulstatus"));
    // Slot 1 gets diagnostic area 24 - 25 and slot 2 gets 26 - 27, from 22 + 2·slot and 23 +
    // 2·slot.
    for (int slot = 1; slot <= 2; ++slot) {
        lines << QStringLiteral("Unit_Diag_Area = %1 - %2").arg(22 + 2 * slot).arg(23 + 2 * slot)
              << QStringLiteral("Value(1)= \"Slot %1: Module error\"").arg(slot)
              << QStringLiteral("Value(2)= \"Slot %1: Wrong module\"").arg(slot)
              << QStringLiteral("Value(3)= \"Slot %1: No module\"").arg(slot) << QStringLiteral("Unit_Diag_Area_End");
    }
    lines << QString() << QString();
}

// A module is its line, its reference number alone, and "EndModule".
void appendModule(QStringList& lines, const QString& moduleLine, int reference)
{
    // The reference on its own line is the same number shown as PORT in the module line and used
    // as the slot number by appendSlots.
    lines << moduleLine << QString::number(reference) << QStringLiteral("EndModule");
}

// The area cut into 64-byte modules; the last one holds the rest.
void appendFixedModules(QStringList& lines, int& reference, qint32 length, const char* label, const char* identifier)
{
    const qint32 count = roundedUpModules(length);
    for (qint32 m = 1; m <= count; ++m) {
        // Every module but the last carries 64 bytes, so 130 bytes make 64, 64 and 2.
        const qint32 bytes = m < count ? kFixedModuleBytes : length - (count - 1) * kFixedModuleBytes;
        // The counter is shared with the caller, so output modules are numbered on from the input
        // ones.
        ++reference;
        // The second value is the byte count minus 1: the first full DI module reads Module="DI
        // (PORT1)    " 0x42,0x3F,0x00,0x01.
        appendModule(lines,
                     QStringLiteral("Module=\"%1  (PORT%2)    \" %3,0x%4,0x00,0x%5")
                         .arg(QString::fromLatin1(label))
                         .arg(reference)
                         .arg(QString::fromLatin1(identifier), hex2(bytes - 1), hex2(reference)),
                     reference);
    }
}

void appendModuleList(QStringList& lines, const GsdData& data)
{
    appendBanner(lines, 79, QStringLiteral("Module-Definition-List"));
    int reference = 0;
    // Objects map: the identifier digit is 1 for data the master reads and 2 for data it writes,
    // followed by length minus 1 in one hex digit.
    if (data.objectsMap) {
        for (const GsdObjectModule& module : data.objectModules) {
            ++reference;
            // "RPDO 3 IN" with reference 5, 4 blanks and 8 bytes gives Module="RPDO 3 IN (PORT5)
            // " 0x17.
            appendModule(lines,
                         QStringLiteral("Module=\"%1 (PORT%2)%3\" 0x%4%5")
                             .arg(module.name)
                             .arg(reference)
                             .arg(QString(module.blanksBeforeQuote, QLatin1Char(' ')))
                             .arg(module.toMaster ? QLatin1Char('1') : QLatin1Char('2'))
                             .arg(QString::number(module.length - 1, 16).toUpper()),
                         reference);
        }
    } else {
        // Input modules come first, then output, both numbered by the one reference counter.
        appendFixedModules(lines, reference, data.fixedInputLength, "DI", "0x42");
        appendFixedModules(lines, reference, data.fixedOutputLength, "DO", "0x82");
    }
    lines << QString() << QString() << QString();
}

void appendSlots(QStringList& lines, const GsdData& data)
{
    // Slot s holds module s by default and allows only module s.
    lines << QStringLiteral("SlotDefinition");
    // Every %1 takes s, so slot 3 gives Slot(3) = "Slot 3" 3 3; references also run from 1 to
    // moduleCount, so each slot names an existing module.
    for (qint32 s = 1; s <= data.moduleCount(); ++s)
        lines << QStringLiteral("Slot(%1) = \"Slot %1\" %1 %1").arg(s);
    lines << QStringLiteral("EndSlotDefinition") << QString() << QString() << QString() << QString();
}

} // namespace

qint32 GsdData::inputLength() const
{
    // Input is what the master reads: the toMaster modules in objects-map mode, otherwise the area
    // filled from Profi_NB_OUT.
    if (!objectsMap)
        return fixedInputLength;
    qint32 total = 0;
    for (const GsdObjectModule& module : objectModules)
        total += module.toMaster ? module.length : 0;
    return total;
}

qint32 GsdData::outputLength() const
{
    if (!objectsMap)
        return fixedOutputLength;
    qint32 total = 0;
    for (const GsdObjectModule& module : objectModules)
        total += module.toMaster ? 0 : module.length;
    return total;
}

qint32 GsdData::moduleCount() const
{
    // Fixed mode counts the 64-byte pieces of both areas: 130 input and 0 output bytes give 3 + 0
    // = 3 modules.
    if (objectsMap)
        return qint32(objectModules.size());
    return roundedUpModules(fixedInputLength) + roundedUpModules(fixedOutputLength);
}

Result<GsdData> Read_GSD_Data(const QString& projectFolder)
{
    GsdData data;
    const ProjectDocumentPaths paths = ProjectDocumentPaths::inFolder(projectFolder);
    // An unreadable settings document is an error; a readable result may still hold no settings.
    const auto read = readCommunicationSettings(paths.parGen);
    if (!read)
        return read.error();
    // Without settings, the GsdData defaults are returned untouched.
    if (!read->has_value())
        return data;
    const CommunicationSettings& settings = **read;

    data.objectsMap = settings.option(ParGenField::GDS_PDO);
    if (!data.objectsMap) {
        // Profi_NB_IN is the area the master writes, Profi_NB_OUT the one it reads.
        const auto areaSize = [&settings](ParGenField element) -> Result<qint32> {
            // A missing or non-numeric value counts as 0 bytes; anything outside 0 to
            // kProfibusAreaBytes is an error that names the element.
            const qint32 size = settings.value(element).signedNumber().value_or(0);
            if (size < 0 || size > kProfibusAreaBytes)
                return Error{settings.path(), QStringLiteral("element ") + parGenElementName(element),
                             QStringLiteral("the area size %1 is outside 0 to %2").arg(size).arg(kProfibusAreaBytes)};
            return size;
        };
        // Profi_NB_IN is checked first, so its error is the one reported when both sizes are out
        // of range.
        const auto output = areaSize(ParGenField::Profi_NB_IN);
        if (!output)
            return output.error();
        const auto input = areaSize(ParGenField::Profi_NB_OUT);
        if (!input)
            return input.error();
        data.fixedOutputLength = *output;
        data.fixedInputLength = *input;
        return data;
    }

    // Only the documents the modules come from are read, in this order.
    ModuleDocuments documents;
    // Loaded in this order and stopped at the first failure, so a bad PDO document keeps any
    // problem in the SDO documents from being reported.
    const std::pair<MappingDocument*, const QString*> order[] = {
        {&documents.pdo, &paths.pdo}, {&documents.sdo, &paths.sdo}, {&documents.sdoClient, &paths.sdoClient}};
    for (const auto& [document, path] : order) {
        auto loaded = readMappingDocumentFile(document->layout(), *path);
        if (!loaded)
            return loaded.error();
        *document = std::move(loaded).value();
    }
    // Read only with the option on; otherwise nodeGuard stays empty and no node-guard module
    // appears.
    if (settings.option(ParGenField::Node_Guard)) {
        auto loaded = readMappingDocumentFile(nodeGuardLayout(), paths.nodeGuard);
        if (!loaded)
            return loaded.error();
        documents.nodeGuard = std::move(loaded).value();
    }

    // The start-up option only adds the two one-byte modules and changes none of the others.
    auto modules = readObjectModules(documents, settings.option(ParGenField::En_Start_Up));
    if (!modules)
        return modules.error();
    data.objectModules = std::move(modules).value();
    return data;
}

Failure checkGsdLimits(const GsdData& data)
{
    // Fixed mode needs no check here, since both area sizes were range-checked while reading.
    if (!data.objectsMap)
        return std::nullopt;
    // Checked in this order and the first limit exceeded wins, so 240 modules fail before any byte
    // count is looked at; these errors name no file or location.
    if (data.moduleCount() > kMaxModules)
        return Error{{}, {}, kTooManyModules};
    if (data.outputLength() > kProfibusAreaBytes)
        return Error{{}, {}, kTooMuchMasterOutput};
    if (data.inputLength() > kProfibusAreaBytes)
        return Error{{}, {}, kTooMuchMasterInput};
    return std::nullopt;
}

QStringList gsdLines(const GsdData& data)
{
    // Sections go in file order; appendModuleList and appendSlots both number modules from 1, so
    // slot s and module s agree.
    QStringList lines;
    appendHeaderBox(lines);
    appendFixedSections(lines);
    appendSlaveValues(lines, data);
    appendModuleList(lines, data);
    appendSlots(lines, data);
    return lines;
}

Result<QStringList> Write_GSD(const QString& projectFolder)
{
    const auto data = Read_GSD_Data(projectFolder);
    if (!data)
        return data.error();
    if (Failure failure = checkGsdLimits(*data))
        return *failure;
    // Returns the text without writing it; saveGsdFile writes it to disk.
    return gsdLines(*data);
}

Failure saveGsdFile(const QString& projectFolder, const QString& path)
{
    const auto lines = Write_GSD(projectFolder);
    if (!lines)
        return lines.error();
    // Reached only when reading, checking and building all succeeded, so any failure returns
    // before a file is written.
    return writeCrLfTextFile(path, *lines);
}

} // namespace tessaro

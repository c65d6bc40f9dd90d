/*
 * Tests for the GSD writer, which turns the documents of a project folder into the lines of a GSD
 * file. Write_GSD returns the lines or an error. saveGsdFile also writes them and leaves the
 * target untouched on any error. ParGen.xml picks the layout: with GDS_PDO 1 the modules come from
 * the SDO, SDO client, PDO and node guarding tables and the options for start-up and node
 * guarding, otherwise they only split the two area sizes into modules. GsdProject builds a folder
 * from document texts, and the helpers below pick the module, slot and size lines out of the
 * result.
 */
#include "description/gsd_writer.h"
#include "gsd_project.h"
#include "support/test_files.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaro;

// The GSD file of a project: both module layouts, the limits of the objects map,
// the fixed text, and the file written only once the whole text is built.
class GsdWriterTest : public QObject {
    Q_OBJECT
private slots:
    void fixedLayoutExample();
    void objectsMapExample();
    void fixedLayoutModules_data();
    void fixedLayoutModules();
    void objectsMapModules_data();
    void objectsMapModules();
    void limits_data();
    void limits();
    void documentErrors_data();
    void documentErrors();
    void fixedTextFollowsItsLayout();
    void noStateCarriesOverBetweenRuns();
    void wholeFileMatchesGolden();
};

namespace {

// The rule and title lines around the module list. The title marks where fromModuleBanner starts
// to cut.
const QString kModuleBannerRule = QStringLiteral(
    ";==============================================================================");
const QString kModuleBannerTitle = QStringLiteral(
    ";==== Module-Definition-List ==================================================");

// On an error this prints the message and returns no lines, so every later comparison fails and
// the message shows why.
QStringList writeGsd(const GsdProject& project)
{
    const auto lines = Write_GSD(project.folder());
    if (!lines) {
        qWarning("%s", qPrintable(lines.error().text()));
        return {};
    }
    return *lines;
}

// From the title line of the module list banner to the end of the file.
QStringList fromModuleBanner(const QStringList& lines)
{
    // A missing title gives an empty list rather than the whole file.
    const qsizetype title = lines.indexOf(kModuleBannerTitle);
    return title < 0 ? QStringList{} : lines.mid(title);
}

// Keeps the order of the file, so a comparison checks order as well as content.
QStringList linesStartingWith(const QStringList& lines, const QString& prefix)
{
    QStringList found;
    for (const QString& line : lines) {
        if (line.startsWith(prefix))
            found << line;
    }
    return found;
}

// Max_Module, Max_Input_Len, Max_Output_Len and Max_Data_Len.
QStringList sizeLines(const QStringList& lines)
{
    // Lines appear in file order, not in the order of the keys.
    QStringList found;
    for (const QString& line : lines) {
        for (const char* key : {"Max_Module=", "Max_Input_Len=", "Max_Output_Len=", "Max_Data_Len="}) {
            if (line.startsWith(QLatin1String(key)))
                found << line;
        }
    }
    return found;
}

// Max_Data_Len is always input plus output, e.g. sizes(3, 100, 10) gives Max_Data_Len=110.
QStringList sizes(int modules, int input, int output)
{
    return {QStringLiteral("Max_Module=%1").arg(modules), QStringLiteral("Max_Input_Len=%1").arg(input),
            QStringLiteral("Max_Output_Len=%1").arg(output), QStringLiteral("Max_Data_Len=%1").arg(input + output)};
}

// Objects map with both area sizes at 244. In this layout those sizes are ignored, see the row
// "area sizes of ParGen.xml do not count".
QMap<QString, QString> objectsMapOptions(const QString& startUp, const QString& nodeGuard)
{
    return {{QStringLiteral("GDS_PDO"), QStringLiteral("1")},
            {QStringLiteral("En_Start_Up"), startUp},
            {QStringLiteral("Node_Guard"), nodeGuard},
            {QStringLiteral("Profi_NB_IN"), QStringLiteral("244")},
            {QStringLiteral("Profi_NB_OUT"), QStringLiteral("244")}};
}

QString objectsMap(const QString& startUp = QStringLiteral("0"), const QString& nodeGuard = QStringLiteral("0"))
{
    return parGenXml(objectsMapOptions(startUp, nodeGuard));
}

// GDS_PDO 0 selects the fixed layout, where only the two area sizes matter.
QString fixedLayout(const QString& profiNbIn, const QString& profiNbOut)
{
    return parGenXml({{QStringLiteral("GDS_PDO"), QStringLiteral("0")},
                      {QStringLiteral("Profi_NB_IN"), profiNbIn},
                      {QStringLiteral("Profi_NB_OUT"), profiNbOut}});
}

} // namespace

void GsdWriterTest::fixedLayoutExample()
{
    // Profi_NB_OUT 100 becomes Max_Input_Len and Profi_NB_IN 10 becomes Max_Output_Len.
    const GsdProject project(fixedLayout(QStringLiteral("10"), QStringLiteral("100")));
    const QStringList lines = writeGsd(project);

    const qsizetype sizesAt = lines.indexOf(QStringLiteral("Max_Module=3"));
    QVERIFY(sizesAt > 0);
    // The line before Max_Module and the five after it, in their fixed order.
    QCOMPARE(lines.mid(sizesAt - 1, 7),
             QStringList({"Modular_Station=1", "Max_Module=3", "Modul_Offset=1", "Max_Input_Len=100",
                          "Max_Output_Len=10", "Max_Data_Len=110", "Max_Diag_Data_Len=18"}));
    // 100 input bytes become modules of 64 and 36 bytes, whose length bytes are 0x3F and 0x23, one
    // less than the size. The 10 output bytes follow as 0x09. The last byte of each module is its
    // port, which counts on across both directions.
    QCOMPARE(fromModuleBanner(lines),
             QStringList({kModuleBannerTitle,
                          kModuleBannerRule,
                          "",
                          "Module=\"DI  (PORT1)    \" 0x42,0x3F,0x00,0x01",
                          "1",
                          "EndModule",
                          "Module=\"DI  (PORT2)    \" 0x42,0x23,0x00,0x02",
                          "2",
                          "EndModule",
                          "Module=\"DO  (PORT3)    \" 0x82,0x09,0x00,0x03",
                          "3",
                          "EndModule",
                          "",
                          "",
                          "",
                          "SlotDefinition",
                          "Slot(1) = \"Slot 1\" 1 1",
                          "Slot(2) = \"Slot 2\" 2 2",
                          "Slot(3) = \"Slot 3\" 3 3",
                          "EndSlotDefinition",
                          "",
                          "",
                          "",
                          ""}));
}

void GsdWriterTest::objectsMapExample()
{
    // The sdoXml and pdoXml lists go first to the OUT modules and second to the IN modules. Node
    // guarding of 10 nodes takes 2 status bytes.
    const GsdProject project(objectsMap(QStringLiteral("1"), QStringLiteral("1")), sdoXml({1}, {4, 2}), {},
                             pdoXml({3}, {8}), nodeGuardXml(10));
    const QStringList lines = writeGsd(project);

    // Input 4 + 2 SDO, 8 RPDO, 1 start-up and 2 node guard bytes is 17. Output 1 SDO, 3 TPDO and 1
    // start-up byte is 5. That makes eight modules.
    QCOMPARE(sizeLines(lines), sizes(8, 17, 5));
    // IN modules come first, in the order SDO server, RPDO, start-up, node guard, then the OUT
    // modules. Each length byte is 0x10 or 0x20 plus the size less one.
    QCOMPARE(fromModuleBanner(lines),
             QStringList({kModuleBannerTitle,
                          kModuleBannerRule,
                          "",
                          "Module=\"SDO Server 1 IN (PORT1)   \" 0x13",
                          "1",
                          "EndModule",
                          "Module=\"SDO Server 2 IN (PORT2)   \" 0x11",
                          "2",
                          "EndModule",
                          "Module=\"RPDO 1 IN (PORT3)    \" 0x17",
                          "3",
                          "EndModule",
                          "Module=\"Enable StartUp IN (PORT4)    \" 0x10",
                          "4",
                          "EndModule",
                          "Module=\"Node Guard IN (PORT5)   \" 0x11",
                          "5",
                          "EndModule",
                          "Module=\"SDO Server 1 OUT (PORT6)   \" 0x20",
                          "6",
                          "EndModule",
                          "Module=\"TPDO 1 OUT (PORT7)    \" 0x22",
                          "7",
                          "EndModule",
                          "Module=\"Enable StartUp OUT (PORT8)    \" 0x20",
                          "8",
                          "EndModule",
                          "",
                          "",
                          "",
                          "SlotDefinition",
                          "Slot(1) = \"Slot 1\" 1 1",
                          "Slot(2) = \"Slot 2\" 2 2",
                          "Slot(3) = \"Slot 3\" 3 3",
                          "Slot(4) = \"Slot 4\" 4 4",
                          "Slot(5) = \"Slot 5\" 5 5",
                          "Slot(6) = \"Slot 6\" 6 6",
                          "Slot(7) = \"Slot 7\" 7 7",
                          "Slot(8) = \"Slot 8\" 8 8",
                          "EndSlotDefinition",
                          "",
                          "",
                          "",
                          ""}));
}

void GsdWriterTest::fixedLayoutModules_data()
{
    QTest::addColumn<QString>("parGen");
    QTest::addColumn<QStringList>("modules");
    QTest::addColumn<QStringList>("sizeLines");

    // Profi_NB_OUT is what the master reads (DI), Profi_NB_IN what it writes (DO).
    QTest::newRow("200 input bytes, no limit in this layout")
        << fixedLayout(QStringLiteral("0"), QStringLiteral("200"))
        << QStringList{"Module=\"DI  (PORT1)    \" 0x42,0x3F,0x00,0x01", "Module=\"DI  (PORT2)    \" 0x42,0x3F,0x00,0x02",
                       "Module=\"DI  (PORT3)    \" 0x42,0x3F,0x00,0x03", "Module=\"DI  (PORT4)    \" 0x42,0x07,0x00,0x04"}
        << sizes(4, 200, 0);
    // 64 bytes fit one module, which is the largest in this layout; 65 would need a second.
    QTest::newRow("exactly 64 bytes") << fixedLayout(QStringLiteral("64"), QStringLiteral("0"))
                                      << QStringList{"Module=\"DO  (PORT1)    \" 0x82,0x3F,0x00,0x01"} << sizes(1, 0, 64);
    QTest::newRow("exactly 128 bytes")
        << fixedLayout(QStringLiteral("0"), QStringLiteral("128"))
        << QStringList{"Module=\"DI  (PORT1)    \" 0x42,0x3F,0x00,0x01", "Module=\"DI  (PORT2)    \" 0x42,0x3F,0x00,0x02"}
        << sizes(2, 128, 0);
    QTest::newRow("one byte each way")
        << fixedLayout(QStringLiteral("1"), QStringLiteral("1"))
        << QStringList{"Module=\"DI  (PORT1)    \" 0x42,0x00,0x00,0x01", "Module=\"DO  (PORT2)    \" 0x82,0x00,0x00,0x02"}
        << sizes(2, 1, 1);
    // Both hexadecimal notations read as 244, which is 3 modules of 64 and one of 52 bytes (0x33)
    // on each side.
    QTest::newRow("244 both ways, hexadecimal sizes")
        << fixedLayout(QStringLiteral("0xF4"), QStringLiteral("$F4"))
        << QStringList{"Module=\"DI  (PORT1)    \" 0x42,0x3F,0x00,0x01", "Module=\"DI  (PORT2)    \" 0x42,0x3F,0x00,0x02",
                       "Module=\"DI  (PORT3)    \" 0x42,0x3F,0x00,0x03", "Module=\"DI  (PORT4)    \" 0x42,0x33,0x00,0x04",
                       "Module=\"DO  (PORT5)    \" 0x82,0x3F,0x00,0x05", "Module=\"DO  (PORT6)    \" 0x82,0x3F,0x00,0x06",
                       "Module=\"DO  (PORT7)    \" 0x82,0x3F,0x00,0x07", "Module=\"DO  (PORT8)    \" 0x82,0x33,0x00,0x08"}
        << sizes(8, 244, 244);
    QTest::newRow("both lengths 0") << fixedLayout(QStringLiteral("0"), QStringLiteral("0")) << QStringList{}
                                    << sizes(0, 0, 0);
    // Without ParGen.xml the fixed layout is used with both sizes at 0.
    QTest::newRow("no ParGen.xml") << QString() << QStringList{} << sizes(0, 0, 0);
    QTest::newRow("sizes missing or not numbers count as 0")
        << parGenXml({{QStringLiteral("Profi_NB_IN"), QStringLiteral("abc")}}) << QStringList{} << sizes(0, 0, 0);
    // Only GDS_PDO 1 selects the objects map; any other value gives the fixed layout.
    QTest::newRow("GDS_PDO 2 is not the objects map")
        << parGenXml({{QStringLiteral("GDS_PDO"), QStringLiteral("2")},
                      {QStringLiteral("Profi_NB_IN"), QStringLiteral("10")},
                      {QStringLiteral("Profi_NB_OUT"), QStringLiteral("0")}})
        << QStringList{"Module=\"DO  (PORT1)    \" 0x82,0x09,0x00,0x01"} << sizes(1, 0, 10);
    QTest::newRow("start-up, node guarding and triggered SDO add nothing")
        << parGenXml({{QStringLiteral("GDS_PDO"), QStringLiteral("0")},
                      {QStringLiteral("En_Start_Up"), QStringLiteral("1")},
                      {QStringLiteral("Node_Guard"), QStringLiteral("1")},
                      {QStringLiteral("TSDO_Enable"), QStringLiteral("1")},
                      {QStringLiteral("Profi_NB_IN"), QStringLiteral("10")},
                      {QStringLiteral("Profi_NB_OUT"), QStringLiteral("0")}})
        << QStringList{"Module=\"DO  (PORT1)    \" 0x82,0x09,0x00,0x01"} << sizes(1, 0, 10);
}

void GsdWriterTest::fixedLayoutModules()
{
    QFETCH(QString, parGen);
    QFETCH(QStringList, modules);
    QFETCH(QStringList, sizeLines);

    // Mapping documents do not matter in this layout.
    const GsdProject project(parGen, sdoXml({4}, {4}), sdoXml({2}, {2}), pdoXml({8}, {8}), nodeGuardXml(3));
    const QStringList lines = writeGsd(project);
    QCOMPARE(linesStartingWith(lines, QStringLiteral("Module=")), modules);
    QCOMPARE(::sizeLines(lines), sizeLines);
    // One slot per module.
    QCOMPARE(linesStartingWith(lines, QStringLiteral("Slot(")).size(), modules.size());
    // With no modules the slot list is empty, and its two closing keywords follow each other
    // directly.
    if (modules.isEmpty()) {
        const qsizetype slotsAt = lines.indexOf(QStringLiteral("SlotDefinition"));
        QCOMPARE(lines.value(slotsAt + 1), QStringLiteral("EndSlotDefinition"));
    }
}

void GsdWriterTest::objectsMapModules_data()
{
    QTest::addColumn<QString>("parGen");
    QTest::addColumn<QString>("sdo");
    QTest::addColumn<QString>("sdoClient");
    QTest::addColumn<QString>("pdo");
    QTest::addColumn<QString>("nodeGuard");
    QTest::addColumn<QStringList>("modules");
    QTest::addColumn<QStringList>("sizeLines");

    // Start-up adds a one-byte module to each side after the tables of that side. This gives 5 + 1
    // input and 2 + 1 output bytes.
    QTest::newRow("start-up counts one byte and one module on each side")
        << objectsMap(QStringLiteral("1")) << QString() << QString() << pdoXml({2}, {5}) << QString()
        << QStringList{"Module=\"RPDO 1 IN (PORT1)    \" 0x14", "Module=\"Enable StartUp IN (PORT2)    \" 0x10",
                       "Module=\"TPDO 1 OUT (PORT3)    \" 0x21", "Module=\"Enable StartUp OUT (PORT4)    \" 0x20"}
        << sizes(4, 6, 3);
    QTest::newRow("start-up without pdo.xml still lists both modules")
        << objectsMap(QStringLiteral("1")) << sdoXml({}, {2}) << QString() << QString() << QString()
        << QStringList{"Module=\"SDO Server 1 IN (PORT1)   \" 0x11", "Module=\"Enable StartUp IN (PORT2)    \" 0x10",
                       "Module=\"Enable StartUp OUT (PORT3)    \" 0x20"}
        << sizes(3, 3, 1);
    QTest::newRow("start-up off") << objectsMap(QStringLiteral("0")) << QString() << QString() << pdoXml({2}, {})
                                  << QString() << QStringList{"Module=\"TPDO 1 OUT (PORT1)    \" 0x21"} << sizes(1, 0, 2);
    // Numbering starts again at 1 for each table, while ports run on from 1 to 11. Server 1 IN
    // holds 4 bytes and client 2 IN holds 1 byte (0x10).
    QTest::newRow("k restarts for each table, references run on")
        << objectsMap() << sdoXml({1, 2}, {4, 4}) << sdoXml({2, 1}, {4, 2}) << pdoXml({1}, {8, 1}) << QString()
        << QStringList{"Module=\"SDO Server 1 IN (PORT1)   \" 0x13",   "Module=\"SDO Server 2 IN (PORT2)   \" 0x13",
                       "Module=\"SDO Client 1 IN (PORT3)   \" 0x11",   "Module=\"SDO Client 2 IN (PORT4)   \" 0x10",
                       "Module=\"RPDO 1 IN (PORT5)    \" 0x17",        "Module=\"RPDO 2 IN (PORT6)    \" 0x10",
                       "Module=\"SDO Server 1 OUT (PORT7)   \" 0x20",  "Module=\"SDO Server 2 OUT (PORT8)   \" 0x21",
                       "Module=\"SDO Client 1 OUT (PORT9)   \" 0x23",  "Module=\"SDO Client 2 OUT (PORT10)   \" 0x21",
                       "Module=\"TPDO 1 OUT (PORT11)    \" 0x20"}
        << sizes(11, 4 + 4 + 2 + 1 + 8 + 1, 1 + 2 + 4 + 2 + 1);
    // Sizes above 8 are allowed in this layout: the 16-byte TPDO gets length nibble F, giving
    // 0x2F.
    QTest::newRow("length codes 3 and 7, 16 bytes is F")
        << objectsMap() << sdoXml({}, {4}) << QString() << pdoXml({16}, {8}) << QString()
        << QStringList{"Module=\"SDO Server 1 IN (PORT1)   \" 0x13", "Module=\"RPDO 1 IN (PORT2)    \" 0x17",
                       "Module=\"TPDO 1 OUT (PORT3)    \" 0x2F"}
        << sizes(3, 12, 16);
    // Node guarding takes one status byte per eight nodes, rounded up: 9 nodes need 2 bytes
    // (0x11).
    QTest::newRow("9 guarded nodes take 2 bytes")
        << objectsMap(QStringLiteral("0"), QStringLiteral("1")) << QString() << QString() << QString() << nodeGuardXml(9)
        << QStringList{"Module=\"Node Guard IN (PORT1)   \" 0x11"} << sizes(1, 2, 0);
    QTest::newRow("8 guarded nodes take 1 byte")
        << objectsMap(QStringLiteral("0"), QStringLiteral("1")) << QString() << QString() << QString() << nodeGuardXml(8)
        << QStringList{"Module=\"Node Guard IN (PORT1)   \" 0x10"} << sizes(1, 1, 0);
    // 128 nodes need 16 bytes, the most a module holds; 129 is refused in documentErrors.
    QTest::newRow("128 guarded nodes take 16 bytes")
        << objectsMap(QStringLiteral("0"), QStringLiteral("1")) << QString() << QString() << QString()
        << nodeGuardXml(128) << QStringList{"Module=\"Node Guard IN (PORT1)   \" 0x1F"} << sizes(1, 16, 0);
    // A table without nodes gives no module at all rather than an empty one.
    QTest::newRow("no guarded nodes, no module")
        << objectsMap(QStringLiteral("0"), QStringLiteral("1")) << QString() << QString() << QString()
        << QStringLiteral("<Node_Guarding/>") << QStringList{} << sizes(0, 0, 0);
    QTest::newRow("node guarding off ignores NodeGuard.xml")
        << objectsMap(QStringLiteral("0"), QStringLiteral("0")) << QString() << QString() << QString() << nodeGuardXml(9)
        << QStringList{} << sizes(0, 0, 0);
    // A missing NodeGuard.xml counts as no nodes, not as an error.
    QTest::newRow("node guarding on without NodeGuard.xml")
        << objectsMap(QStringLiteral("0"), QStringLiteral("1")) << QString() << QString() << QString() << QString()
        << QStringList{} << sizes(0, 0, 0);
    QMap<QString, QString> triggered = objectsMapOptions(QStringLiteral("0"), QStringLiteral("0"));
    triggered.insert(QStringLiteral("TSDO_Enable"), QStringLiteral("1"));
    // TSDO_Enable changes nothing: only the one SDO table row gives a module.
    QTest::newRow("triggered SDO adds nothing")
        << parGenXml(triggered) << sdoXml({2}, {}) << QString() << QString() << QString()
        << QStringList{"Module=\"SDO Server 1 OUT (PORT1)   \" 0x21"} << sizes(1, 0, 2);
    QTest::newRow("area sizes of ParGen.xml do not count")
        << parGenXml({{QStringLiteral("GDS_PDO"), QStringLiteral("1")},
                      {QStringLiteral("Profi_NB_IN"), QStringLiteral("9999")},
                      {QStringLiteral("Profi_NB_OUT"), QStringLiteral("-3")}})
        << QString() << QString() << QString() << QString() << QStringList{} << sizes(0, 0, 0);
    // Options are read as integers, so 0x01 and " +1" with a leading space both count as 1.
    QTest::newRow("options as integer text")
        << parGenXml({{QStringLiteral("GDS_PDO"), QStringLiteral("0x01")},
                      {QStringLiteral("En_Start_Up"), QStringLiteral(" +1")}})
        << QString() << QString() << QString() << QString()
        << QStringList{"Module=\"Enable StartUp IN (PORT1)    \" 0x10", "Module=\"Enable StartUp OUT (PORT2)    \" 0x20"}
        << sizes(2, 1, 1);
}

void GsdWriterTest::objectsMapModules()
{
    QFETCH(QString, parGen);
    QFETCH(QString, sdo);
    QFETCH(QString, sdoClient);
    QFETCH(QString, pdo);
    QFETCH(QString, nodeGuard);
    QFETCH(QStringList, modules);
    QFETCH(QStringList, sizeLines);

    const GsdProject project(parGen, sdo, sdoClient, pdo, nodeGuard);
    const QStringList lines = writeGsd(project);
    QCOMPARE(linesStartingWith(lines, QStringLiteral("Module=")), modules);
    QCOMPARE(::sizeLines(lines), sizeLines);
    QStringList slotLines;
    // Slots are numbered 1 to the module count, each naming its own module.
    for (int s = 1; s <= modules.size(); ++s)
        slotLines << QStringLiteral("Slot(%1) = \"Slot %1\" %1 %1").arg(s);
    QCOMPARE(linesStartingWith(lines, QStringLiteral("Slot(")), slotLines);
}

void GsdWriterTest::limits_data()
{
    QTest::addColumn<QString>("sdo");
    QTest::addColumn<QString>("pdo");
    QTest::addColumn<QString>("message");

    const QString tooManyModules = QStringLiteral(
        "Error!! Too much Modules. Please, disable the option \"Create GDS file Objects Map\" in Set Communication "
        "section.");
    const QString tooMuchInput = QStringLiteral("Error, too much data!! The maximun in Input number of data is 244 bytes");
    const QString tooMuchOutput =
        QStringLiteral("Error, too much data!! The maximun in Output number of data is 244 bytes");

    // Start-up is on: its two modules and two bytes count towards every limit.
    QTest::newRow("239 modules") << sdoXml(repeated(118, 1), repeated(118, 1)) << pdoXml({}, {1}) << QString();
    QTest::newRow("240 modules") << sdoXml(repeated(119, 1), repeated(118, 1)) << pdoXml({}, {1}) << tooManyModules;
    // 60 rows of 4 bytes, a 3-byte PDO and the start-up byte give 244; a 4-byte PDO makes 245.
    QTest::newRow("master writes 244 bytes") << sdoXml(repeated(60, 4), {}) << pdoXml({3}, {}) << QString();
    QTest::newRow("master writes 245 bytes") << sdoXml(repeated(60, 4), {}) << pdoXml({4}, {}) << tooMuchInput;
    QTest::newRow("master reads 244 bytes") << sdoXml({}, repeated(60, 4)) << pdoXml({}, {3}) << QString();
    QTest::newRow("master reads 245 bytes") << sdoXml({}, repeated(60, 4)) << pdoXml({}, {4}) << tooMuchOutput;
    // Each side has 61 × 4 + 1 = 245 bytes; only the input error is reported.
    QTest::newRow("both sides over") << sdoXml(repeated(61, 4), repeated(61, 4)) << QString() << tooMuchInput;
    // 400 modules and both sides over: the module error is the one reported.
    QTest::newRow("modules and both sides over")
        << sdoXml(repeated(200, 4), repeated(200, 4)) << QString() << tooManyModules;
}

void GsdWriterTest::limits()
{
    QFETCH(QString, sdo);
    QFETCH(QString, pdo);
    QFETCH(QString, message);

    // Start-up on and no node guarding, so every case counts the two start-up modules and bytes.
    const GsdProject project(objectsMap(QStringLiteral("1")), sdo, {}, pdo, {});
    const QString target = project.path(QStringLiteral("out.gsd"));
    // The old bytes must survive any failure.
    writeBytes(target, "old\r\n");
    const Failure failure = saveGsdFile(project.folder(), target);
    if (message.isEmpty()) {
        QVERIFY2(!failure, failure ? qPrintable(failure->text()) : "");
        // A successful save ends with the slot list and four empty lines, each with its CR LF.
        QVERIFY(readBytes(target).endsWith("EndSlotDefinition\r\n\r\n\r\n\r\n\r\n"));
    } else {
        QVERIFY(failure);
        QCOMPARE(failure->text(), message);
        // A failure leaves the earlier file exactly as it was.
        QCOMPARE(readBytes(target), QByteArray("old\r\n"));
    }
}

void GsdWriterTest::documentErrors_data()
{
    QTest::addColumn<QString>("parGen");
    QTest::addColumn<QString>("sdo");
    QTest::addColumn<QString>("pdo");
    QTest::addColumn<QString>("nodeGuard");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");

    const QString on = objectsMap(QStringLiteral("1"), QStringLiteral("1"));
    // Rows with an empty message only check the named file and that the failure points at a line,
    // as an XML parse error does.
    QTest::newRow("ParGen.xml not XML") << QStringLiteral("<Par_Gen>") << QString() << QString() << QString()
                                        << QStringLiteral("ParGen.xml") << QString();
    QTest::newRow("sdo.xml not XML") << on << QStringLiteral("sdo") << QString() << QString()
                                     << QStringLiteral("sdo.xml") << QString();
    QTest::newRow("list missing") << on << QStringLiteral("<CanOpen_to_ProfiBus><ProfiBUS_IN/></CanOpen_to_ProfiBus>")
                                  << QString() << QString() << QStringLiteral("sdo.xml")
                                  << QStringLiteral("list ProfiBUS_OUT: the list is missing");
    QTest::newRow("NByte missing")
        << on
        << QStringLiteral("<CanOpen_to_ProfiBus><ProfiBUS_IN/><ProfiBUS_OUT><row NByte=\"1\"/><row Index=\"1\"/>"
                          "</ProfiBUS_OUT></CanOpen_to_ProfiBus>")
        << QString() << QString() << QStringLiteral("sdo.xml")
        << QStringLiteral("list ProfiBUS_OUT, row 2, attribute NByte: the attribute is missing");
    QTest::newRow("Dimension not a number")
        << on << QString()
        << QStringLiteral("<Profibus_to_PDO><Profi_IN_to_TPDO><row Dimension=\"8 \"/></Profi_IN_to_TPDO>"
                          "<Profi_OUT_to_TPDO/></Profibus_to_PDO>")
        << QString() << QStringLiteral("pdo.xml")
        << QStringLiteral("list Profi_IN_to_TPDO, row 1, attribute Dimension: \"8 \" is not an integer");
    // Outside the fixed layout each table row is one module, so a size of 0 or above 16 is
    // refused.
    QTest::newRow("NByte 0") << on << sdoXml({1, 0}, {}) << QString() << QString() << QStringLiteral("sdo.xml")
                             << QStringLiteral("list ProfiBUS_IN, row 2, attribute NByte: a GSD module holds 1 to 16 "
                                               "bytes, not 0");
    QTest::newRow("Dimension 17") << on << QString() << pdoXml({}, {17}) << QString() << QStringLiteral("pdo.xml")
                                  << QStringLiteral("list Profi_OUT_to_TPDO, row 1, attribute Dimension: a GSD module "
                                                    "holds 1 to 16 bytes, not 17");
    // 129 nodes need 17 bytes by the rule of one byte per eight nodes, one more than a module
    // holds.
    QTest::newRow("129 guarded nodes")
        << on << QString() << QString() << nodeGuardXml(129) << QStringLiteral("NodeGuard.xml")
        << QStringLiteral("129 guarded nodes need 17 status bytes; a GSD module holds at most 16 (128 nodes)");
    QTest::newRow("NodeGuard.xml not XML") << on << QString() << QString() << QStringLiteral("<Node_Guarding>")
                                           << QStringLiteral("NodeGuard.xml") << QString();
    // In the fixed layout each area size must lie in 0 to 244; the objects map ignores them
    // instead.
    QTest::newRow("fixed layout, area of 245 bytes")
        << fixedLayout(QStringLiteral("245"), QStringLiteral("0")) << QString() << QString() << QString()
        << QStringLiteral("ParGen.xml") << QStringLiteral("element Profi_NB_IN: the area size 245 is outside 0 to 244");
    QTest::newRow("fixed layout, negative area")
        << fixedLayout(QStringLiteral("0"), QStringLiteral("-1")) << QString() << QString() << QString()
        << QStringLiteral("ParGen.xml") << QStringLiteral("element Profi_NB_OUT: the area size -1 is outside 0 to 244");
}

void GsdWriterTest::documentErrors()
{
    QFETCH(QString, parGen);
    QFETCH(QString, sdo);
    QFETCH(QString, pdo);
    QFETCH(QString, nodeGuard);
    QFETCH(QString, file);
    QFETCH(QString, message);

    const GsdProject project(parGen, sdo, {}, pdo, nodeGuard);
    const QString target = project.path(QStringLiteral("out.gsd"));
    const Failure failure = saveGsdFile(project.folder(), target);
    QVERIFY(failure);
    // The failure names the document at fault, not the target file.
    QCOMPARE(failure->file, project.path(file));
    // An empty message means only where the failure points is checked.
    if (message.isEmpty())
        QVERIFY2(failure->where.startsWith(QLatin1String("line ")), qPrintable(failure->text()));
    else
        QCOMPARE(failure->text(), shownPath(project.path(file)) + QStringLiteral(": ") + message);
    // On a document error the target file is never created.
    QVERIFY(!QFileInfo::exists(target));
}

void GsdWriterTest::fixedTextFollowsItsLayout()
{
    const GsdProject project(fixedLayout(QStringLiteral("10"), QStringLiteral("0")));
    const QStringList lines = writeGsd(project);

    QCOMPARE(lines.mid(0, 3),
             QStringList({";", ";********************** CANopen / PROFIBUS Slave - Converter ************************",
                          ";* ================================================================================ *"}));
    // The eighteen box lines and the closing line are 85 characters wide.
    for (int i = 2; i < 20; ++i) {
        // Every box line from 2 to 19 opens with ";* " and closes with '*'.
        QVERIFY2(lines[i].startsWith(QLatin1String(";* ")) && lines[i].endsWith(QLatin1Char('*')), qPrintable(lines[i]));
        QCOMPARE(lines[i].size(), 85);
    }
    // The vendor, then its street, town, province and country, telephone, fax and e-mail.
    QCOMPARE(lines.mid(4, 7),
             QStringList({";* Vendor:   Velmora s.r.l.                                                         *",
                          ";*           Example Street, 1                                                      *",
                          ";*           00000 Sampleton                                                        *",
                          ";*           (EX) - EXAMPLELAND                                                     *",
                          ";*           Tel. : +1 555 0100                                                     *",
                          ";*           FAX. : +1 555 0101                                                     *",
                          ";*           eMail: support@example.com                                             *"}));
    QCOMPARE(lines[14], QStringLiteral(";* Function :     CANopen / PROFIBUS Slave - Converter                              *"));
    QCOMPARE(lines[17], QStringLiteral(";* Order Number : GW58213                                                           *"));
    // After the box's closing line come two empty lines, the DP keyword, two more empty lines and
    // the first banner.
    QCOMPARE(lines.mid(20, 10),
             QStringList({";************************************************************************************", "", "",
                          "#Profibus_DP", "", "",
                          ";====================================================================================",
                          ";==== Prm-Text-Def-List =============================================================",
                          ";====================================================================================", ""}));

    // Every banner: the rule, the title filled to the same width, the rule, one empty line.
    const QList<QPair<QString, int>> banners = {
        {"Prm-Text-Def-List", 85}, {"Ext-User-Prm-Data-Def-List", 86}, {"General DP Keywords", 86},
        {"Supported baudrates", 79}, {"Slave specific values", 79}, {"User-Prm-Data", 79},
        {"Modulstatus", 79}, {"Module-Definition-List", 79},
    };
    qsizetype previous = 0;
    for (const auto& [title, width] : banners) {
        // The title line is ";==== ", the title and a space, which is 7 characters plus the title,
        // filled with '=' to the width. E.g. the module list title of 22 characters at width 79
        // gets 50.
        const qsizetype at = lines.indexOf(QStringLiteral(";==== ") + title + QLatin1Char(' ')
                                           + QString(width - 7 - title.size(), QLatin1Char('=')));
        QVERIFY2(at > previous, qPrintable(title));
        // The rule is ';' and width - 1 '=' characters, so it is as wide as its title line.
        const QString rule = QLatin1Char(';') + QString(width - 1, QLatin1Char('='));
        QCOMPARE(lines[at - 1], rule);
        QCOMPARE(lines[at + 1], rule);
        QCOMPARE(lines[at + 2], QString());
        previous = at;
    }

    // Some fixed lines from the middle sections, matched as whole lines.
    for (const char* quoted : {"Text(1)  = \"clock down\"", "ExtUserPrmData=5 \"Counter timebase (ms)\"",
                               "Hardware_Release = \"V1.00\"", "Ident_Number = 0xAFFE", "Slave_Family = 9@Velmora@GW58213",
                               "Info_Text=\"Velmora: Gateway CANopen to ProfiBus Slave\"",
                               "Ext_User_Prm_Data_Const(0)= 0x00,0x00,0x00", "Value(2)= \"Slot 2: Wrong module\""})
        QVERIFY2(lines.contains(QString::fromLatin1(quoted)), quoted);
}

void GsdWriterTest::noStateCarriesOverBetweenRuns()
{
    const GsdProject first(fixedLayout(QStringLiteral("10"), QStringLiteral("100")));
    // The first run sets sizes; each later run must come out as if it were the first.
    QCOMPARE(sizeLines(writeGsd(first)), sizes(3, 100, 10));
    // No ParGen.xml, and next a ParGen.xml without sizes: both must give all sizes 0 rather than
    // the earlier 100 and 10.
    const GsdProject withoutSettings{QString()};
    QCOMPARE(sizeLines(writeGsd(withoutSettings)), sizes(0, 0, 0));
    const GsdProject withoutSizes(parGenXml({{QStringLiteral("GDS_PDO"), QStringLiteral("0")}}));
    QCOMPARE(sizeLines(writeGsd(withoutSizes)), sizes(0, 0, 0));
}

void GsdWriterTest::wholeFileMatchesGolden()
{
    const QString project = QStringLiteral(TESSARO_TEST_DATA "/gsd/objects_map");
    const QByteArray golden = readBytes(QStringLiteral(TESSARO_TEST_DATA "/gsd/objects_map.gsd"));
    // Checked first so a truncated golden file is not taken for a match.
    QVERIFY(golden.endsWith("EndSlotDefinition\r\n\r\n\r\n\r\n\r\n"));

    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("GW58213.gsd"));
    // The old file of 20000 bytes must be cut back to the golden length, not just written over at
    // its start.
    writeBytes(target, QByteArray(20000, 'x'));
    const Failure failure = saveGsdFile(project, target);
    QVERIFY2(!failure, failure ? qPrintable(failure->text()) : "");
    QCOMPARE(readBytes(target), golden);
}

QTEST_GUILESS_MAIN(GsdWriterTest)
#include "tst_gsd_writer.moc"

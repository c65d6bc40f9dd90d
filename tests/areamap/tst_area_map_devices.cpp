/*
 * Checks how nameProjectDeviceObjects adds device names to an area map built from a project
 * folder. Each test writes project documents into a temporary folder, builds the unnamed map with
 * areaMapFromFiles, lets nameProjectDeviceObjects name its rows, and compares the texts that
 * occupantNameWithDevice and mappedObjectTexts give. The list it returns holds warnings: it is
 * empty when every device could be read and has one line when one could not. Tests that expect no
 * devices or a warning keep an unnamed copy of the map, which shows that naming only adds names.
 */
#include "areamap/device_project.h"

#include "areamap/area_map_devices.h"
#include "areamap/area_map_report.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tessaro;

// The names the project's devices give the rows of the area map: which rows
// get which device and object, where a PDO's mapped objects lie down to the
// bit, and that devices which cannot be read only leave names out.
class AreaMapDevicesTest : public QObject {
    Q_OBJECT
private slots:
    void namesRowsOfDefinedDevices();
    void namesFollowTheObjectsMap();
    void mappedObjectPlaces_data();
    void mappedObjectPlaces();
    void projectWithoutDevicesIsUnchanged();
    void unreadableDevicesLeaveNamesOut_data();
    void unreadableDevicesLeaveNamesOut();
};

namespace {

// Builds the unnamed map from the folder's documents. A document that fails to read stops the
// whole test run with its error text rather than failing one check, since no later step means
// anything without a map.
AreaMap mapOf(const QString& folder)
{
    const Result<AreaMap> map = areaMapFromFiles(ProjectDocumentPaths::inFolder(folder));
    if (!map)
        qFatal("%s", qPrintable(map.error().text()));
    return *map;
}

// Every row's name with its device, and its mapped objects on the lines below.
QStringList namedRows(const AreaMap& map)
{
    QStringList lines;
    // Rows come in the map's own occupant order, so the expected lists below also fix that order.
    for (const AreaOccupant& occupant : map.occupants) {
        lines << occupantNameWithDevice(occupant);
        // Each mapped object gets its own line, indented by two spaces so it reads as part of the
        // row above. SDO rows and rows without a device add no such lines.
        for (const QString& mapped : mappedObjectTexts(occupant))
            lines << QStringLiteral("  ") + mapped;
    }
    return lines;
}

// A device at node 4 whose TPDO1 packs values that are not whole bytes: a
// 1-bit flag, a 16-bit value starting at bit 1, 7 bits of an object its
// dictionary lacks, and a byte.
const QByteArray kBitPackedEds = edsText({
    "[DeviceInfo]", "ProductName=Valve island",
    "[MandatoryObjects]", "SupportedObjects=2", "1=0x1800", "2=0x1A00",
    "[ManufacturerObjects]", "SupportedObjects=3", "1=0x2001", "2=0x2002", "3=0x2004",
    "[1800]", "ParameterName=TPDO1 communication parameter", "ObjectType=0x9", "SubNumber=2",
    "[1800sub0]", "ParameterName=Highest sub-index supported", "DataType=0x0005", "AccessType=ro", "DefaultValue=1",
    "[1800sub1]", "ParameterName=COB-ID used by TPDO", "DataType=0x0007", "AccessType=rw",
    "DefaultValue=$NODEID+0x180",
    "[1A00]", "ParameterName=TPDO1 mapping parameter", "ObjectType=0x9", "SubNumber=5",
    "[1A00sub0]", "ParameterName=Number of mapped objects", "DataType=0x0005", "AccessType=rw", "DefaultValue=4",
    "[1A00sub1]", "ParameterName=Mapped object 1", "DataType=0x0007", "AccessType=rw", "DefaultValue=0x20010001",
    "[1A00sub2]", "ParameterName=Mapped object 2", "DataType=0x0007", "AccessType=rw", "DefaultValue=0x20020010",
    "[1A00sub3]", "ParameterName=Mapped object 3", "DataType=0x0007", "AccessType=rw", "DefaultValue=0x20030007",
    "[1A00sub4]", "ParameterName=Mapped object 4", "DataType=0x0007", "AccessType=rw", "DefaultValue=0x20040008",
    "[2001]", "ParameterName=Ready", "ObjectType=0x7", "DataType=0x0001", "AccessType=ro", "PDOMapping=1",
    "[2002]", "ParameterName=Pressure", "ObjectType=0x7", "DataType=0x0006", "AccessType=ro", "PDOMapping=1",
    "[2004]", "ParameterName=Mode", "ObjectType=0x7", "DataType=0x0005", "AccessType=ro", "PDOMapping=1",
});

} // namespace

// A row on a defined node gets its device name, and an SDO row also gets its dictionary object. A
// row that no device claims, such as row 4 (Other), keeps its bare name. TPDO2's second object
// lies past the row's 2 bytes, so its place is given as beyond the row.
void AreaMapDevicesTest::namesRowsOfDefinedDevices()
{
    const QTemporaryDir dir;
    writeDeviceProject(dir.path());
    AreaMap map = mapOf(dir.path());

    // An empty list means every device's EDS file was read, and namesDevices then records that
    // names were added.
    QCOMPARE(nameProjectDeviceObjects(map, dir.path()), QStringList());
    QVERIFY(map.namesDevices);
    QCOMPARE(namedRows(map),
             (QStringList{
                 "SDO Client OUT row 1 (Status): Drive (node 5), Statusword",
                 "SDO Client OUT row 2: Drive (node 5), Identity object / Vendor-ID",
                 "SDO Client OUT row 3 (Inputs): I/O hall 2 (node 9), Read input 8-bit / Read inputs 1 to 8",
                 "SDO Client OUT row 4 (Other)",
                 "SDO Client OUT row 5: Drive (node 5)",
                 "SDO Client IN row 1 (Control): Drive (node 5), Controlword",
                 "PDO IN row 1 (Drive command): Drive (node 5), RPDO2",
                 "  bytes 2..3: 0x6040 Controlword",
                 "  bytes 4..7: 0x607A Target position",
                 "PDO IN row 2: I/O hall 2 (node 9), RPDO1",
                 "  byte 8: 0x6200 sub 0x01 Write outputs 1 to 8",
                 "  byte 9: 0x6200 sub 0x02 Write outputs 9 to 16",
                 "PDO IN row 3 (Wrong way)",
                 "PDO OUT row 1 (Drive state): Drive (node 5), TPDO2",
                 "  bytes 8..9: 0x6041 Statusword",
                 "  beyond the row's 2 bytes: 0x6064 Position actual value",
                 "PDO OUT row 2 (Hall inputs): I/O hall 2 (node 9), TPDO1",
                 "  byte 12: 0x6000 sub 0x01 Read inputs 1 to 8",
                 "  byte 13: 0x6000 sub 0x02 Read inputs 9 to 16",
                 "PDO OUT row 3",
             }));
}

// With the objects map on, the rows sit where the image places them, and so
// do the bytes of their mapped objects.
void AreaMapDevicesTest::namesFollowTheObjectsMap()
{
    const QTemporaryDir dir;
    writeDeviceProject(dir.path());
    QByteArray parGen = readBytes(dir.filePath("ParGen.xml"));
    // Turning GDS_PDO on switches the objects map on, which moves rows away from their stored
    // addresses. The Statusword goes from bytes 8..9 to 9..10, and the hall inputs go from 12..13
    // to 11..12.
    parGen.replace("<GDS_PDO>0</GDS_PDO>", "<GDS_PDO>1</GDS_PDO>");
    writeBytes(dir.filePath("ParGen.xml"), parGen);
    AreaMap map = mapOf(dir.path());
    QVERIFY(map.objectsMap);

    QCOMPARE(nameProjectDeviceObjects(map, dir.path()), QStringList());
    const QStringList rows = namedRows(map);
    // Only the rows from Drive state on are compared under the objects map.
    const qsizetype driveState = rows.indexOf("PDO OUT row 1 (Drive state): Drive (node 5), TPDO2");
    QVERIFY(driveState >= 0);
    QCOMPARE(rows.mid(driveState), (QStringList{
                                       "PDO OUT row 1 (Drive state): Drive (node 5), TPDO2",
                                       "  bytes 9..10: 0x6041 Statusword",
                                       "  beyond the row's 2 bytes: 0x6064 Position actual value",
                                       "PDO OUT row 2 (Hall inputs): I/O hall 2 (node 9), TPDO1",
                                       "  byte 11: 0x6000 sub 0x01 Read inputs 1 to 8",
                                       "  byte 12: 0x6000 sub 0x02 Read inputs 9 to 16",
                                       "PDO OUT row 3",
                                   }));
}

void AreaMapDevicesTest::mappedObjectPlaces_data()
{
    QTest::addColumn<QString>("dimension");
    QTest::addColumn<QStringList>("expected");

    // Pos_PRofi is 10, so the PDO's bits count from byte 10 bit 0. Ready takes bit 0, and
    // Pressure's 16 bits take bits 1..16, ending at byte 12 bit 0. The 7 bits of 0x2003 take byte
    // 12 bits 1..7, and Mode's 8 bits fill byte 13.
    QTest::newRow("whole PDO") << "4"
                               << QStringList{"byte 10 bit 0: 0x2001 Ready",
                                              "byte 10 bit 1 to byte 12 bit 0: 0x2002 Pressure",
                                              "byte 12 bits 1..7: 0x2003 sub 0x00",
                                              "byte 13: 0x2004 Mode"};
    // A 2-byte row covers bytes 10 and 11 only. Pressure starts inside the row but ends in byte
    // 12, so it is marked partly beyond. The last two objects start past the row and get no byte
    // at all.
    QTest::newRow("row cuts an object") << "2"
                                        << QStringList{"byte 10 bit 0: 0x2001 Ready",
                                                       "byte 10 bit 1 to byte 12 bit 0 (partly beyond the row's 2 "
                                                       "bytes): 0x2002 Pressure",
                                                       "beyond the row's 2 bytes: 0x2003 sub 0x00",
                                                       "beyond the row's 2 bytes: 0x2004 Mode"};
    // With one byte, only Ready fits wholly, and the text says "1 byte" in the singular.
    QTest::newRow("row of one byte") << "1"
                                     << QStringList{"byte 10 bit 0: 0x2001 Ready",
                                                    "byte 10 bit 1 to byte 12 bit 0 (partly beyond the row's 1 "
                                                    "byte): 0x2002 Pressure",
                                                    "beyond the row's 1 byte: 0x2003 sub 0x00",
                                                    "beyond the row's 1 byte: 0x2004 Mode"};
}

// A project of one PDO OUT row and one device leaves the row's Dimension as the only thing that
// changes. The device's COB-ID default of $NODEID+0x180 matches the row's Cob_Id $184 for node 4,
// which ties the row to TPDO1 of Valves.
void AreaMapDevicesTest::mappedObjectPlaces()
{
    QFETCH(QString, dimension);
    QFETCH(QStringList, expected);
    const QTemporaryDir dir;
    writeBytes(dir.filePath("ParGen.xml"), "<Par_Gen><Can_Dev_Id>1</Can_Dev_Id><Profi_NB_IN>16</Profi_NB_IN>"
                                           "<Profi_NB_OUT>16</Profi_NB_OUT><GDS_PDO>0</GDS_PDO></Par_Gen>");
    writeBytes(dir.filePath("pdo.xml"), "<Profibus_to_PDO><Profi_IN_to_TPDO/><Profi_OUT_to_TPDO>"
                                        "<row Cob_Id=\"$184\" Dimension=\"" + dimension.toLatin1()
                                            + "\" Pos_PRofi=\"10\" Swap=\"0x00\" Mnemonic=\"\"/>"
                                              "</Profi_OUT_to_TPDO></Profibus_to_PDO>");
    writeBytes(dir.filePath("devices.xml"), "<CANopen_Devices><device NodeID=\"4\" Name=\"Valves\" "
                                            "File=\"valves.eds\"/></CANopen_Devices>");
    writeBytes(dir.filePath("devices/valves.eds"), kBitPackedEds);
    AreaMap map = mapOf(dir.path());

    QCOMPARE(nameProjectDeviceObjects(map, dir.path()), QStringList());
    QCOMPARE(map.occupants.size(), 1);
    QCOMPARE(occupantNameWithDevice(map.occupants[0]), QStringLiteral("PDO OUT row 1: Valves (node 4), TPDO1"));
    QCOMPARE(mappedObjectTexts(map.occupants[0]), expected);
}

void AreaMapDevicesTest::projectWithoutDevicesIsUnchanged()
{
    const QTemporaryDir dir;
    copyProjectFiles(exampleProjectPath(), dir.path());
    // Rows of node 3 and on the default identifiers of nodes 1 and 2, which
    // would be named if the project defined those devices.
    const AreaMap computed = mapOf(dir.path());
    // Only the copy is named, so the original stays as the unnamed reference for the listing and
    // CSV comparisons below.
    AreaMap named = computed;

    QCOMPARE(nameProjectDeviceObjects(named, dir.path()), QStringList());
    QVERIFY(!named.namesDevices);
    QCOMPARE(areaMapListing(named), areaMapListing(computed));
    QCOMPARE(ioListCsv(named), ioListCsv(computed));
    for (const AreaOccupant& occupant : named.occupants)
        QVERIFY(!occupant.device);
}

void AreaMapDevicesTest::unreadableDevicesLeaveNamesOut_data()
{
    QTest::addColumn<QByteArray>("devicesXml");  // empty: the drive and the I/O module
    QTest::addColumn<QByteArray>("driveEds");
    QTest::addColumn<QString>("warning");        // the project folder as FOLDER
    QTest::addColumn<bool>("namesIoModule");

    const QByteArray drive = readBytes(deviceFixture("drive.eds"));
    // A broken drive EDS fails node 5 only. The I/O module at node 9 is still named, and the
    // warning gives the file and line of the fault.
    QTest::newRow("drive's EDS broken")
        << QByteArray() << readBytes(deviceFixture("truncated.eds"))
        << "the rows of node 5 are shown without names: FOLDER/devices/drive.eds: line 136: "
           "the section header has no closing \"]\""
        << true;
    // A File attribute that points at a missing EDS is reported against devices.xml with the node
    // ID, and again only node 5 loses its names.
    QTest::newRow("drive's EDS missing")
        << QByteArray("<CANopen_Devices><device NodeID=\"5\" Name=\"Drive\" File=\"gone.eds\"/>"
                      "<device NodeID=\"9\" Name=\"I/O hall 2\" File=\"io_module.eds\"/></CANopen_Devices>")
        << drive
        << "the rows of node 5 are shown without names: FOLDER/devices.xml: node ID 5, attribute File: "
           "the EDS file devices/gone.eds does not exist"
        << true;
    // When devices.xml itself cannot be parsed, no device is known, so no row is named and the
    // warning speaks of all rows.
    QTest::newRow("devices.xml not XML")
        << QByteArray("<CANopen_Devices><device") << drive
        << "the rows are shown without device names: FOLDER/devices.xml: line 1, column 24: "
           "Premature end of document."
        << false;
}

void AreaMapDevicesTest::unreadableDevicesLeaveNamesOut()
{
    QFETCH(QByteArray, devicesXml);
    QFETCH(QByteArray, driveEds);
    QFETCH(QString, warning);
    QFETCH(bool, namesIoModule);
    const QTemporaryDir dir;
    writeDeviceProject(dir.path());
    // writeProjectDevices writes the data row's drive EDS. For a non-empty devicesXml, the
    // devices.xml written before is then overwritten.
    writeProjectDevices(dir.path(), driveEds);
    if (!devicesXml.isEmpty())
        writeBytes(dir.filePath("devices.xml"), devicesXml);
    const AreaMap computed = mapOf(dir.path());
    AreaMap map = computed;

    // Exactly one warning is expected. withShownFolder puts the temporary folder's path where the
    // expected text says FOLDER, since that path differs on every run.
    QCOMPARE(nameProjectDeviceObjects(map, dir.path()),
             QStringList{withShownFolder(warning, QStringLiteral("FOLDER"), dir.path())});
    // The map is the same; only names are added.
    QCOMPARE(map.occupants.size(), computed.occupants.size());
    QCOMPARE(map.conflicts.size(), computed.conflicts.size());
    for (const AreaOccupant& occupant : map.occupants) {
        // A row belongs to the I/O module if it names node 9 or uses 0x209 or 0x189, the default
        // RPDO1 and TPDO1 identifiers of node 9 (0x200 + 9 and 0x180 + 9). Only those rows may
        // carry a device, and only when the I/O module could be read.
        const bool ioModule = occupant.nodeId == 9 || occupant.cobId == 0x209 || occupant.cobId == 0x189;
        QCOMPARE(occupant.device.has_value(), ioModule && namesIoModule);
    }
}

// The test needs no widgets, so it runs without a GUI application.
QTEST_GUILESS_MAIN(AreaMapDevicesTest)
#include "tst_area_map_devices.moc"

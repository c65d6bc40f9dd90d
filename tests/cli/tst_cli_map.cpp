/*
 * Runs the built tessaro-cli map command as a child process on projects written into temporary
 * folders, and checks the whole of stdout, stderr, the exit status and the CSV file byte for byte.
 * The conflicting project is built here in code. The example project and the device project come
 * from the test-file helpers. Each run passes --csv, so the I/O list can be read back afterwards.
 * Exit 1 covers conflicts, unreadable projects and an unwritable CSV, exit 2 covers command-line
 * mistakes, and exit 0 covers maps with no conflict, even when a device gives a warning.
 */
#include "areamap/device_project.h"
#include "support/cli_run.h"
#include "support/test_files.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaro;

// tessaro-cli map, run as a separate program: the listing and the conflicts in
// full, the I/O list byte for byte, and the exit statuses.
class CliMapTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void conflictsExitWithOne();
    void exampleWithoutConflicts();
    // Each _data slot fills the table that the test of the same name then runs once per row.
    void unreadableProject_data();
    void unreadableProject();
    void csvNotWritable();
    void csvCellsNeverRunAsFormulas();
    void namesDevicesAndMappedObjects();
    void unreadableDeviceIsAWarning();
    void commandLineErrors_data();
    void commandLineErrors();
};

namespace {

// Two SDO server rows on one byte, a PDO row beyond the input area and on the
// start-up status byte, a PDO row on the start-up write byte; mnemonics with a
// comma, quotes, a semicolon and non-ASCII letters.
void writeConflictingProject(const QString& folder)
{
    // A 16-byte input area and an 8-byte output area, with start-up enabled: Status_Start_Up 15
    // claims input byte 15 and Com_Start_Up 7 claims output byte 7, which are the bytes the PDO
    // rows run into.
    writeBytes(folder + "/ParGen.xml",
               "<Par_Gen><Can_Dev_Id>1</Can_Dev_Id><Can_Baud>5</Can_Baud><En_Start_Up>1</En_Start_Up>"
               "<Com_Start_Up>7</Com_Start_Up><Status_Start_Up>15</Status_Start_Up>"
               "<Profi_NB_IN>16</Profi_NB_IN><Profi_NB_OUT>8</Profi_NB_OUT><GDS_PDO>0</GDS_PDO></Par_Gen>");
    // Index is given as decimal 8192, as $2001 and as 0x2100, and the CSV shows the objects
    // 0x2000, 0x2001 and 0x2100. Swap 14 comes out as 0x0E. Row 1 takes bytes 0..1 and row 2 takes
    // bytes 1..4, so byte 1 is claimed twice.
    writeBytes(folder + "/sdo.xml",
               "<CanOpen_to_ProfiBus><ProfiBUS_IN>"
               "<row IdDev=\"1\" Index=\"8192\" SubIndex=\"1\" NByte=\"2\" Add_Profi=\"0\" Swap=\"0x02\" "
               "Mnemonic=\"Pump &quot;A&quot;, speed\"/>"
               "<row IdDev=\"1\" Index=\"$2001\" SubIndex=\"0\" NByte=\"4\" Add_Profi=\"1\" Swap=\"14\" "
               "Mnemonic=\"Ventil \xC3\x96" "ffnung; 50 %\"/>"
               "</ProfiBUS_IN><ProfiBUS_OUT>"
               "<row IdDev=\"1\" Index=\"0x2100\" SubIndex=\"1\" NByte=\"1\" Add_Profi=\"0\" Mnemonic=\"\"/>"
               "</ProfiBUS_OUT></CanOpen_to_ProfiBus>");
    // The IN row of 8 bytes at 12 covers 12..19, so bytes 16..19 lie past the 16-byte input area
    // and byte 15 is the start-up status byte. The OUT row of 2 bytes at 6 covers 6..7 and meets
    // the start-up write byte 7. $181 reads as COB-ID 0x181.
    writeBytes(folder + "/pdo.xml",
               "<Profibus_to_PDO><Profi_IN_to_TPDO>"
               "<row Cob_Id=\"0x201\" Dimension=\"8\" Pos_PRofi=\"12\" Swap=\"0x00\" Mnemonic=\"\"/>"
               "</Profi_IN_to_TPDO><Profi_OUT_to_TPDO>"
               "<row Cob_Id=\"$181\" Dimension=\"2\" Pos_PRofi=\"6\" Swap=\"0x80\" Mnemonic=\"Encoder\"/>"
               "</Profi_OUT_to_TPDO></Profibus_to_PDO>");
}

// Only the first two lines of the map usage. The option lines and the exit-status line come after
// them, so commandLineErrors checks with startsWith.
const char* const kMapUsage = "Usage: tessaro-cli map PROJECT_DIR [--csv FILE]\n"
                              "Show who uses each byte of the PROFIBUS areas; exit 1 on a conflict.\n";

} // namespace

void CliMapTest::initTestCase()
{
    // Stops the run here, naming the missing program, instead of letting each test fail on its
    // first comparison.
    QVERIFY2(QFileInfo(tessaroCliPath()).isExecutable(), qPrintable(tessaroCliPath() + " is not built"));
}

void CliMapTest::conflictsExitWithOne()
{
    QTemporaryDir dir;
    const QString project = dir.filePath("Line3");
    writeConflictingProject(project);
    // The space in the file name checks that such a path reaches the program as one argument and
    // is written as given.
    const QString csv = dir.filePath("io list.csv");

    const CliRun run = runTessaroCli({"map", project, "--csv", csv});
    // Conflicts are a finding, not an error: they go to stdout with exit 1, and stderr stays
    // empty.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 1);
    // Used counts each byte inside the area once. Input bytes 0..4 and 12..15 give 9 of 16,
    // because 16..19 fall outside. Output bytes 0, 6 and 7 give 3 of 8. Within an area, the
    // overlaps by byte are listed before the rows that reach past it. A mnemonic is printed
    // decoded from the XML, in parentheses, and left out when it is empty.
    QCOMPARE(run.out, QString::fromUtf8(
                          "Objects map: off, the rows sit at the addresses stored in the documents\n"
                          "Input area: 16 bytes, 9 used, 7 free\n"
                          "  0..1      SDO Server IN row 1 (Pump \"A\", speed)\n"
                          "  1..4      SDO Server IN row 2 (Ventil \xC3\x96" "ffnung; 50 %)\n"
                          "  12..19    PDO IN row 1\n"
                          "  15        Read Status Start-Up (Status_Start_Up)\n"
                          "Output area: 8 bytes, 3 used, 5 free\n"
                          "  0         SDO Server OUT row 1\n"
                          "  6..7      PDO OUT row 1 (Encoder)\n"
                          "  7         Write Start-Up (Com_Start_Up)\n"
                          "Conflicts:\n"
                          "  Input area, byte 1: claimed by SDO Server IN row 1 (Pump \"A\", speed) and SDO Server IN "
                          "row 2 (Ventil \xC3\x96" "ffnung; 50 %).\n"
                          "  Input area, byte 15: claimed by PDO IN row 1 and Read Status Start-Up (Status_Start_Up).\n"
                          "  Input area (16 bytes): PDO IN row 1 at bytes 12 to 19 lies partly outside the area.\n"
                          "  Output area, byte 7: claimed by PDO OUT row 1 (Encoder) and Write Start-Up (Com_Start_Up).\n"));

    // The I/O list is written also when the map has conflicts: it is what the engineer needs to fix them.
    QCOMPARE(readBytes(csv),
             QByteArray("\xEF\xBB\xBF"
                        "Area,First byte,Last byte,Size,Table,Side,Row,CANopen object,Swap code,Mnemonic\r\n"
                        "Input,0,1,2,SDO Server,IN,1,0x2000/0x01,0x02,\"Pump \"\"A\"\", speed\"\r\n"
                        "Input,1,4,4,SDO Server,IN,2,0x2001/0x00,0x0E,\"Ventil \xC3\x96" "ffnung; 50 %\"\r\n"
                        "Input,12,19,8,PDO,IN,1,COB-ID 0x201,0x00,\r\n"
                        "Input,15,15,1,Start-up,IN,,,,Read Status Start-Up (Status_Start_Up)\r\n"
                        "Output,0,0,1,SDO Server,OUT,1,0x2100/0x01,0x00,\r\n"
                        "Output,6,7,2,PDO,OUT,1,COB-ID 0x181,0x80,Encoder\r\n"
                        "Output,7,7,1,Start-up,OUT,,,,Write Start-Up (Com_Start_Up)\r\n"));
}

void CliMapTest::exampleWithoutConflicts()
{
    QTemporaryDir dir;
    const QString csv = dir.filePath("io.csv");
    // The example project is read where it lies; only the CSV goes into the temporary folder.
    const CliRun run = runTessaroCli({"map", exampleProjectPath(), "--csv", csv});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    // Used counts: input 2+4+2+8+4+1 = 21 of 32, and output 1+2+4+8+2+1 = 18 of 24.
    QCOMPARE(run.out, QStringLiteral("Objects map: off, the rows sit at the addresses stored in the documents\n"
                                     "Input area: 32 bytes, 21 used, 11 free\n"
                                     "  0..1      SDO Server IN row 1 (Setpoint speed)\n"
                                     "  2..5      SDO Server IN row 2 (Target position)\n"
                                     "  6..7      SDO Client IN row 1 (Drive 3 control word)\n"
                                     "  8..15     PDO IN row 1 (Valve block outputs)\n"
                                     "  16..19    PDO IN row 2 (Drive 2 setpoints)\n"
                                     "  30        Read Status Start-Up (Status_Start_Up)\n"
                                     "Output area: 24 bytes, 18 used, 6 free\n"
                                     "  0         SDO Server OUT row 1 (Gateway status)\n"
                                     "  1..2      SDO Client OUT row 1 (Drive 3 status word)\n"
                                     "  3..6      SDO Client OUT row 2 (Drive 3 position)\n"
                                     "  8..15     PDO OUT row 1 (Encoder inputs)\n"
                                     "  16..17    PDO OUT row 2 (Drive 2 status)\n"
                                     "  22        Write Start-Up (Com_Start_Up)\n"
                                     "No conflicts.\n"));
    // An SDO client node and object holds a comma, so the field is quoted.
    QVERIFY(readBytes(csv).contains("Input,6,7,2,SDO Client,IN,1,\"node 3, 0x6040/0x00\",0x02,Drive 3 control word\r\n"));
}

void CliMapTest::unreadableProject_data()
{
    QTest::addColumn<QString>("projectName");
    QTest::addColumn<QByteArray>("sdoXml");  // empty: no such document
    QTest::addColumn<QString>("error");       // after "tessaro-cli: " and the project path

    QTest::newRow("document not XML") << "Line3" << QByteArray("<CanOpen_to_ProfiBus><ProfiBUS_IN>")
                                      << "/sdo.xml: line 1, column 34: Premature end of document.";
    // The message names the list, the row counted from 1, and the attribute whose text is not an
    // integer.
    QTest::newRow("address not an integer")
        << "Line3"
        << QByteArray("<CanOpen_to_ProfiBus><ProfiBUS_IN><row Index=\"1\" NByte=\"2\" Add_Profi=\"ten\"/></ProfiBUS_IN>"
                      "<ProfiBUS_OUT/></CanOpen_to_ProfiBus>")
        << "/sdo.xml: list ProfiBUS_IN, row 1, attribute Add_Profi: \"ten\" is not an integer";
    // Nothing is written for this row, so the Line4 folder is never made.
    QTest::newRow("folder that does not exist") << "Line4" << QByteArray() << ": the project folder does not exist";
}

void CliMapTest::unreadableProject()
{
    QFETCH(QString, projectName);
    QFETCH(QByteArray, sdoXml);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString project = dir.filePath(projectName);
    // In these cases the other project documents never exist; only a non-empty sdo.xml is written.
    if (!sdoXml.isEmpty())
        writeBytes(project + "/sdo.xml", sdoXml);
    const QString csv = dir.filePath("io.csv");

    const CliRun run = runTessaroCli({"map", project, "--csv", csv});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QString());
    // The expected line is the program's prefix, then the project path joined to the error text.
    // stdout stays empty.
    QCOMPARE(run.err, "tessaro-cli: " + shownPath(project + error) + "\n");
    // A project that fails to load gets no I/O list at all.
    QVERIFY(!QFileInfo::exists(csv));
}

// A label a spreadsheet would run as a formula gets a leading apostrophe in
// the I/O list only; the listing shows it as stored.
void CliMapTest::csvCellsNeverRunAsFormulas()
{
    QTemporaryDir dir;
    const QString project = dir.filePath("Line3");
    // Only the two area sizes are set; no other parameter is given.
    writeBytes(project + "/ParGen.xml", "<Par_Gen><Profi_NB_IN>16</Profi_NB_IN><Profi_NB_OUT>8</Profi_NB_OUT></Par_Gen>");
    QByteArray rows;
    // &quot; and &#9; are XML escapes, so the stored labels hold a quote and a tab. The labels a=b
    // and 'quoted stand for labels the guard must leave alone.
    const QList<QByteArray> labels = {"=HYPERLINK(&quot;http://x&quot;)", "+1+2", "-3", "@SUM(A1)", "&#9;tab",
                                      "a=b", "'quoted"};
    // Row i sits at byte i with SubIndex i, so the CSV rows read 0x2000/0x00 to 0x2000/0x06 in
    // order.
    for (int i = 0; i < labels.size(); ++i)
        rows += "<row IdDev=\"1\" Index=\"8192\" SubIndex=\"" + QByteArray::number(i) + "\" NByte=\"1\" Add_Profi=\""
                + QByteArray::number(i) + "\" Mnemonic=\"" + labels[i] + "\"/>";
    writeBytes(project + "/sdo.xml", "<CanOpen_to_ProfiBus><ProfiBUS_IN>" + rows + "</ProfiBUS_IN><ProfiBUS_OUT/></CanOpen_to_ProfiBus>");
    const QString csv = dir.filePath("io.csv");

    const CliRun run = runTessaroCli({"map", project, "--csv", csv});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    // The listing is checked for the first five rows only, and each one shows its label unchanged,
    // tab included.
    QVERIFY2(run.out.contains("  0         SDO Server IN row 1 (=HYPERLINK(\"http://x\"))\n"
                              "  1         SDO Server IN row 2 (+1+2)\n"
                              "  2         SDO Server IN row 3 (-3)\n"
                              "  3         SDO Server IN row 4 (@SUM(A1))\n"
                              "  4         SDO Server IN row 5 (\ttab)\n"),
             qPrintable(run.out));
    const QByteArray written = readBytes(csv);
    // Labels starting with =, +, -, @ or a tab get one apostrophe. a=b and 'quoted are written as
    // stored. The first label is also quoted, with its quotes doubled, because it holds a quote.
    for (const QByteArray& line : {QByteArray("Input,0,0,1,SDO Server,IN,1,0x2000/0x00,0x00,\"'=HYPERLINK(\"\"http://x\"\")\"\r\n"),
                                   QByteArray("Input,1,1,1,SDO Server,IN,2,0x2000/0x01,0x00,'+1+2\r\n"),
                                   QByteArray("Input,2,2,1,SDO Server,IN,3,0x2000/0x02,0x00,'-3\r\n"),
                                   QByteArray("Input,3,3,1,SDO Server,IN,4,0x2000/0x03,0x00,'@SUM(A1)\r\n"),
                                   QByteArray("Input,4,4,1,SDO Server,IN,5,0x2000/0x04,0x00,'\ttab\r\n"),
                                   QByteArray("Input,5,5,1,SDO Server,IN,6,0x2000/0x05,0x00,a=b\r\n"),
                                   QByteArray("Input,6,6,1,SDO Server,IN,7,0x2000/0x06,0x00,'quoted\r\n")})
        QVERIFY2(written.contains(line), written.constData());
}

// The rows of the project's devices carry the device and the object, a PDO
// row its mapped objects with their bytes; the I/O list gets the device
// columns after the others.
void CliMapTest::namesDevicesAndMappedObjects()
{
    QTemporaryDir dir;
    const QString project = dir.filePath("Line5");
    // The Line5 project and its devices come from writeDeviceProject; the expected names below are
    // the ones it stores.
    writeDeviceProject(project);
    const QString csv = dir.filePath("io.csv");

    const CliRun run = runTessaroCli({"map", project, "--csv", csv});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    // A row whose node and object match a device gets the device, its node and the object name
    // after the mnemonic. A PDO row also lists its mapped objects by byte, and an object past the
    // row's size is listed as beyond it. SDO Client OUT row 4 on node 7 and PDO IN row 3 keep only
    // their mnemonic.
    QCOMPARE(run.out, QStringLiteral("Objects map: off, the rows sit at the addresses stored in the documents\n"
                                     "Input area: 16 bytes, 12 used, 4 free\n"
                                     "  0..1      SDO Client IN row 1 (Control): Drive (node 5), Controlword\n"
                                     "  2..7      PDO IN row 1 (Drive command): Drive (node 5), RPDO2\n"
                                     "              bytes 2..3: 0x6040 Controlword\n"
                                     "              bytes 4..7: 0x607A Target position\n"
                                     "  8..9      PDO IN row 2: I/O hall 2 (node 9), RPDO1\n"
                                     "              byte 8: 0x6200 sub 0x01 Write outputs 1 to 8\n"
                                     "              byte 9: 0x6200 sub 0x02 Write outputs 9 to 16\n"
                                     "  10..11    PDO IN row 3 (Wrong way)\n"
                                     "Output area: 24 bytes, 15 used, 9 free\n"
                                     "  0..1      SDO Client OUT row 1 (Status): Drive (node 5), Statusword\n"
                                     "  2..5      SDO Client OUT row 2: Drive (node 5), Identity object / Vendor-ID\n"
                                     "  6         SDO Client OUT row 3 (Inputs): I/O hall 2 (node 9), Read input "
                                     "8-bit / Read inputs 1 to 8\n"
                                     "  7         SDO Client OUT row 4 (Other)\n"
                                     "  8..9      PDO OUT row 1 (Drive state): Drive (node 5), TPDO2\n"
                                     "              bytes 8..9: 0x6041 Statusword\n"
                                     "              beyond the row's 2 bytes: 0x6064 Position actual value\n"
                                     "  12..13    PDO OUT row 2 (Hall inputs): I/O hall 2 (node 9), TPDO1\n"
                                     "              byte 12: 0x6000 sub 0x01 Read inputs 1 to 8\n"
                                     "              byte 13: 0x6000 sub 0x02 Read inputs 9 to 16\n"
                                     "  14..15    PDO OUT row 3\n"
                                     "  20        SDO Client OUT row 5: Drive (node 5)\n"
                                     "No conflicts.\n"));
    // The four device columns come after Mnemonic: node, device, device object, and the mapped
    // objects joined with "; " in one quoted cell. A row with no device leaves all four cells
    // empty. SDO Client OUT row 5 has a device but no object name, so only its object cell is
    // empty.
    QCOMPARE(readBytes(csv),
             QByteArray("\xEF\xBB\xBF"
                        "Area,First byte,Last byte,Size,Table,Side,Row,CANopen object,Swap code,Mnemonic,"
                        "Device node,Device,Device object,Mapped objects\r\n"
                        "Input,0,1,2,SDO Client,IN,1,\"node 5, 0x6040/0x00\",0x02,Control,5,Drive,Controlword,\r\n"
                        "Input,2,7,6,PDO,IN,1,COB-ID 0x305,0x00,Drive command,5,Drive,RPDO2,"
                        "\"bytes 2..3: 0x6040 Controlword; bytes 4..7: 0x607A Target position\"\r\n"
                        "Input,8,9,2,PDO,IN,2,COB-ID 0x209,0x00,,9,I/O hall 2,RPDO1,"
                        "\"byte 8: 0x6200 sub 0x01 Write outputs 1 to 8; byte 9: 0x6200 sub 0x02 Write outputs 9 to "
                        "16\"\r\n"
                        "Input,10,11,2,PDO,IN,3,COB-ID 0x185,0x00,Wrong way,,,,\r\n"
                        "Output,0,1,2,SDO Client,OUT,1,\"node 5, 0x6041/0x00\",0x02,Status,5,Drive,Statusword,\r\n"
                        "Output,2,5,4,SDO Client,OUT,2,\"node 5, 0x1018/0x01\",0x00,,5,Drive,"
                        "Identity object / Vendor-ID,\r\n"
                        "Output,6,6,1,SDO Client,OUT,3,\"node 9, 0x6000/0x01\",0x00,Inputs,9,I/O hall 2,"
                        "Read input 8-bit / Read inputs 1 to 8,\r\n"
                        "Output,7,7,1,SDO Client,OUT,4,\"node 7, 0x6041/0x00\",0x00,Other,,,,\r\n"
                        "Output,8,9,2,PDO,OUT,1,COB-ID 0x285,0x00,Drive state,5,Drive,TPDO2,"
                        "\"bytes 8..9: 0x6041 Statusword; beyond the row's 2 bytes: 0x6064 Position actual value\"\r\n"
                        "Output,12,13,2,PDO,OUT,2,COB-ID 0x189,0x00,Hall inputs,9,I/O hall 2,TPDO1,"
                        "\"byte 12: 0x6000 sub 0x01 Read inputs 1 to 8; byte 13: 0x6000 sub 0x02 Read inputs 9 to "
                        "16\"\r\n"
                        "Output,14,15,2,PDO,OUT,3,COB-ID 0x385,0x00,,,,,\r\n"
                        "Output,20,20,1,SDO Client,OUT,5,\"node 5, 0x2100/0x00\",0x00,,5,Drive,,\r\n"));
}

// An EDS file that cannot be read leaves its device's names out with a
// warning; the map, its exit status and the other device's names stay. A
// device name is guarded in the I/O list like every other cell.
void CliMapTest::unreadableDeviceIsAWarning()
{
    QTemporaryDir dir;
    const QString project = dir.filePath("Line5");
    writeDeviceProject(project);
    // The truncated fixture replaces the drive's EDS, so the names for node 5 cannot be read.
    writeBytes(project + "/devices/drive.eds", readBytes(deviceFixture("truncated.eds")));
    // Node 9 gets a name that starts with @ and holds a comma, to check the CSV guard and quoting
    // on a device cell.
    writeBytes(project + "/devices.xml",
               "<CANopen_Devices><device NodeID=\"5\" Name=\"Drive\" File=\"drive.eds\"/>"
               "<device NodeID=\"9\" Name=\"@IO, hall 2\" File=\"io_module.eds\"/></CANopen_Devices>");
    const QString csv = dir.filePath("io.csv");

    const CliRun run = runTessaroCli({"map", project, "--csv", csv});
    // The broken EDS is only a warning: the exit status is 0 and the map is still printed.
    QCOMPARE(run.exitCode, 0);
    // withShownFolder puts the project path where FOLDER stands. The EDS error names the file and
    // its line.
    QCOMPARE(run.err, withShownFolder("tessaro-cli: warning: the rows of node 5 are shown without names: "
                                      "FOLDER/devices/drive.eds: line 136: the section header has no closing \"]\"\n",
                                      "FOLDER", project));
    // The rows of node 5 keep only their mnemonics. The rows of node 9 still show the name as
    // stored, without the apostrophe.
    QVERIFY2(run.out.contains("  0..1      SDO Client IN row 1 (Control)\n"
                              "  2..7      PDO IN row 1 (Drive command)\n"
                              "  8..9      PDO IN row 2: @IO, hall 2 (node 9), RPDO1\n"
                              "              byte 8: 0x6200 sub 0x01 Write outputs 1 to 8\n"),
             qPrintable(run.out));
    const QByteArray written = readBytes(csv);
    // In the CSV, the row of node 5 has four empty device cells. The name of node 9 gets the
    // apostrophe and is quoted for its comma.
    for (const QByteArray& line :
         {QByteArray("Input,0,1,2,SDO Client,IN,1,\"node 5, 0x6040/0x00\",0x02,Control,,,,\r\n"),
          QByteArray("Output,6,6,1,SDO Client,OUT,3,\"node 9, 0x6000/0x01\",0x00,Inputs,9,\"'@IO, hall 2\","
                     "Read input 8-bit / Read inputs 1 to 8,\r\n")})
        QVERIFY2(written.contains(line), written.constData());
}

void CliMapTest::csvNotWritable()
{
    QTemporaryDir dir;
    const QString project = dir.filePath("Line3");
    writeConflictingProject(project);
    // A file named reports stands where the CSV's folder would have to be, so the CSV cannot be
    // created.
    writeBytes(dir.filePath("reports"), "a file where a folder should be");
    const QString csv = dir.filePath("reports/io.csv");

    // The project has conflicts, so exit 1 alone would prove nothing. The stderr line naming the
    // CSV path is what shows that the write failed.
    const CliRun run = runTessaroCli({"map", project, "--csv", csv});
    QCOMPARE(run.exitCode, 1);
    // Only the prefix is fixed; the reason after it is left open.
    QVERIFY2(run.err.startsWith("tessaro-cli: " + shownPath(csv) + ": "), qPrintable(run.err));
    // The file in the way keeps its bytes.
    QCOMPARE(readBytes(dir.filePath("reports")), QByteArray("a file where a folder should be"));
}

void CliMapTest::commandLineErrors_data()
{
    // Each message is expected after "tessaro-cli map: ", with the usage right after it.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("no folder") << QStringList{"map"} << "missing PROJECT_DIR";
    QTest::newRow("two folders") << QStringList{"map", "a", "b"} << "unexpected argument \"b\"";
    QTest::newRow("--csv without file") << QStringList{"map", "a", "--csv"} << "missing FILE after --csv";
    QTest::newRow("--csv twice") << QStringList{"map", "a", "--csv", "x", "--csv", "y"} << "--csv given more than once";
    QTest::newRow("unknown option") << QStringList{"map", "a", "-o", "x"} << "unknown option \"-o\"";
}

void CliMapTest::commandLineErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    const CliRun run = runTessaroCli(arguments);
    // Command-line mistakes exit 2 and print nothing on stdout; stderr starts with the message and
    // then the usage.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith("tessaro-cli map: " + message + "\n" + kMapUsage), qPrintable(run.err));
}

// Supplies main with a non-GUI application object, so the tests run without a display.
QTEST_GUILESS_MAIN(CliMapTest)
#include "tst_cli_map.moc"

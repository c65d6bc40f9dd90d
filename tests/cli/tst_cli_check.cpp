/*
 * Runs the built tessaro-cli check command as a child process on a project assembled in a
 * temporary folder, and compares its stdout, stderr and exit status with the expected text.
 * checksProject copies a fixture project first, then writes the row's documents over it, and at
 * the end verifies that checking left every top-level file byte for byte as it was.
 * commandLineErrors feeds wrong argument lists and compares only the first stderr line, plus the
 * usage lines when the exit status is 2. Each data function fills columns that its slot reads back
 * with QFETCH under the same names.
 */
#include "support/cli_run.h"
#include "support/test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaro;

// tessaro-cli check, run as a separate program on fixture projects: what it
// prints for each document, on which stream, and its exit status.
class CliCheckTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void checksProject_data();
    void checksProject();
    void commandLineErrors_data();
    void commandLineErrors();
};

namespace {

using Files = QMap<QString, QByteArray>;

// Path of the fixture project whose documents each hold one fault; TESSARO_TEST_DATA must be a
// string literal, since it is joined to the suffix at compile time.
QString faultyProject()
{
    return QStringLiteral(TESSARO_TEST_DATA "/check/faulty");
}

// Builds count pdo.xml rows numbered from 1, all alike but for Cob_Id, which is 0x180 + r written
// in decimal by arg, so count 31 gives Cob_Id 385 up to 415.
QByteArray pdoRows(int count)
{
    QByteArray rows;
    for (int r = 1; r <= count; ++r)
        rows += QStringLiteral("<row Cob_Id=\"%1\" Dimension=\"1\" Pos_PRofi=\"0\" Swap=\"0\" Mnemonic=\"\"/>")
                    .arg(0x180 + r)
                    .toUtf8();
    return rows;
}

} // namespace

void CliCheckTest::initTestCase()
{
    // QVERIFY2 in initTestCase fails the test class before any row runs, and its message names the
    // path where the executable was expected.
    QVERIFY2(QFileInfo(tessaroCliPath()).isExecutable(), qPrintable(tessaroCliPath() + " is not built"));
}

void CliCheckTest::checksProject_data()
{
    QTest::addColumn<QString>("source");  // fixture project copied first; empty for none
    QTest::addColumn<Files>("files");     // then these documents written over it
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("exitCode");

    // A clean project prints one ok line per document on stdout, in the fixed order ParGen, sdo,
    // sdo_client, pdo, NodeGuard, nothing on stderr, and exits 0.
    QTest::newRow("clean example project")
        << exampleProjectPath() << Files{}
        << "ParGen.xml: ok\nsdo.xml: ok\nsdo_client.xml: ok\npdo.xml: ok\nNodeGuard.xml: ok\n" << QString() << 0;
    // Faults go to stderr with exit 1, and a document with faults gets no ok line; NodeGuard.xml
    // shows that one row can yield more than one error line.
    QTest::newRow("a fault in each document")
        << faultyProject() << Files{} << QString()
        << "ParGen.xml: Error!! ProfiBus address must be between 1 and 125. \n"
           "sdo.xml: Error row 2!! [SDO in Read (PROFIBUS IN)] Address PROFIBUS plus NByte is major of N BYTE IN (31). \n"
           "sdo_client.xml: Error row 1!! [SDO in Write (PROFIBUS IN)] CANOpen Device ID must be between 1 and 127. \n"
           "pdo.xml: Error row 2!! [Receive PDO (PROFIBUS OUT)] Address PROFIBUS plus Dimension is major of N BYTE OUT "
           "(23). \n"
           "NodeGuard.xml: Error row 2!! Guard Time must be between 1 and 65535 ms \n"
           "NodeGuard.xml: Error row 2!! Life Time Factor must be between 1 and 255 \n"
        << 1;
    // With an empty source no fixture is copied; a missing document counts as not present, which
    // fails nothing, so the exit status stays 0.
    QTest::newRow("project without documents")
        << QString() << Files{}
        << "ParGen.xml: not present\nsdo.xml: not present\nsdo_client.xml: not present\npdo.xml: not present\n"
           "NodeGuard.xml: not present\n"
        << QString() << 0;
    // pdoRows(31) puts 31 rows in one list, one over the 30 a table shows, hence the message about
    // 1 row. The truncated sdo.xml gets a parse error with line and column instead of an ok line,
    // and the second NodeGuard.xml row lacks LifeTimeFactor, which is reported beside the range
    // error of row 1, whose GuardTime is 0.
    QTest::newRow("load errors and rows left out")
        << exampleProjectPath()
        << Files{{"sdo.xml", "<CanOpen_to_ProfiBus><ProfiBUS_IN>"},
                 {"pdo.xml", "<Profibus_to_PDO><Profi_IN_to_TPDO/><Profi_OUT_to_TPDO>" + pdoRows(31)
                                 + "</Profi_OUT_to_TPDO></Profibus_to_PDO>"},
                 {"NodeGuard.xml", "<Node_Guarding><row NodeID=\"3\" GuardTime=\"0\" LifeTimeFactor=\"3\" "
                                   "Mnemonic=\"\"/><row NodeID=\"4\" GuardTime=\"1\"/></Node_Guarding>"}}
        << "ParGen.xml: ok\nsdo_client.xml: ok\n"
        << "sdo.xml: line 1, column 34: Premature end of document.\n"
           "pdo.xml: the document holds 1 row more than the tables can show (30 rows per list). It was left out, "
           "and saving will drop it.\n"
           "NodeGuard.xml: row 2, attribute LifeTimeFactor: the attribute is missing\n"
           "NodeGuard.xml: Error row 1!! Guard Time must be between 1 and 65535 ms \n"
        << 1;
    // As in the editors: the settings not read keep the new-document values,
    // whose CANopen rate the check refuses, and the mapping editors take both
    // areas as 244 bytes, so a row beyond the project's 24 output bytes passes;
    // each mapping table says that its addresses were not truly checked.
    QTest::newRow("unreadable communication settings")
        << exampleProjectPath()
        << Files{{"ParGen.xml", "<Par_Gen><Profi_NB_OUT>24</Profi_NB_OUT>"},
                 {"pdo.xml", "<Profibus_to_PDO><Profi_IN_to_TPDO/><Profi_OUT_to_TPDO><row Cob_Id=\"$181\" "
                             "Dimension=\"8\" Pos_PRofi=\"100\" Swap=\"0\" Mnemonic=\"\"/></Profi_OUT_to_TPDO>"
                             "</Profibus_to_PDO>"}}
        << "NodeGuard.xml: ok\n"
        << "ParGen.xml: line 1, column 40: Premature end of document.\n"
           "ParGen.xml: Error!! CANOpen Baudrate 10K is not supported\n"
           "sdo.xml: The communication settings could not be read; addresses are checked against areas of 244 bytes.\n"
           "sdo_client.xml: The communication settings could not be read; addresses are checked against areas of 244 "
           "bytes.\n"
           "pdo.xml: The communication settings could not be read; addresses are checked against areas of 244 bytes.\n"
        << 1;
    // Of the two rows whose NodeID is not plain digits, only the one with twelve draws a message,
    // and the expected stderr shows no range errors for that row, while row 1 still fails on
    // GuardTime 0.
    QTest::newRow("node ID that is not a number")
        << exampleProjectPath()
        << Files{{"NodeGuard.xml", "<Node_Guarding><row NodeID=\"3\" GuardTime=\"0\" LifeTimeFactor=\"3\" Mnemonic=\"\"/>"
                                   "<row NodeID=\"x12\" GuardTime=\"1\" LifeTimeFactor=\"1\" Mnemonic=\"\"/>"
                                   "<row NodeID=\"twelve\" GuardTime=\"0\" LifeTimeFactor=\"0\" Mnemonic=\"\"/>"
                                   "</Node_Guarding>"}}
        << "ParGen.xml: ok\nsdo.xml: ok\nsdo_client.xml: ok\npdo.xml: ok\n"
        << "NodeGuard.xml: Error row 1!! Guard Time must be between 1 and 65535 ms \n"
           "NodeGuard.xml: ''twelve'' is not a valid integer value\n"
        << 1;

    // Rows of a defined device are checked against its dictionary: warnings on
    // stderr after the document's own result, never a failed check. Node 7 is
    // no defined device, so its row is not looked at.
    const QByteArray drive = readBytes(QStringLiteral(TESSARO_TEST_DATA "/devices/drive.eds"));
    // Only node 5 is a defined device; its File names the EDS file that the row below writes into
    // the project's devices folder.
    const QByteArray deviceList = "<CANopen_Devices><device NodeID=\"5\" Name=\"Drive 5\" File=\"drive.eds\"/>"
                                  "</CANopen_Devices>";
    // Dictionary mismatches show as warning lines on stderr while stdout still has every document
    // ok and the exit status is 0: a size other than NByte, an object the device lacks, and a
    // read-only object in a write list. Row numbers restart in each list, so row 1 appears once
    // for each.
    QTest::newRow("rows checked against a device's dictionary")
        << exampleProjectPath()
        << Files{{"devices.xml", deviceList},
                 {"devices/drive.eds", drive},
                 {"sdo_client.xml",
                  "<CanOpen_to_ProfiBus><ProfiBUS_IN>"
                  "<row IdDev=\"5\" Index=\"$6041\" SubIndex=\"$00\" NByte=\"4\" Add_Profi=\"0\" Swap=\"0\" Mnemonic=\"\"/>"
                  "<row IdDev=\"5\" Index=\"$6042\" SubIndex=\"$00\" NByte=\"2\" Add_Profi=\"4\" Swap=\"0\" Mnemonic=\"\"/>"
                  "<row IdDev=\"7\" Index=\"$6042\" SubIndex=\"$00\" NByte=\"2\" Add_Profi=\"6\" Swap=\"0\" Mnemonic=\"\"/>"
                  "</ProfiBUS_IN><ProfiBUS_OUT>"
                  "<row IdDev=\"5\" Index=\"$6064\" SubIndex=\"$00\" NByte=\"4\" Add_Profi=\"0\" Swap=\"0\" Mnemonic=\"\"/>"
                  "</ProfiBUS_OUT></CanOpen_to_ProfiBus>"}}
        << "ParGen.xml: ok\nsdo.xml: ok\nsdo_client.xml: ok\npdo.xml: ok\nNodeGuard.xml: ok\n"
        << "sdo_client.xml: warning: row 1: [SDO in Read (PROFIBUS OUT)] node 5 object 0x6041 sub 0x00 \"Statusword\" "
           "has 2 bytes, NByte is 4\n"
           "sdo_client.xml: warning: row 2: [SDO in Read (PROFIBUS OUT)] node 5 has no object 0x6042\n"
           "sdo_client.xml: warning: row 1: [SDO in Write (PROFIBUS IN)] node 5 object 0x6064 sub 0x00 "
           "\"Position actual value\" cannot be written (access ro)\n"
        << 0;
    // A device entry without File makes devices.xml unreadable, yet this only warns: every
    // document still passes and the exit status is 0.
    QTest::newRow("devices.xml that cannot be read")
        << exampleProjectPath() << Files{{"devices.xml", "<CANopen_Devices><device NodeID=\"5\" Name=\"Drive 5\"/></CANopen_Devices>"}}
        << "ParGen.xml: ok\nsdo.xml: ok\nsdo_client.xml: ok\npdo.xml: ok\nNodeGuard.xml: ok\n"
        << "devices.xml: warning: row 1, attribute File: the attribute is missing\n"
        << 0;
    // A device whose EDS file is missing or broken is named under its own file;
    // the rows of the other devices are still checked.
    const QByteArray twoDevices = "<CANopen_Devices><device NodeID=\"5\" Name=\"Drive 5\" File=\"drive.eds\"/>"
                                  "<device NodeID=\"9\" Name=\"IO\" File=\"io_module.eds\"/></CANopen_Devices>";
    const QByteArray ioModule = readBytes(QStringLiteral(TESSARO_TEST_DATA "/devices/io_module.eds"));
    const QByteArray ioRow = "<CanOpen_to_ProfiBus><ProfiBUS_IN>"
                             "<row IdDev=\"9\" Index=\"$6001\" SubIndex=\"$00\" NByte=\"1\" Add_Profi=\"0\" Swap=\"0\" "
                             "Mnemonic=\"\"/></ProfiBUS_IN><ProfiBUS_OUT/></CanOpen_to_ProfiBus>";
    // The one warning expected for node 9, shared by both rows below.
    const QString ioWarning =
        "sdo_client.xml: warning: row 1: [SDO in Read (PROFIBUS OUT)] node 9 has no object 0x6001\n";
    // The broken drive.eds is named by its path relative to the project in native separators, and
    // its warning comes before the warning for node 9.
    QTest::newRow("a device's EDS file broken")
        << exampleProjectPath()
        << Files{{"devices.xml", twoDevices},
                 {"devices/drive.eds", "[DeviceInfo]\nProductName=X\n[MandatoryObjects\n"},
                 {"devices/io_module.eds", ioModule},
                 {"sdo_client.xml", ioRow}}
        << "ParGen.xml: ok\nsdo.xml: ok\nsdo_client.xml: ok\npdo.xml: ok\nNodeGuard.xml: ok\n"
        << QDir::toNativeSeparators("devices/drive.eds")
               + ": warning: line 3: the section header has no closing \"]\"\n" + ioWarning
        << 0;
    // Without devices/drive.eds the warning is filed under devices.xml, naming node 5 and the File
    // attribute, and here the path keeps forward slashes.
    QTest::newRow("a device's EDS file missing")
        << exampleProjectPath()
        << Files{{"devices.xml", twoDevices}, {"devices/io_module.eds", ioModule}, {"sdo_client.xml", ioRow}}
        << "ParGen.xml: ok\nsdo.xml: ok\nsdo_client.xml: ok\npdo.xml: ok\nNodeGuard.xml: ok\n"
        << "devices.xml: warning: node ID 5, attribute File: the EDS file devices/drive.eds does not exist\n" + ioWarning
        << 0;
}

void CliCheckTest::checksProject()
{
    QFETCH(QString, source);
    QFETCH(Files, files);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(int, exitCode);

    // Each row works in its own temporary folder, removed when dir goes out of scope; the project
    // is its subfolder Line3.
    QTemporaryDir dir;
    const QString project = dir.filePath("Line3");
    copyProjectFiles(source, project);
    // The row's documents are written after the copy, so they replace fixture files of the same
    // name; a key may hold a subfolder, as devices/drive.eds does.
    for (auto file = files.cbegin(); file != files.cend(); ++file)
        writeBytes(project + QLatin1Char('/') + file.key(), file.value());
    // Snapshot of the project's top-level files only: QDir::Files does not descend, so files in
    // devices/ take no part in the comparison at the end.
    QMap<QString, QByteArray> before;
    for (const QFileInfo& file : QDir(project).entryInfoList(QDir::Files))
        before.insert(file.fileName(), readBytes(file.filePath()));

    // The CLI gets just the subcommand and the project path.
    const CliRun run = runTessaroCli({"check", project});
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, exitCode);
    // Checking changes nothing in the project.
    QMap<QString, QByteArray> after;
    for (const QFileInfo& file : QDir(project).entryInfoList(QDir::Files))
        after.insert(file.fileName(), readBytes(file.filePath()));
    QCOMPARE(after, before);
}

void CliCheckTest::commandLineErrors_data()
{
    QTest::addColumn<QStringList>("arguments");  // "@DIR" stands for an existing project folder
    QTest::addColumn<QString>("firstErrorLine");
    QTest::addColumn<int>("exitCode");

    // Command-line mistakes carry the prefix tessaro-cli check: and exit 2; the folder problems
    // below carry the plain tessaro-cli: prefix and exit 1.
    QTest::newRow("no folder") << QStringList{"check"} << "tessaro-cli check: missing PROJECT_DIR" << 2;
    QTest::newRow("two folders") << QStringList{"check", "@DIR", "second"}
                                 << "tessaro-cli check: unexpected argument \"second\"" << 2;
    QTest::newRow("option") << QStringList{"check", "-o", "@DIR"} << "tessaro-cli check: unknown option \"-o\"" << 2;
    QTest::newRow("missing folder") << QStringList{"check", "@DIR/Nowhere"}
                                    << "tessaro-cli: @DIR/Nowhere: the project folder does not exist" << 1;
    QTest::newRow("file for a folder") << QStringList{"check", "@DIR/ParGen.xml"}
                                       << "tessaro-cli: @DIR/ParGen.xml: this is not a folder" << 1;
}

void CliCheckTest::commandLineErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, firstErrorLine);
    QFETCH(int, exitCode);

    QTemporaryDir dir;
    // The example project is copied straight into the temporary folder, so @DIR/ParGen.xml exists
    // as a file and @DIR/Nowhere does not.
    copyProjectFiles(exampleProjectPath(), dir.path());
    arguments.replaceInStrings(QStringLiteral("@DIR"), dir.path());
    // The arguments get the temporary path as it is, while the expected message gets it in the
    // form withShownFolder gives.
    firstErrorLine = withShownFolder(firstErrorLine, QStringLiteral("@DIR"), dir.path());

    const CliRun run = runTessaroCli(arguments);
    // Only the first stderr line is the row's message.
    QCOMPARE(run.err.section(QLatin1Char('\n'), 0, 0), firstErrorLine);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, exitCode);
    // section with 1 and 2 takes the second and third lines joined by a newline, which is the
    // usage printed after a command-line mistake; rows that exit 1 are not checked for it.
    if (exitCode == 2)
        QCOMPARE(run.err.section(QLatin1Char('\n'), 1, 2), QStringLiteral("Usage: tessaro-cli check PROJECT_DIR\n"
                                                                           "Run every editor's checks on the stored documents."));
}

QTEST_MAIN(CliCheckTest)
#include "tst_cli_check.moc"

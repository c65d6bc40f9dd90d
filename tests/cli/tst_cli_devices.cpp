/*
 * Drives the tessaro-cli devices command as a child process against a fresh copy of the example
 * project holding two CANopen devices, built by the Project helper for each test or row.
 * Successful commands are judged by stdout, the bytes of devices.xml and the EDS files left in
 * devices/; refusals and usage errors by the exact stderr text, the exit status and a snapshot
 * showing the temporary folder unchanged. Arguments use the placeholders PROJECT, DATA/ and @,
 * which Project::resolve fills in before the run and withShownFolder fills in for the expected
 * messages.
 */
#include "devices/folder_snapshot.h"
#include "support/cli_run.h"
#include "support/test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaro;

// tessaro-cli devices, run as a separate program: the listing, importing and
// removing devices with the bytes they leave on disk, the dictionaries and
// default PDOs, the refusals and the usage errors; and that the files for the
// gateway do not change when a project has devices.
class CliDevicesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void commands_data();
    void commands();
    void refused_data();
    void refused();
    void importWarningsOnStderr();
    void usageErrors_data();
    void usageErrors();
    void gatewayFilesStayTheSame();
};

namespace {

// The two devices of the project the tests start from (Can_Dev_Id is 0x10 in the example project).
const QByteArray kDevicesXml =
    "<CANopen_Devices><device NodeID=\"5\" Name=\"SD-200 Servo Drive\" File=\"drive.eds\"/>"
    "<device NodeID=\"9\" Name=\"Hall&#9;2 \\ I/O\" File=\"io_module.eds\"/></CANopen_Devices>";

// Expected list lines: tab-separated node ID, name and EDS file, then VendorName and ProductName
// from that file and one more number. The name Hall, tab, 2, backslash, I/O is printed with the
// tab as \t and the backslash doubled, so it cannot add a column.
const char* const kDriveLine = "5\tSD-200 Servo Drive\tdrive.eds\tQuellwerk Antriebe\tSD-200 Servo Drive\t22\n";
const char* const kIoLine = "9\tHall\\t2 \\\\ I/O\tio_module.eds\tBrennholt Elektronik\tDIO-16\t9\n";

// Every usage error prints this after its one-line mistake on stderr, and --help prints it alone
// on stdout.
const char* const kUsage =
    "Usage: tessaro-cli devices PROJECT_DIR [add FILE --node N [--name TEXT] | remove N | objects N | pdos N]\n"
    "List the project's CANopen devices; add, remove or show one.\n"
    "  PROJECT_DIR  the project folder\n"
    "  add FILE     import the EDS file FILE, copied into PROJECT_DIR/devices\n"
    "  remove N     remove the device at node ID N, and its EDS file unless another device uses it\n"
    "  objects N    print the dictionary of the device at node ID N\n"
    "  pdos N       print the default PDOs of the device at node ID N\n"
    "  --node N     the node ID of the added device, 1 to 127\n"
    "  --name TEXT  the name of the added device (default: the product name in its EDS file)\n"
    "  -h, --help   show this help\n"
    "Exit status: 0 done; 1 the project or file has a problem; 2 the command line is wrong.\n";

QString fixture(const QString& name)
{
    return QStringLiteral(TESSARO_TEST_DATA "/devices/") + name;
}

// A copy of the example project with the two devices, in its own folder.
struct Project {
    // dir must be declared before folder: members are initialized in declaration order, and the
    // initializer of folder calls dir.filePath.
    QTemporaryDir dir;
    QString folder = dir.filePath("Line3");

    // Writes both devices over the copied example project, with EDS files copied byte for byte
    // from the fixtures, so each test starts from the same two-device project.
    Project()
    {
        copyProjectFiles(exampleProjectPath(), folder);
        writeBytes(folder + "/devices.xml", kDevicesXml);
        writeBytes(folder + "/devices/drive.eds", readBytes(fixture("drive.eds")));
        writeBytes(folder + "/devices/io_module.eds", readBytes(fixture("io_module.eds")));
    }
    // PROJECT stands for the project folder, DATA/ for the device fixtures, @ for the temporary folder.
    QStringList resolve(QStringList arguments) const
    {
        // Replaces in the by-value copy in the order PROJECT, DATA/, @; DATA/ becomes the fixture
        // folder with its trailing slash, so DATA/compact.eds maps to the fixture file itself.
        return arguments.replaceInStrings("PROJECT", folder)
            .replaceInStrings("DATA/", fixture({}))
            .replaceInStrings("@", dir.path());
    }
};

} // namespace

void CliDevicesTest::initTestCase()
{
    QVERIFY2(QFileInfo(tessaroCliPath()).isExecutable(), qPrintable(tessaroCliPath() + " is not built"));
}

void CliDevicesTest::commands_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QByteArray>("devicesXml"); // afterwards
    QTest::addColumn<QStringList>("edsFiles");  // in devices/ afterwards

    const QStringList both{"drive.eds", "io_module.eds"};
    // Listing leaves devices.xml byte for byte as written.
    QTest::newRow("list") << QStringList{"devices", "PROJECT"} << QString(kDriveLine) + kIoLine << kDevicesXml << both;
    // Without --name the device takes ProductName from its EDS file, AIO-4; the new entry follows
    // node 9 and the file is copied into devices/.
    QTest::newRow("add")
        << QStringList{"devices", "PROJECT", "add", "DATA/compact.eds", "--node", "12"}
        << "12\tAIO-4\tcompact.eds\tOrrelund Controls\tAIO-4\t11\n"
        << QByteArray("<CANopen_Devices><device NodeID=\"5\" Name=\"SD-200 Servo Drive\" File=\"drive.eds\"/>"
                      "<device NodeID=\"9\" Name=\"Hall&#9;2 \\ I/O\" File=\"io_module.eds\"/>"
                      "<device NodeID=\"12\" Name=\"AIO-4\" File=\"compact.eds\"/></CANopen_Devices>")
        << QStringList{"compact.eds", "drive.eds", "io_module.eds"};
    // Options may come before the folder, and --node=2 works like --node 2. The quotes in the name
    // become &quot; in devices.xml but print raw, node 2 is placed before node 5, and both share
    // drive.eds, so devices/ still holds two files.
    QTest::newRow("add with a name, options first")
        << QStringList{"devices", "--name", "Drive \"2\"", "--node=2", "PROJECT", "add", "DATA/drive.eds"}
        << "2\tDrive \"2\"\tdrive.eds\tQuellwerk Antriebe\tSD-200 Servo Drive\t22\n"
        << QByteArray("<CANopen_Devices><device NodeID=\"2\" Name=\"Drive &quot;2&quot;\" File=\"drive.eds\"/>"
                      "<device NodeID=\"5\" Name=\"SD-200 Servo Drive\" File=\"drive.eds\"/>"
                      "<device NodeID=\"9\" Name=\"Hall&#9;2 \\ I/O\" File=\"io_module.eds\"/></CANopen_Devices>")
        << both;
    // Removing node 9 deletes io_module.eds, which no other device uses, and prints nothing on
    // stdout.
    QTest::newRow("remove") << QStringList{"devices", "PROJECT", "remove", "9"} << QString()
                            << QByteArray("<CANopen_Devices><device NodeID=\"5\" Name=\"SD-200 Servo Drive\" "
                                          "File=\"drive.eds\"/></CANopen_Devices>")
                            << QStringList{"drive.eds"};
    // objects and pdos output are compared with whole fixture files.
    QTest::newRow("objects") << QStringList{"devices", "PROJECT", "objects", "5"}
                             << QString::fromUtf8(readBytes(fixture("drive_node5.objects"))) << kDevicesXml << both;
    QTest::newRow("pdos") << QStringList{"devices", "PROJECT", "pdos", "5"}
                          << QString::fromUtf8(readBytes(fixture("drive_node5.pdos"))) << kDevicesXml << both;
    // 009 is read as decimal 9, and the expected COB-IDs are the CANopen defaults for node 9:
    // 0x200 + 9 for RPDO1 and 0x180 + 9 for TPDO1.
    QTest::newRow("pdos at another node") << QStringList{"devices", "PROJECT", "pdos", "009"}
                                          << "RPDO1\t0x209\t2\t0x6200:0x01/8 0x6200:0x02/8\n"
                                             "TPDO1\t0x189\t2\t0x6000:0x01/8 0x6000:0x02/8\n"
                                          << kDevicesXml << both;
}

void CliDevicesTest::commands()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    QFETCH(QByteArray, devicesXml);
    QFETCH(QStringList, edsFiles);
    // A fresh project per row, so changes made by one row never reach the next.
    const Project project;

    const CliRun run = runTessaroCli(project.resolve(arguments));
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(readBytes(project.folder + "/devices.xml"), devicesXml);
    // A QDir made from a path sorts entryList by name, so the expected lists are alphabetical.
    QCOMPARE(QDir(project.folder + "/devices").entryList(QDir::Files), edsFiles);
    // Each EDS file in devices/ that has a fixture of the same name must match it byte for byte,
    // which shows that add copies the file unaltered.
    for (const QString& file : edsFiles) {
        if (QFileInfo::exists(fixture(file)))
            QCOMPARE(readBytes(project.folder + "/devices/" + file), readBytes(fixture(file)));
    }
}

void CliDevicesTest::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("err"); // PROJECT, DATA/ and @ as in the arguments

    // truncated.eds and binary.eds are refused at their first bad line, with its number.
    QTest::newRow("not an EDS file")
        << QStringList{"devices", "PROJECT", "add", "DATA/truncated.eds", "--node", "12"}
        << "tessaro-cli: DATA/truncated.eds: line 136: the section header has no closing \"]\"\n";
    QTest::newRow("binary file")
        << QStringList{"devices", "PROJECT", "add", "DATA/binary.eds", "--node", "12"}
        << "tessaro-cli: DATA/binary.eds: line 1: the line holds the control character 0x7F; an EDS file is plain text\n";
    // This message prints the owner's name with a real tab and a single backslash, unlike the
    // escaped list line.
    QTest::newRow("node ID taken")
        << QStringList{"devices", "PROJECT", "add", "DATA/compact.eds", "--node", "9"}
        << "tessaro-cli: PROJECT/devices.xml: node ID 9 is already taken by \"Hall\t2 \\ I/O\" (io_module.eds)\n";
    // 0 and 128 lie just outside 1 to 127.
    QTest::newRow("node ID 0") << QStringList{"devices", "PROJECT", "add", "DATA/compact.eds", "--node", "0"}
                               << "tessaro-cli: PROJECT/devices.xml: 0 is not a node ID from 1 to 127\n";
    QTest::newRow("node ID 128") << QStringList{"devices", "PROJECT", "add", "DATA/compact.eds", "--node", "128"}
                                 << "tessaro-cli: PROJECT/devices.xml: 128 is not a node ID from 1 to 127\n";
    // 16 is the example project's Can_Dev_Id 0x10, which no device may take.
    QTest::newRow("gateway's own node ID")
        << QStringList{"devices", "PROJECT", "add", "DATA/compact.eds", "--node", "16"}
        << "tessaro-cli: PROJECT/devices.xml: node ID 16 is the gateway's own node ID (Can_Dev_Id)\n";
    // none.eds is never written into the temporary folder.
    QTest::newRow("file missing") << QStringList{"devices", "PROJECT", "add", "@/none.eds", "--node", "12"}
                                  << "tessaro-cli: @/none.eds: the file does not exist\n";
    QTest::newRow("remove an absent device") << QStringList{"devices", "PROJECT", "remove", "7"}
                                             << "tessaro-cli: PROJECT/devices.xml: no device has node ID 7\n";
    // objects and pdos look the device up as remove does, and fail the same way for a free node
    // ID.
    QTest::newRow("objects of an absent device") << QStringList{"devices", "PROJECT", "objects", "127"}
                                                 << "tessaro-cli: PROJECT/devices.xml: no device has node ID 127\n";
    QTest::newRow("pdos of an absent device") << QStringList{"devices", "PROJECT", "pdos", "1"}
                                              << "tessaro-cli: PROJECT/devices.xml: no device has node ID 1\n";
    QTest::newRow("project folder missing")
        << QStringList{"devices", "@/Nowhere"} << "tessaro-cli: @/Nowhere: the project folder does not exist\n";
}

void CliDevicesTest::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);
    const Project project;
    // Snapshot of the whole temporary folder, project included, compared after the run to show a
    // refusal writes nothing.
    const auto before = folderSnapshot(project.dir.path());

    const CliRun run = runTessaroCli(project.resolve(arguments));
    // The expected text gets the same three substitutions as the arguments, in the same order, but
    // with paths in the form the CLI shows them.
    const QString expected = withShownFolder(withShownFolder(withShownFolder(err, "PROJECT", project.folder), "DATA/",
                                                             fixture({})),
                                             "@", project.dir.path());
    QCOMPARE(run.err, expected);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(folderSnapshot(project.dir.path()), before);
}

// The reader's warnings at import go to stderr without changing the exit
// status; a copied EDS file that breaks later is reported naming the file and
// line, and its device can still be listed and removed.
void CliDevicesTest::importWarningsOnStderr()
{
    const Project project;
    // listed.eds is written beside the project, not in devices/, and lists 0x1001 as mandatory
    // without a [1001] section.
    writeBytes(project.dir.filePath("listed.eds"),
               "[DeviceInfo]\nVendorName=V\nProductName=P\n[MandatoryObjects]\nSupportedObjects=2\n1=0x1000\n2=0x1001\n"
               "[1000]\nParameterName=Device type\nDataType=0x0007\nAccessType=ro\nDefaultValue=0x191\n");

    const CliRun run = runTessaroCli({"devices", project.folder, "add", project.dir.filePath("listed.eds"), "--node",
                                      "3"});
    // The warning names the source file, not its copy in devices/, and the device is still added
    // with exit 0.
    QCOMPARE(run.err, "tessaro-cli: warning: " + shownPath(project.dir.filePath("listed.eds"))
                          + ": object 0x1001: listed in [MandatoryObjects] but the file has no section [1001]; the "
                            "object is left out\n");
    // The name P comes from ProductName, since no --name is given.
    QCOMPARE(run.out, "3\tP\tlisted.eds\tV\tP\t1\n");
    QCOMPARE(run.exitCode, 0);
    // Only 0x1000 is in the dictionary; the object left out at import is not printed.
    QCOMPARE(runTessaroCli({"devices", project.folder, "objects", "3"}).out,
             "0x1000\t0x00\tDevice type\t0x0007\tro\t0\t0x191\n");

    // Breaks the copied drive.eds after its import.
    writeBytes(project.folder + "/devices/drive.eds", "[DeviceInfo]\nProductName=X\n[MandatoryObjects\n");
    const QString brokenText = "tessaro-cli: " + shownPath(project.folder + "/devices/drive.eds")
                               + ": line 3: the section header has no closing \"]\"\n";
    const CliRun broken = runTessaroCli({"devices", project.folder});
    QCOMPARE(broken.err, brokenText);
    // The list still prints node 5 from devices.xml, with the columns read from its EDS file left
    // empty, and exits 1 with the parse error on stderr.
    QCOMPARE(broken.out, QString("3\tP\tlisted.eds\tV\tP\t1\n5\tSD-200 Servo Drive\tdrive.eds\t\t\t\n") + kIoLine);
    QCOMPARE(broken.exitCode, 1);
    // objects needs the dictionary, so it fails with the same message.
    const CliRun objects = runTessaroCli({"devices", project.folder, "objects", "5"});
    QCOMPARE(objects.err, brokenText);
    QCOMPARE(objects.exitCode, 1);

    // A device whose file no longer reads can still be removed, and its file with it.
    const CliRun removed = runTessaroCli({"devices", project.folder, "remove", "5"});
    QCOMPARE(removed.err, QString());
    QCOMPARE(removed.exitCode, 0);
    // drive.eds goes because node 5 was its only user.
    QVERIFY(!QFileInfo::exists(project.folder + "/devices/drive.eds"));
    // Nodes 3 and 9 remain, in node order.
    QCOMPARE(runTessaroCli({"devices", project.folder}).out, QString("3\tP\tlisted.eds\tV\tP\t1\n") + kIoLine);
}

void CliDevicesTest::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments"); // after "devices"
    QTest::addColumn<QString>("mistake");

    // Each mistake string follows tessaro-cli devices: on stderr.
    QTest::newRow("no operand") << QStringList{} << "missing PROJECT_DIR";
    QTest::newRow("unknown action") << QStringList{"PROJECT", "list"} << "unknown action \"list\"";
    QTest::newRow("action without its argument") << QStringList{"PROJECT", "remove"} << "missing N after remove";
    // An empty N counts as missing, not as a bad number.
    QTest::newRow("empty argument") << QStringList{"PROJECT", "objects", ""} << "missing N after objects";
    // Node IDs are decimal only, so the 0x prefix is refused, while the leading zero of 009 is
    // accepted.
    QTest::newRow("node ID not a number")
        << QStringList{"PROJECT", "pdos", "0x05"} << "\"0x05\" after pdos is not a number";
    // -1 begins with a dash and is taken as an option before it could be read as N.
    QTest::newRow("negative node ID") << QStringList{"PROJECT", "remove", "-1"} << "unknown option \"-1\"";
    QTest::newRow("one argument too many") << QStringList{"PROJECT", "remove", "5", "6"} << "unexpected argument \"6\"";
    QTest::newRow("add without --node") << QStringList{"PROJECT", "add", "DATA/drive.eds"} << "missing --node N";
    QTest::newRow("--node not a number") << QStringList{"PROJECT", "add", "DATA/drive.eds", "--node", "five"}
                                         << "\"five\" after --node is not a number";
    QTest::newRow("--node without its value")
        << QStringList{"PROJECT", "add", "DATA/drive.eds", "--node"} << "missing N after --node";
    QTest::newRow("--node twice") << QStringList{"PROJECT", "add", "DATA/drive.eds", "--node", "3", "--node", "4"}
                                  << "--node given more than once";
    QTest::newRow("--node with remove") << QStringList{"PROJECT", "remove", "5", "--node", "6"}
                                        << "--node goes only with add";
    QTest::newRow("--name without an action") << QStringList{"PROJECT", "--name", "X"} << "--name goes only with add";
    // --name= with nothing after the sign counts as missing TEXT.
    QTest::newRow("empty --name") << QStringList{"PROJECT", "add", "DATA/drive.eds", "--node", "3", "--name="}
                                  << "missing TEXT after --name";
    // -o belongs to other commands and is unknown here.
    QTest::newRow("-o of another command") << QStringList{"PROJECT", "-o", "x"} << "unknown option \"-o\"";
}

void CliDevicesTest::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, mistake);
    const Project project;
    const auto before = folderSnapshot(project.dir.path());

    // devices is put in front after resolve, since the rows hold only what follows it.
    const CliRun run = runTessaroCli(QStringList{"devices"} + project.resolve(arguments));
    QCOMPARE(run.err, "tessaro-cli devices: " + mistake + "\n" + kUsage);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(folderSnapshot(project.dir.path()), before);

    // --help is checked in every row; it prints the usage on stdout and exits 0 without any
    // project folder.
    const CliRun help = runTessaroCli({"devices", "--help"});
    QCOMPARE(help.out, QString(kUsage));
    QCOMPARE(help.exitCode, 0);
}

// Nothing the gateway gets reads devices.xml: the image, the EDS and the GSD
// of a project with devices are those of the same project without them.
void CliDevicesTest::gatewayFilesStayTheSame()
{
    const Project with;
    QTemporaryDir without;
    copyProjectFiles(exampleProjectPath(), without.path());
    // The top-level files of a folder by name, without devices.xml; QDir::Files leaves out the
    // devices/ folder, so only the documents are compared.
    const auto documents = [](const QString& folder) {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            files.insert(name, readBytes(folder + "/" + name));
        files.remove("devices.xml");
        return files;
    };
    // Establishes that the two projects differ only in devices.xml and devices/ before their
    // outputs are compared.
    QCOMPARE(documents(with.folder), documents(without.path()));

    for (const char* command : {"image", "eds", "gsd"}) {
        QByteArray written[2];
        int k = 0;
        // Each output is written into its own project folder with -o; written[0] comes from the
        // project with devices.
        for (const QString& folder : {with.folder, without.path()}) {
            const QString output = folder + "/out." + command;
            const CliRun run = runTessaroCli({QString::fromLatin1(command), folder, "-o", output});
            QVERIFY2(run.exitCode == 0, qPrintable(run.err));
            written[k++] = readBytes(output);
        }
        // Keeps two empty outputs from passing as equal.
        QVERIFY(!written[0].isEmpty());
        QCOMPARE(written[0], written[1]);
    }
}

QTEST_GUILESS_MAIN(CliDevicesTest)
#include "tst_cli_devices.moc"

/*
 * Tests ProjectDevices on real temporary project folders. Each slot builds a folder with
 * devices.xml, copies of EDS files under devices/ and sometimes ParGen.xml. It loads the folder
 * through ProjectDevices::load, calls add, remove, changeNodeId or rename, and compares the bytes
 * on disk, the device entries and the error texts. Refusals and failed saves are checked with a
 * folderSnapshot taken before the call and compared afterwards, so any file or folder left behind
 * fails the test. Data rows write "@" for the temporary folder, and withShownFolder or
 * QString::replace puts the real path in before comparing.
 */
#include "devices/device_files.h"
#include "devices/folder_snapshot.h"
#include "devices/project_devices.h"
#include "support/test_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaro;

// The devices of a project: loading devices.xml with the dictionaries of the
// copied EDS files, importing a file and removing a device, and that a refused
// or failed operation leaves the project folder as it was.
class ProjectDevicesTest : public QObject {
    Q_OBJECT
private slots:
    void projectWithoutDevices();
    void addCopiesTheFileAndRecordsIt();
    void copiesShareOrTakeFreeNames();
    void addRefused_data();
    void addRefused();
    void addGivesReaderWarnings();
    void failedSaveChangesNothing_data();
    void failedSaveChangesNothing();
    void removeKeepsSharedFiles();
    void unreadableFilesKeepTheirDevices_data();
    void unreadableFilesKeepTheirDevices();
    void changeNodeIdAndName_data();
    void changeNodeIdAndName();
    void linksAreRefused_data();
    void linksAreRefused();
};

namespace {

// The drive fixture's bytes, read once. Copies in devices/ are compared against them byte for
// byte, and copiesShareOrTakeFreeNames edits a copy of them to make a different drive whose file
// has the same name.
const QByteArray kDrive = readBytes(deviceFixture("drive.eds"));

// Loads the project and, when that fails, prints the error text as a warning before returning the
// failed result, so a check that fails afterwards has its reason in the test log.
Result<ProjectDevices> loaded(const QString& folder)
{
    Result<ProjectDevices> devices = ProjectDevices::load(folder);
    if (!devices)
        qWarning("%s", qPrintable(devices.error().text()));
    return devices;
}

// Reduces the devices to their DeviceEntry records (node ID, name, file) in the order devices()
// gives them, so two loads, or a load and expected data, can be compared with one QCOMPARE.
QList<DeviceEntry> entriesOf(const ProjectDevices& devices)
{
    QList<DeviceEntry> entries;
    for (const ProjectDevice& d : devices.devices())
        entries << d.entry;
    return entries;
}

} // namespace

// A folder with no devices.xml loads as a project without devices. device() returns null, while
// requiredDevice() fails with a message that names devices.xml even though that file does not
// exist yet.
void ProjectDevicesTest::projectWithoutDevices()
{
    const QTemporaryDir dir;
    const Result<ProjectDevices> devices = loaded(dir.path());
    QVERIFY(devices.ok());
    QVERIFY(devices->devices().isEmpty());
    QCOMPARE(devices->device(1), nullptr);
    QCOMPARE(devices->requiredDevice(4).error().text(),
             shownPath(dir.filePath("devices.xml")) + ": no device has node ID 4");
}

// Adding copies the EDS file into devices/ under its own name and rewrites devices.xml; when no
// name is given, the device takes the product name read from the file.
void ProjectDevicesTest::addCopiesTheFileAndRecordsIt()
{
    const QTemporaryDir dir;
    Result<ProjectDevices> devices = loaded(dir.path());
    QVERIFY(devices.ok());

    const Result<QStringList> warnings = devices.value().add(deviceFixture("drive.eds"), 5);
    QVERIFY2(warnings.ok(), qPrintable(warnings ? QString() : warnings.error().text()));
    // A well-formed fixture must give an empty warning list, not only a successful result.
    QCOMPARE(*warnings, QStringList());
    QVERIFY(devices.value().add(deviceFixture("io_module.eds"), 2, "Inputs hall 2").ok());

    QCOMPARE(readBytes(dir.filePath("devices/drive.eds")), kDrive);
    QCOMPARE(readBytes(dir.filePath("devices/io_module.eds")), readBytes(deviceFixture("io_module.eds")));
    // devices.xml lists devices by ascending node ID, not in the order they were added (2 before
    // 5), on one line with no declaration or indentation, since the bytes are compared exactly.
    QCOMPARE(readBytes(dir.filePath("devices.xml")),
             QByteArray("<CANopen_Devices><device NodeID=\"2\" Name=\"Inputs hall 2\" File=\"io_module.eds\"/>"
                        "<device NodeID=\"5\" Name=\"SD-200 Servo Drive\" File=\"drive.eds\"/></CANopen_Devices>"));

    // A fresh load, as after reopening the project, finds the same devices.
    const Result<ProjectDevices> reopened = loaded(dir.path());
    QVERIFY(reopened.ok());
    // The reopened project matches the one in memory entry for entry, so what add saved is what
    // load reads.
    QCOMPARE(entriesOf(*reopened), entriesOf(*devices));
    // The reloaded device carries its parsed dictionary as well as its entry: 22 objects and the
    // drive's product name.
    QCOMPARE(reopened->device(5)->dictionary.objects.size(), 22);
    QCOMPARE(reopened->device(5)->dictionary.info.productName, "SD-200 Servo Drive");
}

// When a file name is already used in devices/, identical content shares the existing copy.
// Different content, or a file no device names, gets the next free name with _2 before the
// extension.
void ProjectDevicesTest::copiesShareOrTakeFreeNames()
{
    const QTemporaryDir dir;
    const QString project = dir.filePath("project");
    // A file the user put into devices/ that no device names is never replaced.
    writeBytes(project + "/devices/io_module.eds", "notes of the user");
    // Another drive's file of the same name.
    QByteArray otherDrive = kDrive;
    // Same file name, other product name: the content differs, so this drive must not share
    // drive.eds.
    otherDrive.replace("SD-200 Servo Drive", "SD-400 Servo Drive");
    writeBytes(dir.filePath("other/drive.eds"), otherDrive);

    Result<ProjectDevices> devices = loaded(project);
    QVERIFY(devices.value().add(deviceFixture("drive.eds"), 5).ok());
    QVERIFY(devices.value().add(dir.filePath("other/drive.eds"), 6).ok());
    QVERIFY(devices.value().add(deviceFixture("drive.eds"), 7).ok());
    QVERIFY(devices.value().add(dir.filePath("other/drive.eds"), 8).ok());
    QVERIFY(devices.value().add(deviceFixture("io_module.eds"), 9).ok());

    // Traced: 5 copies drive.eds; 6 differs and takes drive_2.eds; 7 and 8 match those copies and
    // share them; 9 finds the user's io_module.eds and takes io_module_2.eds.
    QCOMPARE(entriesOf(*devices), (QList<DeviceEntry>{{5, "SD-200 Servo Drive", "drive.eds"},
                                                      {6, "SD-400 Servo Drive", "drive_2.eds"},
                                                      {7, "SD-200 Servo Drive", "drive.eds"},
                                                      {8, "SD-400 Servo Drive", "drive_2.eds"},
                                                      {9, "DIO-16", "io_module_2.eds"}}));
    // Exactly four files, so the repeated adds for 7 and 8 made no further copies.
    QCOMPARE(QDir(project + "/devices").entryList(QDir::Files),
             (QStringList{"drive.eds", "drive_2.eds", "io_module.eds", "io_module_2.eds"}));
    // The second drive's copy holds its own content, and the user's file below is left untouched.
    QCOMPARE(readBytes(project + "/devices/drive_2.eds"), otherDrive);
    QCOMPARE(readBytes(project + "/devices/io_module.eds"), QByteArray("notes of the user"));
}

// Each row is an add that must be refused, leaving the folder and the loaded list unchanged.
void ProjectDevicesTest::addRefused_data()
{
    QTest::addColumn<QByteArray>("parGen"); // empty: no ParGen.xml
    QTest::addColumn<QString>("file");      // a fixture, or "@/" and a name in the temporary folder
    QTest::addColumn<int>("nodeId");
    QTest::addColumn<QString>("message"); // "@" stands for the temporary folder

    const QString drive = deviceFixture("drive.eds");
    // Node IDs are refused at both ends of 1 to 127.
    QTest::newRow("node ID 0") << QByteArray() << drive << 0
                               << "@/project/devices.xml: 0 is not a node ID from 1 to 127";
    QTest::newRow("node ID 128") << QByteArray() << drive << 128
                                 << "@/project/devices.xml: 128 is not a node ID from 1 to 127";
    // Node ID 3 is held by the device addRefused writes into devices.xml; the message names the
    // holder by name and file.
    QTest::newRow("node ID taken") << QByteArray() << drive << 3
                                   << "@/project/devices.xml: node ID 3 is already taken by \"Drive 3\" (drive.eds)";
    // Without ParGen.xml, node ID 1 is treated as the gateway's own and refused.
    QTest::newRow("gateway's node ID without ParGen.xml")
        << QByteArray() << drive << 1 << "@/project/devices.xml: node ID 1 is the gateway's own node ID (Can_Dev_Id)";
    // Can_Dev_Id 0x10 is read as 16, so node 16 is refused as the gateway's.
    QTest::newRow("gateway's node ID from ParGen.xml")
        << QByteArray("<Par_Gen><Can_Dev_Id>0x10</Can_Dev_Id></Par_Gen>") << drive << 16
        << "@/project/devices.xml: node ID 16 is the gateway's own node ID (Can_Dev_Id)";
    // An unreadable Can_Dev_Id refuses the add with a ParGen.xml message, even for node 16 that
    // would otherwise be free.
    QTest::newRow("gateway's node ID unreadable")
        << QByteArray("<Par_Gen><Can_Dev_Id>x</Can_Dev_Id></Par_Gen>") << drive << 16
        << "@/project/ParGen.xml: element Can_Dev_Id: \"x\" is not an integer";
    // The broken EDS is reported under the path given to add, not under a copy in devices/.
    QTest::newRow("not an EDS") << QByteArray() << deviceFixture("truncated.eds") << 9
                                << shownPath(deviceFixture("truncated.eds"))
                                       + ": line 136: the section header has no closing \"]\"";
    QTest::newRow("no such file") << QByteArray() << "@/gone.eds" << 9 << "@/gone.eds: the file does not exist";
}

// Sets up a project with one device at node 3 and its copy, then checks each refused add against
// the message, the folder and the in-memory list.
void ProjectDevicesTest::addRefused()
{
    QFETCH(QByteArray, parGen);
    QFETCH(QString, file);
    QFETCH(int, nodeId);
    QFETCH(QString, message);
    const QTemporaryDir dir;
    const QString project = dir.filePath("project");
    writeBytes(project + "/devices.xml",
               "<CANopen_Devices><device NodeID=\"3\" Name=\"Drive 3\" File=\"drive.eds\"/></CANopen_Devices>");
    writeBytes(project + "/devices/drive.eds", kDrive);
    if (!parGen.isEmpty())
        writeBytes(project + "/ParGen.xml", parGen);
    Result<ProjectDevices> devices = loaded(project);
    QVERIFY(devices.ok());
    // The snapshot covers the whole temporary folder, so it also sees anything made next to the
    // project, such as gone.eds.
    const auto before = folderSnapshot(dir.path());

    // replace changes file in place, turning "@/gone.eds" into a path in the temporary folder
    // before add is called.
    const Result<QStringList> added = devices.value().add(file.replace("@", dir.path()), nodeId);
    QVERIFY(!added.ok());
    QCOMPARE(added.error().text(), withShownFolder(message, "@", dir.path()));
    QCOMPARE(folderSnapshot(dir.path()), before);
    QCOMPARE(entriesOf(*devices), (QList<DeviceEntry>{{3, "Drive 3", "drive.eds"}}));
}

// Problems the EDS reader can work around do not refuse the add. They come back as warnings naming
// the source file, and the device is still added, named after ProductName.
void ProjectDevicesTest::addGivesReaderWarnings()
{
    const QTemporaryDir dir;
    writeBytes(dir.filePath("in/listed.eds"),
               edsText({"[DeviceInfo]", "ProductName=Listed", "[MandatoryObjects]", "SupportedObjects=2", "1=0x1000",
                        "2=0x1001", "[1000]", "ParameterName=Device type", "DataType=0x0007", "AccessType=ro"}));
    Result<ProjectDevices> devices = loaded(dir.path());
    const Result<QStringList> warnings = devices.value().add(dir.filePath("in/listed.eds"), 4);
    QVERIFY(warnings.ok());
    QCOMPARE(*warnings, QStringList{shownPath(dir.filePath("in/listed.eds"))
                                    + ": object 0x1001: listed in [MandatoryObjects] but the file has no section "
                                      "[1001]; the object is left out"});
    QCOMPARE(devices->device(4)->entry.name, "Listed");
}

// In the first row devices/ does not exist yet, so a failed add must also remove the folder it
// created for the copy.
void ProjectDevicesTest::failedSaveChangesNothing_data()
{
    QTest::addColumn<bool>("withDevice"); // devices/ already holds a device's file

    QTest::newRow("first device: devices/ not there yet") << false;
    QTest::newRow("second device") << true;
}

// devices.xml cannot be replaced: the new copy and a folder made for it go again.
void ProjectDevicesTest::failedSaveChangesNothing()
{
    QFETCH(bool, withDevice);
    const QTemporaryDir dir;
    const QString project = dir.filePath("project");
    if (withDevice) {
        writeBytes(project + "/devices.xml",
                   "<CANopen_Devices><device NodeID=\"3\" Name=\"Drive 3\" File=\"drive.eds\"/></CANopen_Devices>");
        writeBytes(project + "/devices/drive.eds", kDrive);
    } else {
        // An empty root element: the project loads with no devices and without a devices/ folder.
        writeBytes(project + "/devices.xml", "<CANopen_Devices/>");
    }
    Result<ProjectDevices> devices = loaded(project);
    QVERIFY(devices.ok());
    const auto before = folderSnapshot(dir.path());

    // Starts as a success so the result of add, made inside the block below, can be assigned out
    // of it.
    Result<QStringList> added = QStringList();
    {
        ReadOnlyFile readOnly(project + "/devices.xml");
        // If the file system cannot make devices.xml read-only, the test is skipped with the
        // reason whyNot() gives, rather than passing without testing anything.
        if (!readOnly.isReadOnly())
            QSKIP(qPrintable(readOnly.whyNot()));
        added = devices.value().add(deviceFixture("io_module.eds"), 9);
    }
    QVERIFY(!added.ok());
    // The failure names devices.xml, the file that could not be written, not the EDS file being
    // added.
    QCOMPARE(added.error().file, project + "/devices.xml");
    // The io_module.eds copy, and in the first row the devices/ folder, are gone again.
    QCOMPARE(folderSnapshot(dir.path()), before);
    // The device is not kept in memory either, so memory and disk still agree.
    QCOMPARE(devices->device(9), nullptr);
}

// Removing a device deletes its EDS copy only once no other device names that file.
void ProjectDevicesTest::removeKeepsSharedFiles()
{
    const QTemporaryDir dir;
    Result<ProjectDevices> devices = loaded(dir.path());
    QVERIFY(devices.value().add(deviceFixture("drive.eds"), 5).ok());
    QVERIFY(devices.value().add(deviceFixture("drive.eds"), 6, "Drive 6").ok());

    const Result<QStringList> first = devices.value().remove(5);
    QVERIFY(first.ok());
    QCOMPARE(*first, QStringList());
    // Device 6 still names drive.eds, so the copy stays byte for byte.
    QCOMPARE(readBytes(dir.filePath("devices/drive.eds")), kDrive);
    QCOMPARE(
        readBytes(dir.filePath("devices.xml")),
        QByteArray("<CANopen_Devices><device NodeID=\"6\" Name=\"Drive 6\" File=\"drive.eds\"/></CANopen_Devices>"));

    QVERIFY(devices.value().remove(6).ok());
    QVERIFY(!QFileInfo::exists(dir.filePath("devices/drive.eds")));
    // With no device left, devices.xml is kept as an empty root element rather than deleted.
    QCOMPARE(readBytes(dir.filePath("devices.xml")), QByteArray("<CANopen_Devices/>"));

    const auto before = folderSnapshot(dir.path());
    // Removing a node ID that is absent fails and changes nothing on disk.
    const Result<QStringList> absent = devices.value().remove(6);
    QCOMPARE(absent.error().text(), shownPath(dir.filePath("devices.xml")) + ": no device has node ID 6");
    QCOMPARE(folderSnapshot(dir.path()), before);
}

void ProjectDevicesTest::unreadableFilesKeepTheirDevices_data()
{
    QTest::addColumn<QByteArray>("eds");  // devices/drive.eds; empty: no file
    QTest::addColumn<QString>("message"); // "@" stands for the project folder

    // No file is written. The message comes from load and names devices.xml, the node ID and the
    // File attribute.
    QTest::newRow("EDS file missing")
        << QByteArray() << "@/devices.xml: node ID 5, attribute File: the EDS file devices/drive.eds does not exist";
    QTest::newRow("EDS file broken") << QByteArray("[DeviceInfo]\nProductName=X\n[MandatoryObjects\n")
                                     << "@/devices/drive.eds: line 3: the section header has no closing \"]\"";
}

// A device whose EDS file is gone or broken stays in the project with its
// problem: the other devices work, and the device can still be moved or removed.
void ProjectDevicesTest::unreadableFilesKeepTheirDevices()
{
    QFETCH(QByteArray, eds);
    QFETCH(QString, message);
    const QTemporaryDir dir;
    writeBytes(dir.filePath("devices.xml"), "<CANopen_Devices><device NodeID=\"5\" Name=\"D\" File=\"drive.eds\"/>"
                                            "<device NodeID=\"9\" Name=\"IO\" File=\"io_module.eds\"/></CANopen_Devices>");
    writeBytes(dir.filePath("devices/io_module.eds"), readBytes(deviceFixture("io_module.eds")));
    if (!eds.isEmpty())
        writeBytes(dir.filePath("devices/drive.eds"), eds);

    // load still succeeds: an unreadable EDS file becomes that device's problem, not a failure of
    // the whole project.
    Result<ProjectDevices> devices = ProjectDevices::load(dir.path());
    QVERIFY(devices.ok());
    const QString text = withShownFolder(message, "@", dir.path());
    QCOMPARE(devices->devices().size(), 2);
    // The same text appears in the device's problem, in requiredDictionary's error and in
    // problems(), while dictionaries() holds only the readable device 9.
    QCOMPARE(devices->device(5)->problem->text(), text);
    QCOMPARE(devices->requiredDictionary(5).error().text(), text);
    QCOMPARE(devices->problems().size(), 1);
    QCOMPARE(devices->problems().first().text(), text);
    QCOMPARE(devices->dictionaries().keys(), QList<int>{9});
    QVERIFY(devices->requiredDictionary(9).ok());

    // changeNodeId returns an empty Failure on success, so the negation checks that moving 5 to 6
    // works despite the bad file.
    QVERIFY(!devices.value().changeNodeId(5, 6));
    // The device is removed under its new ID 6 without warnings, and afterwards no
    // devices/drive.eds remains in either row.
    const Result<QStringList> removed = devices.value().remove(6);
    QVERIFY(removed.ok());
    QCOMPARE(*removed, QStringList());
    QVERIFY(!QFileInfo::exists(dir.filePath("devices/drive.eds")));
    QCOMPARE(readBytes(dir.filePath("devices.xml")),
             QByteArray("<CANopen_Devices><device NodeID=\"9\" Name=\"IO\" File=\"io_module.eds\"/></CANopen_Devices>"));
}

// Each row either moves a device (empty name) or renames it, then compares the message and the
// saved devices.xml.
void ProjectDevicesTest::changeNodeIdAndName_data()
{
    QTest::addColumn<int>("nodeId");
    QTest::addColumn<int>("newNodeId");
    QTest::addColumn<QString>("name");      // empty: the node ID changes, otherwise the name
    QTest::addColumn<QString>("message");   // empty: done; "@" stands for the project folder
    QTest::addColumn<QByteArray>("document"); // devices.xml afterwards, when done

    const QByteArray unchanged = "<CANopen_Devices><device NodeID=\"3\" Name=\"Drive 3\" File=\"drive.eds\"/>"
                                 "<device NodeID=\"9\" Name=\"IO\" File=\"io_module.eds\"/></CANopen_Devices>";
    // Moving 3 to 12 reorders devices.xml, since entries are saved by ascending node ID.
    QTest::newRow("moved past another device")
        << 3 << 12 << QString() << QString()
        << QByteArray("<CANopen_Devices><device NodeID=\"9\" Name=\"IO\" File=\"io_module.eds\"/>"
                      "<device NodeID=\"12\" Name=\"Drive 3\" File=\"drive.eds\"/></CANopen_Devices>");
    // Moving to its own node ID is accepted and leaves the document byte for byte as it was.
    QTest::newRow("to its own node ID") << 3 << 3 << QString() << QString() << unchanged;
    // newNodeId is unused when renaming; the name is saved XML-escaped, with < and > as &lt; and
    // &gt;.
    QTest::newRow("renamed") << 9 << 0 << "Hall 2 <I/O>" << QString()
                             << QByteArray("<CANopen_Devices><device NodeID=\"3\" Name=\"Drive 3\" File=\"drive.eds\"/>"
                                           "<device NodeID=\"9\" Name=\"Hall 2 &lt;I/O&gt;\" File=\"io_module.eds\"/>"
                                           "</CANopen_Devices>");
    QTest::newRow("taken") << 3 << 9 << QString() << "@/devices.xml: node ID 9 is already taken by \"IO\" (io_module.eds)"
                           << unchanged;
    QTest::newRow("out of range") << 3 << 128 << QString() << "@/devices.xml: 128 is not a node ID from 1 to 127"
                                  << unchanged;
    QTest::newRow("the gateway's") << 3 << 1 << QString()
                                   << "@/devices.xml: node ID 1 is the gateway's own node ID (Can_Dev_Id)" << unchanged;
    // No device has node ID 4, so nothing can be moved.
    QTest::newRow("absent device") << 4 << 5 << QString() << "@/devices.xml: no device has node ID 4" << unchanged;
    // A name made only of a blank counts as no name.
    QTest::newRow("blank name") << 3 << 0 << " " << "@/devices.xml: node ID 3: a device needs a name" << unchanged;
}

void ProjectDevicesTest::changeNodeIdAndName()
{
    QFETCH(int, nodeId);
    QFETCH(int, newNodeId);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QByteArray, document);
    const QTemporaryDir dir;
    writeBytes(dir.filePath("devices.xml"),
               "<CANopen_Devices><device NodeID=\"3\" Name=\"Drive 3\" File=\"drive.eds\"/>"
               "<device NodeID=\"9\" Name=\"IO\" File=\"io_module.eds\"/></CANopen_Devices>");
    writeBytes(dir.filePath("devices/drive.eds"), kDrive);
    writeBytes(dir.filePath("devices/io_module.eds"), readBytes(deviceFixture("io_module.eds")));
    Result<ProjectDevices> devices = loaded(dir.path());

    // An empty name selects changeNodeId; any other selects rename.
    const Failure failure =
        name.isEmpty() ? devices.value().changeNodeId(nodeId, newNodeId) : devices.value().rename(nodeId, name);
    // An empty Failure turns into an empty QString, which equals the empty message of rows that
    // succeed.
    QCOMPARE(failure ? failure->text() : QString(), withShownFolder(message, "@", dir.path()));
    // On a refusal devices.xml must still equal the unchanged text, so nothing was rewritten.
    QCOMPARE(readBytes(dir.filePath("devices.xml")), document);
    const Result<ProjectDevices> reopened = loaded(dir.path());
    // A fresh load matches the project in memory, after success and after refusal alike.
    QCOMPARE(entriesOf(*reopened), entriesOf(*devices));
    QCOMPARE(devices->devices().size(), 2);
}

// Each row puts a symbolic link inside the project, pointing out of it to "elsewhere" or to the
// drive file in it.
void ProjectDevicesTest::linksAreRefused_data()
{
    QTest::addColumn<QString>("link"); // inside the project folder, to the folder "elsewhere" or a file in it
    QTest::addColumn<bool>("withDevice");

    // devices/ is a link and a device lists a file in it, so load itself fails.
    QTest::newRow("devices/ a link, load") << "devices" << true;
    // devices/ is a link but no device is listed: load succeeds and add must refuse to copy
    // through it.
    QTest::newRow("devices/ a link, add") << "devices" << false;
    // Only the EDS file is a link: load succeeds and device 5 carries the problem.
    QTest::newRow("EDS file a link") << "devices/drive.eds" << true;
}

// A project from an archive may hold links; following them would let it read
// or copy into any folder the user can reach.
void ProjectDevicesTest::linksAreRefused()
{
    QFETCH(QString, link);
    QFETCH(bool, withDevice);
    const QTemporaryDir dir;
    const QString project = dir.filePath("project");
    writeBytes(dir.filePath("elsewhere/drive.eds"), kDrive);
    QVERIFY(QDir().mkpath(project + "/devices"));
    // In the devices rows, the folder just made is removed so the link can take its name.
    if (link == QLatin1String("devices"))
        QVERIFY(QDir(project).rmdir("devices"));
    const QString target = dir.filePath(link == QLatin1String("devices") ? "elsewhere" : "elsewhere/drive.eds");
    // Where symbolic links cannot be made, the test is skipped.
    if (!makeSymbolicLink(target, project + "/" + link))
        QSKIP("no symbolic links here");
    if (withDevice)
        writeBytes(project + "/devices.xml",
                   "<CANopen_Devices><device NodeID=\"5\" Name=\"D\" File=\"drive.eds\"/></CANopen_Devices>");
    // The snapshot is taken after the setup, so it covers elsewhere/ as well as the project.
    const auto before = folderSnapshot(dir.path());

    const QString error = shownPath(project + "/" + link)
                          + ": this is a symbolic link, which the program neither reads nor writes through";
    Result<ProjectDevices> devices = ProjectDevices::load(project);
    if (link == QLatin1String("devices") && withDevice) {
        QVERIFY(!devices.ok());
        QCOMPARE(devices.error().text(), error);
    } else if (withDevice) {
        QVERIFY(devices.ok());
        QCOMPARE(devices->device(5)->problem->text(), error);
    } else {
        QVERIFY(devices.ok());
        const Result<QStringList> added = devices.value().add(deviceFixture("io_module.eds"), 9);
        QVERIFY(!added.ok());
        QCOMPARE(added.error().text(), error);
    }
    // In every row nothing under the temporary folder changed, including the target of the link.
    QCOMPARE(folderSnapshot(dir.path()), before);
}

// Runs the slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(ProjectDevicesTest)
#include "tst_project_devices.moc"

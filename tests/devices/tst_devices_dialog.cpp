/*
 * Tests the Devices dialog offscreen on a temporary project folder, through DevicesHarness. The
 * harness loads the project's devices, builds TFDevices with recording services for the file
 * chooser and messages, and replaces the node form's modal run with a lambda that records what the
 * form showed and answers from a queue. Tests click buttons by object name, then inspect the
 * recorded requests and messages, the list rows and devices.xml as reread from disk. A folder
 * snapshot taken before and after proves that a refused change writes nothing. The last test goes
 * through the main window and reads the modal dialog from inside its event loop with a zero-delay
 * timer.
 */
#include "devices/device_files.h"
#include "devices/folder_snapshot.h"
#include "devices/project_devices.h"
#include "devices/ui/device_node_form.h"
#include "devices/ui/tf_devices.h"
#include "support/open_project.h"
#include "support/recording_services.h"
#include "support/test_files.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <optional>

using namespace tessaro;

// The Devices dialog driven offscreen: importing an EDS file into the project,
// the refusals the project's devices give, moving, renaming and removing a
// device, the object dictionary tree, a device whose EDS file cannot be read,
// the keys; and the main window's "Devices" command.
class DevicesDialogTest : public QObject {
    Q_OBJECT
private slots:
    void addCopiesFileAndSurvivesReopening();
    void addProposesFirstFreeNodeId_data();
    void addProposesFirstFreeNodeId();
    void addRefused_data();
    void addRefused();
    void addShowsReaderWarnings();
    void formChanges_data();
    void formChanges();
    void removeAsksFirst();
    void treeShowsDictionary_data();
    void treeShowsDictionary();
    void unreadableDeviceListedWithProblem();
    void keysReachCommands();
    void mainWindowCommand_data();
    void mainWindowCommand();
};

namespace {

// Each row of the device list, its cells joined by "|".
QStringList deviceRows(const TFDevices& dialog)
{
    // Absent items give empty cells, so each cell keeps its position in the joined text.
    auto* list = dialog.findChild<QTableWidget*>(QStringLiteral("Grid_Devices"));
    QStringList lines;
    for (int r = 0; r < list->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << (list->item(r, c) ? list->item(r, c)->text() : QString());
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

// What the node ID and name form showed when it was opened.
struct FormSeen {
    QString title;
    int nodeId;
    QString name;
    // Taken from the spin box's enabled state.
    bool nodeIdEditable;
    // Taken from the line edit not being read-only.
    bool nameEditable;
};

// A project folder with a Devices dialog on it. The form is answered by
// `answers` in order (node ID, name): each fills the form and confirms it; once
// they run out the form is cancelled.
class DevicesHarness {
public:
    struct Answer {
        int nodeId;
        QString name;
    };

    QString folder() const { return m_dir.path(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Imports a fixture through the core, as if done before the dialog was opened.
    void addDevice(const char* fixture, int nodeId, const QString& name = {})
    {
        // Writes through the core to disk; a dialog opened earlier does not see the device until
        // open() is called again.
        Result<ProjectDevices> devices = ProjectDevices::load(folder());
        QVERIFY(devices.ok());
        QVERIFY(devices.value().add(deviceFixture(QLatin1String(fixture)), nodeId, name).ok());
    }

    // (Re)builds the dialog on the folder, as the main window does on each showing.
    TFDevices& open()
    {
        // qFatal rather than QVERIFY, since QVERIFY's early return cannot compile in a function
        // returning a reference.
        Result<ProjectDevices> devices = ProjectDevices::load(folder());
        if (!devices)
            qFatal("%s", qPrintable(devices.error().text()));
        // Replacing the pointer destroys any earlier dialog. The dialog takes the loaded devices
        // by move.
        m_dialog = std::make_unique<TFDevices>(std::move(devices).value(), recording.services());
        // Each run records what the form showed before filling it in, so `seen` holds the dialog's
        // proposals, not the answers. Every showing uses up one answer. When a refused node ID
        // brings the form back with one answer given, the second showing is recorded and
        // cancelled.
        m_dialog->setModalRunner([this](QDialog& dialog) {
            auto* nodeId = dialog.findChild<QSpinBox*>(QStringLiteral("SE_NodeID"));
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("E_Name"));
            seen.append({dialog.windowTitle(), nodeId->value(), name->text(), nodeId->isEnabled(), !name->isReadOnly()});
            if (answers.isEmpty())
                return int(QDialog::Rejected);
            const Answer answer = answers.takeFirst();
            nodeId->setValue(answer.nodeId);
            name->setText(answer.name);
            return int(QDialog::Accepted);
        });
        return *m_dialog;
    }

    TFDevices& dialog() { return *m_dialog; }

    void click(const char* button)
    {
        // Buttons are found by object name; a missing one fails the test with that name as the
        // message.
        auto* widget = m_dialog->findChild<QPushButton*>(QLatin1String(button));
        QVERIFY2(widget, button);
        QTest::mouseClick(widget, Qt::LeftButton);
    }

    QStringList rows() const { return deviceRows(*m_dialog); }

    // The input module at node 2 and the drive at node 5, the drive selected.
    void openOnTwoDevices()
    {
        addDevice("io_module.eds", 2, QStringLiteral("Inputs"));
        addDevice("drive.eds", 5);
        open();
        select(5);
    }

    // Matches column 0 against the node ID, then checks that the dialog reports the same
    // selection.
    void select(int nodeId)
    {
        auto* list = m_dialog->findChild<QTableWidget*>(QStringLiteral("Grid_Devices"));
        for (int r = 0; r < list->rowCount(); ++r) {
            if (list->item(r, 0)->text() == QString::number(nodeId))
                list->setCurrentCell(r, 0);
        }
        QCOMPARE(m_dialog->selectedNodeId(), std::optional<int>(nodeId));
    }

    // The node ID, name and file of each device in devices.xml as the project reads it anew.
    QStringList storedDevices() const
    {
        // Reloads from disk, so it shows what was saved, not what the dialog holds. A load failure
        // comes back as a single line of error text, so the comparison prints it.
        const Result<ProjectDevices> devices = ProjectDevices::load(folder());
        if (!devices)
            return {devices.error().text()};
        QStringList lines;
        for (const ProjectDevice& d : devices->devices())
            lines << QStringLiteral("%1|%2|%3").arg(d.entry.nodeId).arg(d.entry.name, d.entry.fileName);
        return lines;
    }

    RecordingServices recording;
    QList<Answer> answers;
    QList<FormSeen> seen;

private:
    // Members are destroyed in reverse order, so the dialog goes before the recording services it
    // was given and before the folder.
    QTemporaryDir m_dir;
    std::unique_ptr<TFDevices> m_dialog;
};

// The cells after the file name come from the EDS file itself; for an unreadable file the problem
// takes their place.
const QString kDriveRow = QStringLiteral("5|SD-200 Servo Drive|drive.eds|Quellwerk Antriebe|SD-200 Servo Drive|22");

// Replaces "@" with the project folder and "DATA" with the fixtures folder in an expected message.
QString shownText(const QString& text, const QString& folder)
{
    return withShownFolder(withShownFolder(text, QStringLiteral("@"), folder), QStringLiteral("DATA"),
                           QStringLiteral(TESSARO_TEST_DATA "/devices"));
}

QStringList treeRow(const QTreeWidgetItem& item)
{
    QStringList cells;
    for (int c = 0; c < item.treeWidget()->columnCount(); ++c)
        cells << item.text(c);
    return cells;
}

QTreeWidgetItem* objectItem(TFDevices& dialog, const QString& index)
{
    auto* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("Tree_Objects"));
    // Without Qt::MatchRecursive only top-level items are searched, so this finds objects, not
    // sub-objects.
    const QList<QTreeWidgetItem*> found = tree->findItems(index, Qt::MatchExactly, 0);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

void DevicesDialogTest::addCopiesFileAndSurvivesReopening()
{
    DevicesHarness h;
    h.open();
    QCOMPARE(h.rows(), QStringList());
    // One queued answer confirms the form with node 5 and the product name.
    h.recording.openChooser.answer = deviceFixture("drive.eds");
    h.answers = {{5, QStringLiteral("SD-200 Servo Drive")}};
    h.click("Btn_AddDevice");

    QCOMPARE(h.recording.openChooser.requests.size(), 1);
    const RecordingOpenFileChooser::Request& request = h.recording.openChooser.requests.first();
    // The chooser first opens in the project folder.
    QCOMPARE(request.dialogName, QStringLiteral("OpenEDS"));
    QCOMPARE(request.title, QStringLiteral("Add Device: EDS File"));
    QCOMPARE(request.folder, h.folder());
    QCOMPARE(request.filter, QStringLiteral("Electronic Data Sheet (*.eds)|*.eds"));
    QCOMPARE(h.seen.size(), 1);
    QCOMPARE(h.seen[0].title, QStringLiteral("Add Device"));
    QVERIFY(h.seen[0].nodeIdEditable && h.seen[0].nameEditable);

    QCOMPARE(h.recording.messages.errors, QStringList());
    QCOMPARE(h.recording.messages.informations, QStringList());
    // The EDS file is copied byte for byte into the project's devices folder.
    QCOMPARE(readBytes(h.path("devices/drive.eds")), readBytes(deviceFixture("drive.eds")));
    QCOMPARE(h.rows(), QStringList{kDriveRow});
    QCOMPARE(h.dialog().selectedNodeId(), std::optional<int>(5));

    // The next file chooser starts where the last file was found.
    h.recording.openChooser.answer.clear();
    // With no file chosen no form follows: `seen` stays at one.
    h.click("Btn_AddDevice");
    QCOMPARE(h.recording.openChooser.requests.last().folder, QFileInfo(deviceFixture("drive.eds")).absolutePath());

    // Reopening rebuilds the dialog from disk, showing that the device was saved and is selected
    // again.
    h.open();
    QCOMPARE(h.rows(), QStringList{kDriveRow});
    QCOMPARE(h.dialog().selectedNodeId(), std::optional<int>(5));
}

void DevicesDialogTest::addProposesFirstFreeNodeId_data()
{
    QTest::addColumn<QByteArray>("parGen"); // empty: no ParGen.xml, the gateway at its default node ID 1
    QTest::addColumn<QList<int>>("taken");
    QTest::addColumn<int>("proposed");

    // With no ParGen.xml the gateway holds node 1, so 2 is the first free node.
    QTest::newRow("empty project") << QByteArray() << QList<int>{} << 2;
    // Node 3 is skipped because the gateway holds it.
    QTest::newRow("gateway at 3, devices at 1 and 2")
        << QByteArray("<Par_Gen><Can_Dev_Id>3</Can_Dev_Id></Par_Gen>") << QList<int>{1, 2} << 4;
    // Can_Dev_Id is given in hex (16); the gap at 2 comes first.
    QTest::newRow("gap before the gateway")
        << QByteArray("<Par_Gen><Can_Dev_Id>0x10</Can_Dev_Id></Par_Gen>") << QList<int>{1, 3} << 2;
}

// The form proposes the first node ID the project would take and the product's name.
void DevicesDialogTest::addProposesFirstFreeNodeId()
{
    QFETCH(QByteArray, parGen);
    QFETCH(QList<int>, taken);
    QFETCH(int, proposed);

    DevicesHarness h;
    // ParGen.xml is written only for rows that give one.
    if (!parGen.isEmpty())
        writeBytes(h.path("ParGen.xml"), parGen);
    for (int nodeId : taken)
        h.addDevice("io_module.eds", nodeId);
    h.open();
    h.recording.openChooser.answer = deviceFixture("drive.eds");
    // No answers are queued: the form is seen once and cancelled.
    h.click("Btn_AddDevice");

    QCOMPARE(h.seen.size(), 1);
    QCOMPARE(h.seen[0].nodeId, proposed);
    QCOMPARE(h.seen[0].name, QStringLiteral("SD-200 Servo Drive"));
    // The cancelled form adds nothing to the list.
    QCOMPARE(h.rows().size(), taken.size());
}

void DevicesDialogTest::addRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("nodeId");
    QTest::addColumn<int>("formsShown");
    QTest::addColumn<QString>("message"); // "@": the project folder, "DATA": the fixtures

    // A refused node ID shows the form twice; the second showing is cancelled once the answers run
    // out.
    QTest::newRow("node ID taken")
        << "io_module.eds" << 5 << 2
        << "The device was not added.\n@/devices.xml: node ID 5 is already taken by \"SD-200 Servo Drive\" (drive.eds)";
    QTest::newRow("gateway's node ID")
        << "io_module.eds" << 1 << 2
        << "The device was not added.\n@/devices.xml: node ID 1 is the gateway's own node ID (Can_Dev_Id)";
    // An unreadable file is refused before any form is shown.
    QTest::newRow("not an EDS") << "truncated.eds" << 9 << 0
                                << "The device was not added.\nDATA/truncated.eds: line 136: the section header has "
                                   "no closing \"]\"";
    QTest::newRow("binary") << "binary.eds" << 9 << 0
                            << "The device was not added.\nDATA/binary.eds: line 1: the line holds the control "
                               "character 0x7F; an EDS file is plain text";
}

// A refused device changes nothing; after a refused node ID the form comes
// back with what the user typed, and Cancel ends the command.
void DevicesDialogTest::addRefused()
{
    QFETCH(QString, file);
    QFETCH(int, nodeId);
    QFETCH(int, formsShown);
    QFETCH(QString, message);

    DevicesHarness h;
    h.addDevice("drive.eds", 5);
    // Taken after the drive is added and before the dialog opens, so only the dialog's own writes
    // can differ.
    const auto before = folderSnapshot(h.folder());
    h.open();
    h.recording.openChooser.answer = deviceFixture(file);
    h.answers = {{nodeId, QStringLiteral("Inputs hall 2")}};
    h.click("Btn_AddDevice");

    QCOMPARE(h.recording.messages.errors, QStringList{shownText(message, h.folder())});
    QCOMPARE(h.seen.size(), formsShown);
    // The form comes back with what was typed, not with a new proposal.
    if (formsShown == 2) {
        QCOMPARE(h.seen[1].nodeId, nodeId);
        QCOMPARE(h.seen[1].name, QStringLiteral("Inputs hall 2"));
    }
    QCOMPARE(folderSnapshot(h.folder()), before);
    QCOMPARE(h.rows(), QStringList{kDriveRow});
}

void DevicesDialogTest::addShowsReaderWarnings()
{
    DevicesHarness h;
    const QString file = h.path("in/listed.eds");
    // The file lists 0x1001 but has no section for it; that draws a warning, not a refusal.
    writeBytes(file, edsText({"[DeviceInfo]", "ProductName=Listed", "[MandatoryObjects]", "SupportedObjects=2",
                              "1=0x1000", "2=0x1001", "[1000]", "ParameterName=Device type", "DataType=0x0007",
                              "AccessType=ro"}));
    h.open();
    h.recording.openChooser.answer = file;
    h.answers = {{4, QStringLiteral("Listed")}};
    h.click("Btn_AddDevice");

    QCOMPARE(h.recording.messages.errors, QStringList());
    // Warnings arrive as information, after the device was added.
    QCOMPARE(h.recording.messages.informations,
             QStringList{"The device at node ID 4 was added. Its EDS file has warnings:\n" + shownPath(file)
                         + ": object 0x1001: listed in [MandatoryObjects] but the file has no section [1001]; the "
                           "object is left out"});
    // The stored file name has no folder, though the source lay in a subfolder.
    QCOMPARE(h.storedDevices(), QStringList{"4|Listed|listed.eds"});
}

void DevicesDialogTest::formChanges_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("nodeId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error"); // "@": the project folder; empty: the change is made
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<int>("selected");

    // The two devices openOnTwoDevices adds, as storedDevices prints them.
    const QStringList before{"2|Inputs|io_module.eds", "5|SD-200 Servo Drive|drive.eds"};
    // The name field is set to empty, yet the stored name stays, so Change Node ID takes only the
    // node ID.
    QTest::newRow("new node ID") << "Btn_ChangeNodeID" << 7 << "" << QString()
                                 << QStringList{"2|Inputs|io_module.eds", "7|SD-200 Servo Drive|drive.eds"} << 7;
    QTest::newRow("node ID taken")
        << "Btn_ChangeNodeID" << 2 << "" << "The node ID was not changed.\n@/devices.xml: node ID 2 is already taken by \"Inputs\" (io_module.eds)"
        << before << 5;
    QTest::newRow("gateway's node ID")
        << "Btn_ChangeNodeID" << 1 << ""
        << "The node ID was not changed.\n@/devices.xml: node ID 1 is the gateway's own node ID (Can_Dev_Id)" << before << 5;
    QTest::newRow("new name") << "Btn_Rename" << 5 << "Axis 1" << QString()
                              << QStringList{"2|Inputs|io_module.eds", "5|Axis 1|drive.eds"} << 5;
    // An empty name is refused.
    QTest::newRow("empty name") << "Btn_Rename" << 5 << "" << "The device was not renamed.\n@/devices.xml: node ID 5: a device needs a name"
                                << before << 5;
}

// Change Node ID and Rename through the form: the form shows the device, the
// list follows the change with the device still selected, and a refusal is
// shown and changes nothing.
void DevicesDialogTest::formChanges()
{
    QFETCH(QString, button);
    QFETCH(int, nodeId);
    QFETCH(QString, name);
    QFETCH(QString, error);
    QFETCH(QStringList, stored);
    QFETCH(int, selected);

    DevicesHarness h;
    h.openOnTwoDevices();
    const auto before = folderSnapshot(h.folder());
    h.answers = {{nodeId, name}};
    h.click(qPrintable(button));

    QVERIFY(!h.seen.isEmpty());
    QCOMPARE(h.seen[0].nodeId, 5);
    QCOMPARE(h.seen[0].name, QStringLiteral("SD-200 Servo Drive"));
    const bool changesNodeId = button == QLatin1String("Btn_ChangeNodeID");
    QCOMPARE(h.seen[0].title, changesNodeId ? QStringLiteral("Change Node ID") : QStringLiteral("Rename Device"));
    QCOMPARE(h.seen[0].nodeIdEditable, changesNodeId);
    QCOMPARE(h.seen[0].nameEditable, !changesNodeId);
    QCOMPARE(h.recording.messages.errors, error.isEmpty() ? QStringList() : QStringList{shownText(error, h.folder())});
    // Only a refusal must leave the folder unchanged; a successful change rewrites it.
    if (!error.isEmpty())
        QCOMPARE(folderSnapshot(h.folder()), before);
    QCOMPARE(h.storedDevices(), stored);
    QCOMPARE(h.dialog().selectedNodeId(), std::optional<int>(selected));
    QStringList shownRows;
    // Only node ID, name and file are compared, matching storedDevices' format and order.
    for (const QString& row : h.rows())
        shownRows << row.section(QLatin1Char('|'), 0, 2);
    QCOMPARE(shownRows, stored);
}

void DevicesDialogTest::removeAsksFirst()
{
    DevicesHarness h;
    h.openOnTwoDevices();
    const auto before = folderSnapshot(h.folder());

    // Declining the question leaves the folder, the list and the selection as they were.
    h.recording.messages.answers = {false};
    h.click("Btn_Remove");
    QCOMPARE(h.recording.messages.questions,
             QStringList{"Remove the device at node ID 5 \"SD-200 Servo Drive\" from the project?"});
    QCOMPARE(folderSnapshot(h.folder()), before);
    QCOMPARE(h.rows().size(), 2);
    QCOMPARE(h.dialog().selectedNodeId(), std::optional<int>(5));

    h.recording.messages.answers = {true};
    h.click("Btn_Remove");
    QCOMPARE(h.recording.messages.errors, QStringList());
    // Removing a device also deletes its copied EDS file.
    QVERIFY(!QFileInfo::exists(h.path("devices/drive.eds")));
    QCOMPARE(h.storedDevices(), QStringList{"2|Inputs|io_module.eds"});
    QCOMPARE(h.rows().size(), 1);
    // The device that took its place in the list is selected.
    QCOMPARE(h.dialog().selectedNodeId(), std::optional<int>(2));

    h.recording.messages.answers = {true};
    // Removing the last device leaves no selection, disables the per-device buttons and shows the
    // problem label in place of the tree.
    h.click("Btn_Remove");
    QCOMPARE(h.rows(), QStringList());
    QCOMPARE(h.dialog().selectedNodeId(), std::nullopt);
    for (const char* button : {"Btn_ChangeNodeID", "Btn_Rename", "Btn_Remove"})
        QVERIFY(!h.dialog().findChild<QPushButton*>(QLatin1String(button))->isEnabled());
    QCOMPARE(h.dialog().findChild<QStackedWidget*>("Stack_Dictionary")->currentWidget()->objectName(),
             QStringLiteral("L_Problem"));
}

void DevicesDialogTest::treeShowsDictionary_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<int>("child"); // -1: the object's own line
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("defaultToolTip");

    // Eight cells, the last being the default value, which is empty when the EDS gives none.
    QTest::newRow("VAR") << "0x6041" << -1 << "0x6041|0x00|Statusword|VAR|0x0006 UNSIGNED16|ro|yes|" << "";
    QTest::newRow("VAR with a default")
        << "0x607A" << -1 << "0x607A|0x00|Target position|VAR|0x0004 INTEGER32|rww|yes|0" << "";
    QTest::newRow("string") << "0x1008" << -1
                            << "0x1008|0x00|Manufacturer device name|VAR|0x0009 VISIBLE_STRING|const|no|SD-200" << "";
    // A RECORD's own row leaves the sub-index and the per-entry cells empty.
    QTest::newRow("RECORD") << "0x1018" << -1 << "0x1018||Identity object|RECORD||||" << "";
    QTest::newRow("sub-object") << "0x1018" << 1 << "|0x01|Vendor-ID||0x0007 UNSIGNED32|ro|no|0x000002A7" << "";
    QTest::newRow("sub-object without default") << "0x1018" << 4 << "|0x04|Serial number||0x0007 UNSIGNED32|ro|no|"
                                                << "";
    // $NODEID+0x600 at node 5 is 0x605, shown in decimal as 1541; the tooltip keeps the EDS text.
    QTest::newRow("$NODEID at node 5") << "0x1200" << 1
                                       << "|0x01|COB-ID client to server||0x0007 UNSIGNED32|ro|no|1541"
                                       << "$NODEID+0x600 in the EDS file";
}

// The dictionary of the selected device, with the default values the device at its node ID holds.
void DevicesDialogTest::treeShowsDictionary()
{
    QFETCH(QString, index);
    QFETCH(int, child);
    QFETCH(QString, row);
    QFETCH(QString, defaultToolTip);

    DevicesHarness h;
    h.addDevice("drive.eds", 5);
    TFDevices& dialog = h.open();
    auto* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("Tree_Objects"));
    QCOMPARE(dialog.findChild<QStackedWidget*>("Stack_Dictionary")->currentWidget(), tree);
    // The number of objects in the drive fixture.
    QCOMPARE(tree->topLevelItemCount(), 22);
    QTreeWidgetItem* object = objectItem(dialog, index);
    QVERIFY(object);
    // child() counts by position among the item's children.
    QTreeWidgetItem* item = child < 0 ? object : object->child(child);
    QVERIFY(item);
    QCOMPARE(treeRow(*item).join(QLatin1Char('|')), row);
    QCOMPARE(item->toolTip(7), defaultToolTip);
    // A VAR has no sub-object lines.
    if (child < 0 && row.section(QLatin1Char('|'), 3, 3) == QLatin1String("VAR"))
        QCOMPARE(object->childCount(), 0);
}

// A device whose EDS file no longer reads stays listed with its problem, shows
// the problem in place of the dictionary, and can be removed.
void DevicesDialogTest::unreadableDeviceListedWithProblem()
{
    DevicesHarness h;
    h.addDevice("io_module.eds", 2, QStringLiteral("Inputs"));
    h.addDevice("drive.eds", 5);
    // The copy is spoiled after adding, so devices.xml still lists a device whose file no longer
    // reads.
    writeBytes(h.path("devices/drive.eds"), readBytes(deviceFixture("truncated.eds")));
    TFDevices& dialog = h.open();
    const QString problem =
        shownText("@/devices/drive.eds: line 136: the section header has no closing \"]\"", h.folder());
    // The problem sits in column 3 and the two cells after it are empty.
    QCOMPARE(h.rows().last(), "5|SD-200 Servo Drive|drive.eds|line 136: the section header has no closing \"]\"||");
    auto* list = dialog.findChild<QTableWidget*>(QStringLiteral("Grid_Devices"));
    // Row 1 is the drive, after node 2; its problem cell spans the three EDS columns.
    QCOMPARE(list->columnSpan(1, 3), 3);
    // The tooltip gives the full path, while the cell gives only the line and the reason.
    QCOMPARE(list->item(1, 3)->toolTip(), problem);

    h.select(5);
    auto* stack = dialog.findChild<QStackedWidget*>("Stack_Dictionary");
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("L_Problem"));
    QCOMPARE(dialog.findChild<QLabel*>("L_Problem")->text(),
             "The EDS file of this device cannot be read.\n" + problem);
    // Selecting a readable device brings the tree back.
    h.select(2);
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("Tree_Objects"));

    h.select(5);
    h.recording.messages.answers = {true};
    h.click("Btn_Remove");
    QCOMPARE(h.recording.messages.errors, QStringList());
    QCOMPARE(h.storedDevices(), QStringList{"2|Inputs|io_module.eds"});
    QVERIFY(!QFileInfo::exists(h.path("devices/drive.eds")));
}

// The focus starts on the list and Tab walks the list, the buttons, the
// dictionary and Close; Insert, F2 and Delete reach Add, Rename and Remove,
// and Alt with a label's letter moves to the list or the dictionary.
void DevicesDialogTest::keysReachCommands()
{
    DevicesHarness h;
    h.addDevice("drive.eds", 5);
    TFDevices& dialog = h.open();
    // Showing and activating the window lets focus and key clicks reach the widgets.
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QStringList order;
    order << QApplication::focusWidget()->objectName();
    // Seven Tab presses walk the whole cycle and arrive back at the list.
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order, (QStringList{"Grid_Devices", "Btn_AddDevice", "Btn_ChangeNodeID", "Btn_Rename", "Btn_Remove",
                                 "Tree_Objects", "Btn_Close", "Grid_Devices"}));

    // The chooser gets no answer, so Insert goes no further than the request.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    QCOMPARE(h.recording.openChooser.requests.size(), 1);
    // F2 shows the rename form; no answers are queued, so it is cancelled.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QCOMPARE(h.seen.size(), 1);
    QCOMPARE(h.seen[0].title, QStringLiteral("Rename Device"));
    // No answer is queued for the question; storedDevices below shows the device stayed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QCOMPARE(h.recording.messages.questions.size(), 1);
    // In the dictionary the keys belong to the tree, not to the device.
    QTest::keyClick(&dialog, Qt::Key_O, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Tree_Objects"));
    // Neither key reaches a device command while the tree has focus: the counts stay as they were.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QCOMPARE(h.recording.messages.questions.size(), 1);
    QCOMPARE(h.seen.size(), 1);
    QCOMPARE(h.storedDevices(), QStringList{"5|SD-200 Servo Drive|drive.eds"});
    dialog.hide();
}

void DevicesDialogTest::mainWindowCommand_data()
{
    QTest::addColumn<QByteArray>("devicesXml"); // empty: no such document
    QTest::addColumn<QString>("error");         // "@": the project folder; empty: the dialog opens
    QTest::addColumn<QStringList>("rows");      // the devices the dialog lists

    QTest::newRow("project without devices") << QByteArray() << QString() << QStringList();
    // The EDS file is written as well so that the row's cells from the EDS file can be read.
    QTest::newRow("project with a device")
        << QByteArray("<CANopen_Devices><device NodeID=\"5\" Name=\"Axis\" File=\"drive.eds\"/></CANopen_Devices>")
        << QString() << QStringList{"5|Axis|drive.eds|Quellwerk Antriebe|SD-200 Servo Drive|22"};
    // A node ID out of range makes devices.xml unreadable, so the command shows an error and no
    // dialog.
    QTest::newRow("unreadable devices.xml")
        << QByteArray("<CANopen_Devices><device NodeID=\"300\" Name=\"x\" File=\"x.eds\"/></CANopen_Devices>")
        << "The devices could not be read.\n@/devices.xml: row 1, attribute NodeID: \"300\" is not a node ID from 1 to 127"
        << QStringList();
}

// "Devices" in the main window reads the open project's devices and lists them in the dialog.
void DevicesDialogTest::mainWindowCommand()
{
    QFETCH(QByteArray, devicesXml);
    QFETCH(QString, error);
    QFETCH(QStringList, rows);

    OpenProject open;
    const QString project = open.projectFolder();
    // Rows without devices.xml leave the project with none.
    if (!devicesXml.isEmpty()) {
        writeBytes(project + "/devices.xml", devicesXml);
        writeBytes(project + "/devices/drive.eds", readBytes(deviceFixture("drive.eds")));
    }
    auto* button = open.window().findChild<QPushButton*>("Btn_Devices");
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Devices"));

    std::optional<QStringList> listed;
    // The click runs the dialog modally and blocks. The timer fires inside that modal loop, reads
    // the list and rejects the dialog; when no modal dialog opens, `listed` stays empty.
    QTimer::singleShot(0, [&listed] {
        auto* dialog = qobject_cast<TFDevices*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        listed = deviceRows(*dialog);
        dialog->reject();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // Lets the timer fire now when no modal loop ran, while `listed` is still alive.
    QCoreApplication::processEvents();

    // The dialog is listed exactly when no error is expected.
    QCOMPARE(listed.has_value(), error.isEmpty());
    QCOMPARE(listed.value_or(QStringList()), rows);
    QCOMPARE(open.recording().messages.errors,
             error.isEmpty() ? QStringList() : QStringList{shownText(error, project)});
}

// A full QApplication, since these tests build widgets.
QTEST_MAIN(DevicesDialogTest)
#include "tst_devices_dialog.moc"

/*
 * Drives the SDO client and PDO mapping editors of a project with CANopen devices. It covers
 * picking a row's object or PDO, the warnings on cells that disagree with the device dictionaries,
 * and what happens when device files or the devices document cannot be read or there are no
 * devices. DevicesEditor adds the device fixtures and replaces the picker's modal run with a
 * runner that shows the dialog, counts the run, calls the test's `drive` callback and returns the
 * dialog's result. Each test therefore sets `drive` before the Ctrl+Space, double-click or button
 * press that opens the picker. Afterwards it reads the grid back through rowCells, marks and the
 * recorded messages.
 */
#include "devices/device_files.h"
#include "devices/project_devices.h"
#include "editors/ui/object_picker_dialog.h"
#include "mapping_editor_harness.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTreeWidget>

#include <functional>

using namespace tessaro;

// The project's CANopen devices in the SDO client and PDO editors: the picker
// that fills a row from a device's dictionary or default PDOs, and the marks on
// cells that disagree with the dictionaries. The project holds a drive at node
// 5 and an I/O module at node 3.
class EditorDevicesTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs a slot once for each row its same-named _data slot adds, and the test reads that
    // row's columns with QFETCH; slots without a _data partner run once.
    void picksObject_data();
    void picksObject();
    void picksPdo_data();
    void picksPdo();
    void opensPicker_data();
    void opensPicker();
    void filtersObjects_data();
    void filtersObjects();
    void marksWarnings_data();
    void marksWarnings();
    void warningsNeverBlockOk();
    void unreadableDeviceIsNotChecked();
    void unreadableDevicesDocument();
    void withoutDevices_data();
    void withoutDevices();
    void serverEditorHasNoPicker();
};

namespace {

// The exact information text expected when Ctrl+Space asks for the picker in a project without
// devices; withoutDevices compares the recorded message to it as a whole.
const QString kNoDevices = QStringLiteral(
    "The project defines no CANopen devices to pick from.\n"
    "Add each device with its EDS file through the \"Devices\" button of the main window; "
    "its objects and default PDOs can then be picked here.");

// A mapping editor of a project with devices, whose picker runs without a
// blocking loop: shown, then driven by `drive`, its result returned.
struct DevicesEditor : EditorHarness {
    // withDevices false leaves the project without devices, which withoutDevices and
    // unreadableDevicesDocument build on.
    explicit DevicesEditor(const QString& kind, bool withDevices = true) : EditorHarness(kind)
    {
        // Before ParGen.xml exists: the gateway keeps its default node ID.
        if (withDevices) {
            // A failure to load the project's devices or to add either fixture stops the whole run
            // with qFatal, since every later expectation assumes both nodes exist.
            Result<ProjectDevices> devices = ProjectDevices::load(dir.path());
            if (!devices || !devices.value().add(deviceFixture(QStringLiteral("drive.eds")), 5)
                || !devices.value().add(deviceFixture(QStringLiteral("io_module.eds")), 3))
                qFatal("the test project's devices could not be added");
        }
        writeAreaSizes(QStringLiteral("100"), QStringLiteral("100"));
        editor->setProjectFolder(dir.path());
        // The runner stands in for the dialog's modal loop. It assumes the editor hands it an
        // ObjectPickerDialog, counts the run, shows the picker, lets `drive` act on it and returns
        // whatever result the dialog then holds, so with no `drive` set the picker is only shown.
        editor->setPickerRunner([this](QDialog& dialog) {
            auto& picker = static_cast<ObjectPickerDialog&>(dialog);
            ++pickerRuns;
            picker.show();
            if (drive)
                drive(picker);
            return picker.result();
        });
    }

    // The editor is made the active window so that the focus widget, and with it
    // QApplication::focusWidget in the checks, lies inside the editor.
    void showActive()
    {
        show();
        QApplication::setActiveWindow(editor.get());
    }

    // The grid of the page, shown, with the keyboard on the cell.
    MappingGrid& onCell(int page, int row, int column)
    {
        showPage(page);
        MappingGrid& g = grid(page);
        g.setCurrentDataCell(row, column);
        g.setFocus();
        return g;
    }

    // Set by each test before the picker opens; the tests' lambdas capture their locals by
    // reference, so they may only run while those locals live.
    std::function<void(ObjectPickerDialog&)> drive;
    // Counts runner calls; a count of 0 after a trigger shows that the editor reported a reason
    // instead of opening a picker.
    int pickerRuns = 0;
};

// Types the search text into the picker and presses Enter.
std::function<void(ObjectPickerDialog&)> searchAndEnter(const QString& search, int deviceDowns = 0)
{
    // Down in the device combo is pressed deviceDowns times before the search is typed; with
    // devices listed by node, one Down moves from node 3 to node 5. Return in the search field
    // then picks the first listed line.
    return [search, deviceDowns](ObjectPickerDialog& picker) {
        auto* device = picker.findChild<QComboBox*>(QStringLiteral("Cmb_Device"));
        for (int i = 0; i < deviceDowns; ++i)
            QTest::keyClick(device, Qt::Key_Down);
        auto* field = picker.findChild<QLineEdit*>(QStringLiteral("Edt_Search"));
        QTest::keyClicks(field, search);
        QTest::keyClick(field, Qt::Key_Return);
    };
}

// A double-click as the window system gives it: press, release, double-click, release.
void doubleClick(QWidget* viewport, const QPoint& at)
{
    // The plain click delivers the press and release that precede a double-click. The double-click
    // event itself is sent directly at the same position, and a release ends the sequence as a
    // real second click would.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QMouseEvent press(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}

// Takes a data row counted from 1 and a data column, giving model row row-1 and grid column
// dataColumn+1, because column 0 shows the row numbers. Row 6, column 1 clicks the centre of model
// index (5, 2).
void doubleClick(MappingGrid& grid, int row, int dataColumn)
{
    doubleClick(grid.viewport(), grid.visualRect(grid.model()->index(row - 1, dataColumn + 1)).center());
}

// A cell editor is open on the current cell.
bool editing(const MappingGrid& grid)
{
    return grid.indexWidget(grid.currentIndex()) != nullptr;
}

// One string per top-level item of the picker's list, its column texts joined with '|', e.g.
// "0x6041|0x00|Statusword|2|ro"; a one-column list yields each item's text alone, as the PDO lines
// show.
QStringList listLines(const ObjectPickerDialog& picker)
{
    const auto* list = picker.findChild<QTreeWidget*>(QStringLiteral("Lst_Objects"));
    QStringList lines;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->topLevelItem(i)->text(c);
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

// "row,column: tooltip" for every marked cell of the grid; a marked cell must
// have its background too, and an unmarked one none.
QStringList marks(const MappingGrid& grid)
{
    // Grid column 0 holds the row numbers and is skipped; the report counts rows from 1 and data
    // columns from 0, so model cell (0, 2) appears as "1,1".
    const MappingTableModel& model = grid.tableModel();
    QStringList found;
    for (int r = 0; r < model.rowCount(); ++r) {
        for (int c = 1; c < model.columnCount(); ++c) {
            const QModelIndex cell = model.index(r, c);
            const QVariant tip = model.data(cell, Qt::ToolTipRole);
            // A tooltip without a background, or the reverse, ends the scan with one line naming
            // the cell, which then fails the caller's comparison and shows where.
            if (tip.isValid() != model.data(cell, Qt::BackgroundRole).isValid())
                return {QStringLiteral("cell %1,%2 has a tooltip or a background alone").arg(r + 1).arg(c - 1)};
            if (tip.isValid())
                found << QStringLiteral("%1,%2: %3").arg(r + 1).arg(c - 1).arg(tip.toString());
        }
    }
    return found;
}

} // namespace

void EditorDevicesTest::picksObject_data()
{
    // before and after are the seven cells of an SDO client row, node first; choosesDevice states
    // whether the picker opens with the keyboard on the device combo rather than the search field.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("deviceDowns");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("choosesDevice");
    QTest::addColumn<QStringList>("after");

    // The pick writes node, index, sub-index and byte size. The fifth and sixth cells, "10" and
    // "0", stay as they were, and an empty label takes the object's name.
    QTest::newRow("the row's device")
        << QStringList{"5", "", "", "", "10", "0", ""} << 0 << "6041" << false
        << QStringList{"5", "$6041", "$00", "2", "10", "0", "Statusword"};
    // A label with text survives a pick that replaces the object, and the search matches object
    // names regardless of case.
    QTest::newRow("a label is kept")
        << QStringList{"5", "$6064", "$00", "4", "10", "0", "Axis state"} << 0 << "statusword" << false
        << QStringList{"5", "$6041", "$00", "2", "10", "0", "Axis state"};
    // A label of spaces counts as blank and is replaced; the search text "0x6064" finds the object
    // by its index.
    QTest::newRow("a blank label is replaced")
        << QStringList{"5", "", "", "", "10", "0", "  "} << 0 << "0x6064" << false
        << QStringList{"5", "$6064", "$00", "4", "10", "0", "Position actual value"};
    // The devices are listed by node: node 3 first, then node 5.
    QTest::newRow("no device: chosen first")
        << QStringList{"", "", "", "", "10", "0", ""} << 1 << "6064" << true
        << QStringList{"5", "$6064", "$00", "4", "10", "0", "Position actual value"};
    // Node 7 has no device, so the picker starts on the device combo at the first device, node 3,
    // and the pick moves the row's node to 3.
    QTest::newRow("a device the project does not define")
        << QStringList{"7", "", "", "", "10", "0", ""} << 0 << "Read inputs 1" << true
        << QStringList{"3", "$6000", "$01", "1", "10", "0", "Read inputs 1 to 8"};
}

void EditorDevicesTest::picksObject()
{
    QFETCH(QStringList, before);
    QFETCH(int, deviceDowns);
    QFETCH(QString, search);
    QFETCH(bool, choosesDevice);
    QFETCH(QStringList, after);

    DevicesEditor e(QStringLiteral("client"));
    e.showActive();
    e.fillRow(0, 2, before);
    // Data row 2, data column 4 is model index (1, 5), the cursor position that the check after
    // the pick expects unchanged.
    MappingGrid& grid = e.onCell(0, 2, 4);
    // The name, not the widget: the picker and its widgets are gone once it has run.
    QString startFocus;
    e.drive = [&](ObjectPickerDialog& picker) {
        // "none" stands for a picker opened with no focus widget, so that case fails the
        // comparison readably.
        startFocus = picker.focusWidget() ? picker.focusWidget()->objectName() : QStringLiteral("none");
        searchAndEnter(search, deviceDowns)(picker);
    };
    // Ctrl+Space on the grid opens the picker through the runner, which runs drive before the key
    // click returns, so the checks below see the finished pick.
    QTest::keyClick(&grid, Qt::Key_Space, Qt::ControlModifier);

    QCOMPARE(e.pickerRuns, 1);
    QCOMPARE(startFocus, choosesDevice ? QStringLiteral("Cmb_Device") : QStringLiteral("Edt_Search"));
    QCOMPARE(e.rowCells(0, 2), after);
    // Row 1 stays empty: the pick writes only the current row.
    QCOMPARE(e.rowCells(0, 1), QStringList(7, QString()));
    // The keyboard goes on where it was.
    QCOMPARE(grid.currentIndex(), grid.model()->index(1, 5));
    QCOMPARE(QApplication::focusWidget(), &grid);

    // One Ctrl+Z restores the whole row, so the pick is a single step of the history.
    QTest::keyClick(&grid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(e.rowCells(0, 2), before);
}

void EditorDevicesTest::picksPdo_data()
{
    // Each PDO row has five cells, COB-ID and Dimension first. lines are the picker's entries for
    // the search, and byDoubleClick chooses between a double-click on the first entry and Return
    // in the list.
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("byDoubleClick");
    QTest::addColumn<QStringList>("after");

    // The gateway transmits on page 0: the devices' receive PDOs pair with them.
    QTest::newRow("a PDO the gateway transmits")
        << 0 << QStringList{"", "", "20", "0x00", ""} << ""
        << QStringList{"Node 3 RPDO1 COB-ID 0x203, 2 bytes: 0x6200 sub 0x01 Write outputs 1 to 8, 0x6200 sub 0x02 "
                       "Write outputs 9 to 16",
                       "Node 5 RPDO1 COB-ID 0x205, 2 bytes: 0x6040 Controlword",
                       "Node 5 RPDO2 COB-ID 0x305, 6 bytes: 0x6040 Controlword, 0x607A Target position"}
        << false << QStringList{"$203", "2", "20", "0x00", "Write outputs 1 to 8, Write outputs 9 to 16"};
    // On page 1 the devices' transmit PDOs are listed. "tpdo2" matches regardless of case, and the
    // pick sets COB-ID 0x285 and the 6 mapped bytes while the label stays.
    QTest::newRow("searched, a label kept")
        << 1 << QStringList{"$185", "2", "0", "0x00", "Status in"} << "tpdo2"
        << QStringList{"Node 5 TPDO2 COB-ID 0x285, 6 bytes: 0x6041 Statusword, 0x6064 Position actual value"}
        << true << QStringList{"$285", "6", "0", "0x00", "Status in"};
}

void EditorDevicesTest::picksPdo()
{
    QFETCH(int, page);
    QFETCH(QStringList, before);
    QFETCH(QString, search);
    QFETCH(QStringList, lines);
    QFETCH(bool, byDoubleClick);
    QFETCH(QStringList, after);

    DevicesEditor e(QStringLiteral("pdo"));
    e.showActive();
    e.fillRow(page, 3, before);
    // The cursor sits on data column 2, which the pick leaves as it was.
    MappingGrid& grid = e.onCell(page, 3, 2);
    QStringList shown;
    e.drive = [&](ObjectPickerDialog& picker) {
        QTest::keyClicks(picker.findChild<QLineEdit*>(QStringLiteral("Edt_Search")), search);
        // The list is read right after the search is typed, before the choice closes the picker
        // and its widgets.
        shown = listLines(picker);
        auto* list = picker.findChild<QTreeWidget*>(QStringLiteral("Lst_Objects"));
        if (byDoubleClick)
            doubleClick(list->viewport(), list->visualItemRect(list->topLevelItem(0)).center());
        else
            QTest::keyClick(list, Qt::Key_Return);
    };
    QTest::keyClick(&grid, Qt::Key_Space, Qt::ControlModifier);

    QCOMPARE(shown, lines);
    QCOMPARE(e.rowCells(page, 3), after);
    // Focus is back on the grid once the picker closes, so the Ctrl+Z that follows reaches it.
    QCOMPARE(QApplication::focusWidget(), &grid);
    QTest::keyClick(&grid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(e.rowCells(page, 3), before);
}

void EditorDevicesTest::opensPicker_data()
{
    // pickColumn is the data column whose double-click opens the picker: Index for the SDO client,
    // Cob_Id for PDOs. button is the pick button's text without its mnemonic.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("pickColumn");

    QTest::newRow("SDO client: Index") << "client" << "Pick Object…" << 1;
    QTest::newRow("PDO: Cob_Id") << "pdo" << "Pick PDO…" << 0;
}

void EditorDevicesTest::opensPicker()
{
    QFETCH(QString, kind);
    QFETCH(QString, button);
    QFETCH(int, pickColumn);

    DevicesEditor e(kind);
    e.showActive();
    // Page 1, row 4, data column 3: the double-click that follows must move the cursor to row 6 on
    // its own.
    MappingGrid& grid = e.onCell(1, 4, 3);
    QStringList titles;
    e.drive = [&](ObjectPickerDialog& picker) {
        titles << picker.windowTitle();
        // Escape in the search field cancels, so no run changes a cell.
        QTest::keyClick(picker.findChild<QLineEdit*>(QStringLiteral("Edt_Search")), Qt::Key_Escape);
    };

    doubleClick(grid, 6, pickColumn);
    QCOMPARE(e.pickerRuns, 1);
    // The picker, not a cell editor, answers the double-click; the row is the one clicked.
    QVERIFY(!editing(grid));
    QCOMPARE(grid.currentDataRow(), 6);

    // Another cell opens its editor as before.
    doubleClick(grid, 6, pickColumn + 1);
    QCOMPARE(e.pickerRuns, 1);
    QVERIFY(editing(grid));

    // Ctrl+Space in the open cell editor takes what was typed in first.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space, Qt::ControlModifier);
    // The typed "12" reached the cell before the picker ran, and cancelling the picker does not
    // undo it.
    QCOMPARE(e.pickerRuns, 2);
    QCOMPARE(grid.tableModel().cellText(6, pickColumn + 1), QStringLiteral("12"));

    QPushButton* pick = e.button(kind == QLatin1String("client") ? "Btn_PickObject" : "Btn_PickPDO");
    // '&' is removed so the caption is compared without its mnemonic marker.
    QCOMPARE(pick->text().remove(QLatin1Char('&')), button);
    QCOMPARE(pick->toolTip(), button + QStringLiteral(" (Ctrl+Space)"));
    QTest::mouseClick(pick, Qt::LeftButton);
    QCOMPARE(e.pickerRuns, 3);
    const QString title = kind == QLatin1String("client") ? QStringLiteral("Pick Object") : QStringLiteral("Pick PDO");
    // All three runs, by double-click, Ctrl+Space and button, show the same title for the editor
    // kind.
    QCOMPARE(titles, QStringList(3, title));
    // Cancelled each time: the row holds only what was typed.
    QCOMPARE(grid.tableModel().table().value(5).join(QString()), QStringLiteral("12"));
    QVERIFY(e.recording.messages.errors.isEmpty());
}

void EditorDevicesTest::filtersObjects_data()
{
    // Each line is index|sub-index|name|size|access as the list shows it. Search text matches
    // names regardless of case and indices by their text, so "0x606" finds 0x6060 and 0x6064.
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("by name, any case")
        << "STATUS" << QStringList{"0x6041|0x00|Statusword|2|ro"};
    QTest::newRow("by index")
        << "0x606" << QStringList{"0x6060|0x00|Modes of operation|1|rw", "0x6064|0x00|Position actual value|4|ro"};
    // A sub-object's line carries its object's name as a prefix, so searching that name lists
    // every sub-index of the object.
    QTest::newRow("a sub-object by its object's name")
        << "identity" << QStringList{"0x1018|0x00|Identity object: Highest sub-index supported|1|ro",
                                     "0x1018|0x01|Identity object: Vendor-ID|4|ro",
                                     "0x1018|0x02|Identity object: Product code|4|ro",
                                     "0x1018|0x03|Identity object: Revision number|4|ro",
                                     "0x1018|0x04|Identity object: Serial number|4|ro"};
    QTest::newRow("nothing") << "no such object" << QStringList{};
}

void EditorDevicesTest::filtersObjects()
{
    QFETCH(QString, search);
    QFETCH(QStringList, lines);

    // The picker is built directly here, without an editor, offering node 5 alone with candidates
    // from the drive dictionary.
    const DeviceDictionary drive = dictionaryOf("drive.eds");
    ObjectPickerDialog picker;
    picker.offerObjects({{5, QStringLiteral("Drive"), sdoObjectCandidates(drive, 0)}}, 5);
    picker.show();
    auto* field = picker.findChild<QLineEdit*>(QStringLiteral("Edt_Search"));
    QTest::keyClicks(field, search);
    QCOMPARE(listLines(picker), lines);

    // Enter picks the first line; the arrow keys move from the search field.
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Return);
    // An empty list leaves nothing to choose: Return neither accepts nor closes, so the dialog
    // stays visible with the Rejected result.
    QCOMPARE(picker.result(), lines.isEmpty() ? int(QDialog::Rejected) : int(QDialog::Accepted));
    QCOMPARE(picker.isVisible(), lines.isEmpty());
    if (!lines.isEmpty()) {
        const ObjectCandidate chosen = picker.chosenObject().value();
        // Down moves from the first line to the second when there is one and stays put on a single
        // line, hence min(1, size-1): "0x606" picks 0x6064, "STATUS" picks 0x6041.
        const QString line = lines.value(std::min(1, int(lines.size()) - 1));
        // Index and sub-index are formatted as 4 and 2 zero-padded hex digits to match the first
        // two '|' sections of the chosen line.
        QCOMPARE(QStringLiteral("0x%1|0x%2").arg(chosen.index, 4, 16, QLatin1Char('0')).arg(chosen.subIndex, 2, 16, QLatin1Char('0')),
                 line.section(QLatin1Char('|'), 0, 1));
        QCOMPARE(picker.chosenNode(), 5);
    }
}

void EditorDevicesTest::marksWarnings_data()
{
    // expected lists every marked cell of the page as marks() reports it; the other page must show
    // none.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("page");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QStringList>("expected");
    // The cell the user then corrects by typing, as "row,column", and its new text.
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("correction");

    // A row the drive's dictionary accepts on the read page; on the write page the same row is
    // marked, since Statusword is read-only.
    const QStringList matching{"5", "$6041", "$00", "2", "0", "0", "Status"};
    // The second row, which matches, carries no mark; correcting the index to $6041 removes the
    // first row's only mark.
    QTest::newRow("no such object")
        << "client" << 0 << QList<QStringList>{{"5", "$6042", "$00", "2", "2", "0", ""}, matching}
        << QStringList{"1,1: node 5 has no object 0x6042"} << "1,1" << "$6041";
    QTest::newRow("access against the page")
        << "client" << 1 << QList<QStringList>{matching, {"5", "$607A", "$00", "4", "2", "0", ""}}
        << QStringList{"1,1: node 5 object 0x6041 sub 0x00 \"Statusword\" cannot be written (access ro)"} << "1,1"
        << "$6040";
    // Object 0x1008 draws two marks at once: on Index for its const access and on NByte because
    // its data type has no fixed size. The corrected index $607A clears both.
    QTest::newRow("NByte against the size, and access")
        << "client" << 1 << QList<QStringList>{{"5", "$1008", "$00", "4", "2", "0", ""}}
        << QStringList{"1,1: node 5 object 0x1008 sub 0x00 \"Manufacturer device name\" cannot be written (access const)",
                       "1,3: node 5 object 0x1008 sub 0x00 \"Manufacturer device name\" has no fixed size (data type "
                       "0x0009)"}
        << "1,1" << "$607A";
    // On the transmit page the gateway may not use a COB-ID that a device transmits on. Row 1's
    // $205 is node 5's RPDO1 and is unmarked, and $203, node 3's RPDO1, clears row 2.
    QTest::newRow("COB-ID of the devices' own direction")
        << "pdo" << 0 << QList<QStringList>{{"$205", "2", "0", "0x00", ""}, {"$185", "2", "2", "0x00", ""}}
        << QStringList{"2,0: the gateway transmits COB-ID 0x185, which node 5 also transmits (TPDO1)"} << "2,0"
        << "$203";
    // Dimension must equal the bytes the PDO maps: TPDO2 of node 5 carries 6, so 4 is marked and 6
    // clears it.
    QTest::newRow("Dimension against the mapped length")
        << "pdo" << 1 << QList<QStringList>{{"$285", "4", "0", "0x00", ""}}
        << QStringList{"1,1: node 5 TPDO2 (COB-ID 0x285) carries 6 bytes, Dimension is 4"} << "1,1" << "6";
}

void EditorDevicesTest::marksWarnings()
{
    QFETCH(QString, kind);
    QFETCH(int, page);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QStringList, expected);
    QFETCH(QString, cell);
    QFETCH(QString, correction);

    DevicesEditor e(kind);
    e.showActive();
    for (int r = 0; r < rows.size(); ++r)
        e.fillRow(page, r + 1, rows[r]);
    QCOMPARE(marks(e.grid(page)), expected);
    QCOMPARE(marks(e.grid(1 - page)), QStringList());

    // Typed over in the grid, as the user corrects it.
    MappingGrid& grid = e.onCell(page, cell.section(u',', 0, 0).toInt(), cell.section(u',', 1, 1).toInt());
    grid.edit(grid.currentIndex());
    auto* line = qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
    QVERIFY(line);
    line->selectAll();
    QTest::keyClicks(line, correction);
    QTest::keyClick(line, Qt::Key_Return);
    // Events are processed so the committed text, and the marks that follow from it, are in place
    // before the check.
    QCoreApplication::processEvents();
    QCOMPARE(marks(grid), QStringList());

    // Undo brings the warning back.
    QTest::keyClick(&grid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(marks(grid), expected);
}

void EditorDevicesTest::warningsNeverBlockOk()
{
    DevicesEditor e(QStringLiteral("client"));
    e.showActive();
    e.fillRow(0, 1, {"5", "$6042", "$00", "2", "2", "0", ""});
    QCOMPARE(marks(e.grid(0)).size(), 1);
    // The one mark is for $6042, which node 5 does not have; OK must still accept and record
    // neither an error nor an information.
    e.click("Btn_OK");
    QVERIFY(e.accepted());
    QVERIFY(e.recording.messages.errors.isEmpty());
    QVERIFY(e.recording.messages.informations.isEmpty());
}

void EditorDevicesTest::unreadableDeviceIsNotChecked()
{
    DevicesEditor e(QStringLiteral("client"));
    // drive.eds is replaced in the devices folder after the constructor added it, so the file
    // exists but cannot be read as a device description.
    const QString drivePath = e.dir.filePath(QStringLiteral("devices/drive.eds"));
    QVERIFY(QFile::remove(drivePath));
    writeBytes(drivePath, QByteArray("not a device description\n"));
    e.showActive();

    const auto* note = e.editor->findChild<QLabel*>(QStringLiteral("Lbl_Devices"));
    QVERIFY(note->isVisible());
    // The note's text is printed on failure so that a changed wording is visible.
    QVERIFY2(note->text().startsWith(QStringLiteral("Rows of these devices are not checked against their dictionaries:\n")
                                     + shownPath(drivePath)),
             qPrintable(note->text()));

    // Both rows name the missing object 0x6042; only node 3's row is marked, because node 5's
    // dictionary could not be read.
    e.fillRow(0, 1, {"5", "$6042", "$00", "2", "2", "0", ""});
    e.fillRow(0, 2, {"3", "$6042", "$00", "2", "4", "0", ""});
    QCOMPARE(marks(e.grid(0)), QStringList{"2,1: node 3 has no object 0x6042"});

    // Node 5's objects cannot be listed; the reason is shown instead of an empty list.
    MappingGrid& grid = e.onCell(0, 1, 0);
    QTest::keyClick(&grid, Qt::Key_Space, Qt::ControlModifier);
    // Zero runs shows that the error took the place of the picker, rather than a picker being
    // opened with an empty list.
    QCOMPARE(e.pickerRuns, 0);
    QCOMPARE(e.recording.messages.errors.size(), 1);
    QVERIFY(e.recording.messages.errors.first().startsWith(QStringLiteral("The objects of node 5 cannot be listed.\n")
                                                           + shownPath(drivePath)));

    // Further broken files are named in the note's tooltip, not in the window.
    const QString modulePath = e.dir.filePath(QStringLiteral("devices/io_module.eds"));
    QVERIFY(QFile::remove(modulePath));
    writeBytes(modulePath, QByteArray("[FileInfo\n"));
    // Shown again so the now broken io_module.eds is taken into account; the note keeps one path
    // and counts the rest.
    e.showActive();
    // Two line breaks: the header, one path, and the line counting the remaining file.
    QCOMPARE(note->text().count(QLatin1Char('\n')), 2);
    QVERIFY(note->text().endsWith(QStringLiteral("\n… and 1 more, listed in this note's tooltip.")));
    QVERIFY(note->toolTip().contains(shownPath(drivePath)) && note->toolTip().contains(shownPath(modulePath)));
    // With both dictionaries unreadable, node 3's row is no longer checked either.
    e.fillRow(0, 2, {"3", "$6042", "$00", "2", "4", "0", ""});
    QCOMPARE(marks(e.grid(0)), QStringList());
}

void EditorDevicesTest::unreadableDevicesDocument()
{
    DevicesEditor e(QStringLiteral("pdo"), false);
    // devices.xml is written truncated, so the project's list of devices cannot be parsed.
    writeBytes(e.dir.filePath(QStringLiteral("devices.xml")), QByteArray("<Devices><Device"));
    e.showActive();
    const auto* note = e.editor->findChild<QLabel*>(QStringLiteral("Lbl_Devices"));
    QVERIFY(note->isVisible());
    QVERIFY2(note->text().startsWith(
                 QStringLiteral("The project's devices could not be read; no row is checked against their dictionaries.\n")
                 + shownPath(e.dir.filePath(QStringLiteral("devices.xml")))),
             qPrintable(note->text()));
    e.click("Btn_PickPDO");
    QCOMPARE(e.pickerRuns, 0);
    // Pick PDO records the note's full text as the error instead of opening the picker.
    QCOMPARE(e.recording.messages.errors, QStringList{note->text()});
}

void EditorDevicesTest::withoutDevices_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("row");

    // Each row would be marked if devices were present: $6042 is missing from node 5, and $185 is
    // node 5's TPDO1.
    QTest::newRow("SDO client") << "client" << QStringList{"5", "$6042", "$00", "2", "2", "0", ""};
    QTest::newRow("PDO") << "pdo" << QStringList{"$185", "2", "2", "0x00", ""};
}

void EditorDevicesTest::withoutDevices()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, row);

    DevicesEditor e(kind, false);
    e.showActive();
    e.fillRow(0, 1, row);
    QCOMPARE(marks(e.grid(0)), QStringList());
    QVERIFY(!e.editor->findChild<QLabel*>(QStringLiteral("Lbl_Devices"))->isVisible());

    MappingGrid& grid = e.onCell(0, 1, 2);
    QTest::keyClick(&grid, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(e.pickerRuns, 0);
    // Without devices, Ctrl+Space records this information text rather than an error.
    QCOMPARE(e.recording.messages.informations, QStringList{kNoDevices});
    QCOMPARE(e.rowCells(0, 1), row);
    QCOMPARE(QApplication::focusWidget(), &grid);
}

void EditorDevicesTest::serverEditorHasNoPicker()
{
    // A plain EditorHarness: the server editor gets no picker runner, and none is needed since it
    // has no picker.
    EditorHarness e(QStringLiteral("server"));
    e.editor->setProjectFolder(e.dir.path());
    e.show();
    QApplication::setActiveWindow(e.editor.get());
    QVERIFY(!e.button("Btn_PickObject"));
    QVERIFY(!e.button("Btn_PickPDO"));
    QVERIFY(!e.editor->findChild<QLabel*>(QStringLiteral("Lbl_Devices")));
    MappingGrid& grid = e.grid(0);
    grid.setCurrentDataCell(1, 0);
    grid.setFocus();
    // Ctrl+Space records nothing here, unlike the editors of a project without devices.
    QTest::keyClick(&grid, Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(e.recording.messages.informations.isEmpty());
    // Data column 1, a pick column in the client editor, opens an ordinary cell editor here.
    doubleClick(grid, 1, 1);
    QVERIFY(editing(grid));
}

QTEST_MAIN(EditorDevicesTest)
#include "tst_editor_devices.moc"

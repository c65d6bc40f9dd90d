/*
 * Drives the TFAreaMap dialog offscreen and checks what it shows and where it leads. Most tests
 * build an area map from documents written into a TestProject and hand it to the dialog with
 * RecordingServices, whose recorded messages and scripted save chooser replace real prompts. They
 * then read the dialog's widgets by object name: the input and output grids, the conflicts list
 * and the labels. Tests through the main window open a project with OpenProject and press its Area
 * Map button. Because the dialog is modal, a zero-delay timer set before the press runs inside the
 * dialog's own event loop, reads the dialog and closes it.
 */
#include "support/test_files.h"
#include "areamap/device_project.h"
#include "image/image_test_project.h"

#include "areamap/area_map.h"
#include "areamap/area_map_report.h"
#include "areamap/ui/tf_area_map.h"
#include "editors/ui/mapping_grid.h"
#include "support/open_project.h"
#include "support/recording_services.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace tessaro;

// The Area Map dialog driven offscreen: byte colours, tooltips, the conflicts
// in words and the counts, a click that leads to the editor of a byte or a
// conflict, the I/O list; and the main window's "Area Map" command.
class AreaMapDialogTest : public QObject {
    Q_OBJECT
private slots:
    void coloursAndConflicts();
    void keyboardShowsOccupants();
    void withoutConflicts();
    void areaWithoutBytes();
    void mainWindowCommand_data();
    void mainWindowCommand();
    void conflictsScrollByWholeLines();
    void clickNamesOccupant_data();
    void clickNamesOccupant();
    void savesIoList();
    void clickOpensEditorOnRow();
    void namesRowsOfDevices();
};

namespace {

// Builds an SDO server row with the given byte count and address, then sets the value of its last
// attribute to the mnemonic. The dialog shows a non-empty mnemonic in parentheses after the row's
// name, as in SDO Server IN row 1 (Pump speed).
Attributes namedSdoRow(const QString& nByte, const QString& address, const QString& mnemonic)
{
    Attributes row = sdoRow("0x2000", nByte, address);
    row.last().second = mnemonic;
    return row;
}

// Two SDO server rows sharing input byte 1, a PDO row at 20 to 27; a full 244-byte input area.
AreaMap overlappingMap(TestProject& project)
{
    // Only the output area is set, to 20 bytes, and the input area keeps its 244. Row 1 takes
    // bytes 0..1 and row 2 takes bytes 1..4, so byte 1 is claimed twice.
    project.write("ParGen.xml", parGenXml({{"Profi_NB_OUT", "20"}}));
    project.write("sdo.xml", sdoXml(rowXml(namedSdoRow("2", "0", "Pump speed")) + rowXml(namedSdoRow("4", "1", "Valve")),
                                    {}));
    project.write("pdo.xml", pdoXml(rowXml(pdoRow("0x201", "8", "20")), {}));
    const Result<AreaMap> map = areaMapFromFiles(ProjectDocumentPaths::inFolder(project.folder()));
    if (!map)
        qFatal("%s", qPrintable(map.error().text()));
    return *map;
}

QTableWidget* grid(TFAreaMap& dialog, const char* name)
{
    // Returns null when the dialog holds no table of that object name.
    return dialog.findChild<QTableWidget*>(QString::fromLatin1(name));
}

QStringList conflictLines(TFAreaMap& dialog)
{
    QStringList lines;
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("M_Conflicts"));
    // A missing list yields no lines instead of a crash, so the test then fails on its comparison.
    for (int i = 0; list && i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

QString labelText(QWidget& parent, const char* name)
{
    auto* label = parent.findChild<QLabel*>(QString::fromLatin1(name));
    // A missing label gives a text that names it, so a failed comparison shows which label was
    // absent instead of an empty string.
    return label ? label->text() : QStringLiteral("(no label %1)").arg(QString::fromLatin1(name));
}

} // namespace

void AreaMapDialogTest::coloursAndConflicts()
{
    TestProject project;
    RecordingServices recording;
    TFAreaMap dialog(overlappingMap(project), recording.services(), project.folder());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QTableWidget* input = grid(dialog, "Grid_Input");
    QVERIFY(input);
    // 244 bytes: 16 rows of 16, numbered by their first byte, all visible without scrolling.
    QCOMPARE(input->rowCount(), 16);
    QCOMPARE(input->columnCount(), 16);
    QCOMPARE(input->verticalHeaderItem(15)->text(), QStringLiteral("240"));
    QCOMPARE(input->horizontalHeaderItem(15)->text(), QStringLiteral("15"));
    QCOMPARE(input->verticalScrollBar()->maximum(), 0);
    // With 16 columns, byte 243 sits at row 15, column 3. The cells after it fill the grid's last
    // row but belong to no byte, so they have no text and cannot be selected.
    QCOMPARE(input->item(15, 3)->text(), QStringLiteral("243"));
    QCOMPARE(input->item(15, 4)->text(), QString());
    QCOMPARE(input->item(15, 4)->flags(), Qt::NoItemFlags);

    QCOMPARE(input->item(0, 1)->text(), QStringLiteral("1"));
    // Byte 1 lies in both SDO rows, so it takes the claimed-twice colour and its tooltip lists
    // every claimant. Bytes 0 and 4 each have one claimant and take their table's colour.
    QCOMPARE(input->item(0, 1)->background().color(), TFAreaMap::claimedTwiceColour());
    QCOMPARE(input->item(0, 1)->toolTip(), QStringLiteral("Input byte 1, claimed twice or more:\n"
                                                          "SDO Server IN row 1 (Pump speed)\n"
                                                          "SDO Server IN row 2 (Valve)"));
    QCOMPARE(input->item(0, 0)->background().color(), TFAreaMap::tableColour(OccupantTable::SdoServer));
    QCOMPARE(input->item(0, 4)->background().color(), TFAreaMap::tableColour(OccupantTable::SdoServer));
    // Byte 20 sits at row 1, column 4 (16 + 4), the first byte of the PDO row.
    QCOMPARE(input->item(1, 4)->background().color(), TFAreaMap::tableColour(OccupantTable::Pdo));
    QCOMPARE(input->item(1, 4)->toolTip(), QStringLiteral("Input byte 20:\nPDO IN row 1"));
    // A free byte has no brush at all, not a white one.
    QCOMPARE(input->item(0, 5)->background().style(), Qt::NoBrush);
    QCOMPARE(input->item(0, 5)->toolTip(), QStringLiteral("Input byte 5: free"));

    // 20 output bytes: a second row with 4 bytes.
    QTableWidget* output = grid(dialog, "Grid_Output");
    QCOMPARE(output->rowCount(), 2);
    QCOMPARE(output->item(1, 3)->text(), QStringLiteral("19"));
    QCOMPARE(output->item(1, 4)->flags(), Qt::NoItemFlags);

    QCOMPARE(conflictLines(dialog).join('\n'),
             QStringLiteral("Input area, byte 1: claimed by SDO Server IN row 1 (Pump speed) and SDO Server IN row 2 "
                            "(Valve)."));
    // The 13 used bytes are bytes 0..4 of the SDO rows (5) and bytes 20..27 of the PDO row (8).
    // Byte 1 counts once even though it is claimed twice, and 244 - 13 = 231.
    QCOMPARE(labelText(dialog, "L_Counts"), QStringLiteral("Input area: 244 bytes, 13 used, 231 free.\n"
                                                           "Output area: 20 bytes, 0 used, 20 free."));
    QCOMPARE(labelText(dialog, "L_Source"), QStringLiteral("This map reads the saved documents: confirm the editors "
                                                           "with OK to see your latest changes."));
    QCOMPARE(labelText(dialog, "L_ObjectsMap"),
             QStringLiteral("Objects map off: the bytes sit at the addresses stored in the documents."));

    auto* close = dialog.findChild<QPushButton*>("Btn_Close");
    QVERIFY(close);
    // Close accepts the dialog rather than rejecting it, and hides it.
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
}

void AreaMapDialogTest::keyboardShowsOccupants()
{
    TestProject project;
    RecordingServices recording;
    TFAreaMap dialog(overlappingMap(project), recording.services(), project.folder());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTableWidget* input = grid(dialog, "Grid_Input");
    input->setFocus();
    input->setCurrentCell(0, 0);
    // Starting from byte 0, Right moves to byte 1, and Down then moves one grid row of 16 further,
    // to byte 17. The byte info label follows the current cell and joins its claimants with
    // semicolons on one line.
    QTest::keyClick(input, Qt::Key_Right);
    QCOMPARE(labelText(dialog, "L_ByteInfo"), QStringLiteral("Input byte 1, claimed twice or more: "
                                                             "SDO Server IN row 1 (Pump speed); SDO Server IN row 2 (Valve)"));
    QTest::keyClick(input, Qt::Key_Down);
    QCOMPARE(labelText(dialog, "L_ByteInfo"), QStringLiteral("Input byte 17: free"));
}

void AreaMapDialogTest::withoutConflicts()
{
    TestProject project;
    // GDS_PDO turns the objects map on, and En_Start_Up adds the Write Start-Up occupant.
    project.write("ParGen.xml", parGenXml({{"GDS_PDO", "1"}, {"En_Start_Up", "1"}}));
    // Both rows are stored at address 0, so they would overlap if the objects map were off.
    project.write("sdo.xml", sdoXml(rowXml(namedSdoRow("2", "0", "")) + rowXml(namedSdoRow("4", "0", "")), {}));
    const Result<AreaMap> map = areaMapFromFiles(ProjectDocumentPaths::inFolder(project.folder()));
    QVERIFY2(map.ok(), errorText(map).constData());

    RecordingServices recording;
    TFAreaMap dialog(*map, recording.services(), project.folder());
    QCOMPARE(conflictLines(dialog).join('\n'), QStringLiteral("No conflicts."));
    QTableWidget* input = grid(dialog, "Grid_Input");
    // The objects map places the second row after the first, whatever its stored address.
    QCOMPARE(input->item(0, 5)->background().color(), TFAreaMap::tableColour(OccupantTable::SdoServer));
    QCOMPARE(input->item(0, 6)->background().color(), TFAreaMap::tableColour(OccupantTable::StartUp));
    QCOMPARE(input->item(0, 6)->toolTip(), QStringLiteral("Input byte 6:\nWrite Start-Up"));
    QCOMPARE(labelText(dialog, "L_ObjectsMap"),
             QStringLiteral("Objects map on: the bytes sit where the configuration image places them."));
}

void AreaMapDialogTest::areaWithoutBytes()
{
    TestProject project;
    // An output area of zero bytes gives a grid with no rows. sdoXml's second argument holds
    // output rows, so Status is an output row.
    project.write("ParGen.xml", parGenXml({{"Profi_NB_OUT", "0"}}));
    project.write("sdo.xml", sdoXml({}, rowXml(namedSdoRow("1", "0", "Status"))));
    const Result<AreaMap> map = areaMapFromFiles(ProjectDocumentPaths::inFolder(project.folder()));
    QVERIFY2(map.ok(), errorText(map).constData());

    RecordingServices recording;
    TFAreaMap dialog(*map, recording.services(), project.folder());
    QCOMPARE(grid(dialog, "Grid_Output")->rowCount(), 0);
    // A row outside its area is listed among the conflicts and is not counted as used.
    QCOMPARE(conflictLines(dialog).join('\n'),
             QStringLiteral("Output area (0 bytes): SDO Server OUT row 1 (Status) at byte 0 lies wholly outside the area."));
    QCOMPARE(labelText(dialog, "L_Counts"), QStringLiteral("Input area: 244 bytes, 0 used, 244 free.\n"
                                                           "Output area: 0 bytes, 0 used, 0 free."));
}

void AreaMapDialogTest::mainWindowCommand_data()
{
    QTest::addColumn<bool>("projectOpen");
    QTest::addColumn<QByteArray>("sdoXml");      // empty: no such document
    QTest::addColumn<QString>("error");           // with %1 for the project folder; empty: the dialog opens
    QTest::addColumn<QString>("dialogShown");

    // Without an open project, the command reports an error and no dialog opens.
    QTest::newRow("no project") << false << QByteArray() << "Error! Project not Valid" << QString();
    // An unreadable document yields its read error after a lead line, with %1 replaced later by
    // the project folder.
    QTest::newRow("unreadable document")
        << true << QByteArray("<CanOpen_to_ProfiBus>")
        << "The area map could not be drawn.\n%1/sdo.xml: line 1, column 21: Premature end of document." << QString();
    // Missing documents are not an error: the dialog opens on an empty map, and conflicts do not
    // stop it either.
    QTest::newRow("project without documents") << true << QByteArray() << QString() << "FAreaMap";
    QTest::newRow("project with conflicts")
        << true << sdoXml(rowXml(namedSdoRow("2", "0", "")) + rowXml(namedSdoRow("2", "0", "")), {}) << QString()
        << "FAreaMap";
}

void AreaMapDialogTest::mainWindowCommand()
{
    QFETCH(bool, projectOpen);
    QFETCH(QByteArray, sdoXml);
    QFETCH(QString, error);
    QFETCH(QString, dialogShown);

    OpenProject open;
    const QString project = open.projectFolder();
    // An empty sdoXml leaves the project as OpenProject made it.
    if (!sdoXml.isEmpty())
        writeBytes(project + "/sdo.xml", sdoXml);
    if (!projectOpen)
        open.window().workspace().closeProject();

    auto* button = open.window().findChild<QPushButton*>("Btn_AreaMap");
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Area Map"));

    QString shown;
    // The zero-delay timer fires once the click has opened the modal dialog and its event loop
    // runs. It records which dialog is on top and closes it so that the click returns. With no
    // dialog, shown stays empty.
    QTimer::singleShot(0, [&shown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = modal->objectName();
            modal->close();
        }
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // Lets the timer fire in the cases where no modal loop ran because only an error was reported.
    QCoreApplication::processEvents();

    QCOMPARE(shown, dialogShown);
    // The error list must be empty when the dialog opens, and otherwise hold exactly the one
    // expected message.
    QCOMPARE(open.recording().messages.errors, error.isEmpty() ? QStringList() : QStringList{shownPath(QString(error).replace("%1", project))});
}

// Seven conflicts: five whole lines show, the rest scroll into view.
void AreaMapDialogTest::conflictsScrollByWholeLines()
{
    TestProject project;
    QByteArray rows;
    // Eight 2-byte rows at addresses 0..7 overlap in pairs. Row i covers bytes i and i+1, so bytes
    // 1..7 are each claimed by two rows, giving seven conflicts.
    for (int i = 0; i < 8; ++i)
        rows += rowXml(namedSdoRow("2", QString::number(i), QStringLiteral("r%1").arg(i)));
    project.write("sdo.xml", sdoXml(rows, {}));
    const Result<AreaMap> map = areaMapFromFiles(ProjectDocumentPaths::inFolder(project.folder()));
    QVERIFY2(map.ok(), errorText(map).constData());
    RecordingServices recording;
    TFAreaMap dialog(*map, recording.services(), project.folder());
    dialog.show();
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("M_Conflicts"));
    QCOMPARE(list->count(), 7);
    // The list is sized to five whole rows, and its scroll bar counts items, so the maximum is 7 -
    // 5 = 2. Scrolled to the bottom, the last visible row is the seventh, at index 6.
    QCOMPARE(list->viewport()->height(), 5 * list->sizeHintForRow(0));
    QCOMPARE(list->verticalScrollBar()->maximum(), 2);
    list->scrollToBottom();
    QCOMPARE(list->indexAt(QPoint(1, list->viewport()->height() - 1)).row(), 6);
}

void AreaMapDialogTest::clickNamesOccupant_data()
{
    QTest::addColumn<QString>("where");  // "conflict", "byte" or "free byte"
    QTest::addColumn<QString>("how");    // "click" or "Enter"
    QTest::addColumn<QString>("named");  // the occupant's name; empty: none, the dialog stays

    QTest::newRow("click on a conflict") << "conflict" << "click" << "SDO Server IN row 1 (Pump speed)";
    QTest::newRow("Enter on a conflict") << "conflict" << "Enter" << "SDO Server IN row 1 (Pump speed)";
    QTest::newRow("click on a byte") << "byte" << "click" << "PDO IN row 1";
    QTest::newRow("Enter on a byte") << "byte" << "Enter" << "PDO IN row 1";
    QTest::newRow("click on a free byte") << "free byte" << "click" << QString();
}

void AreaMapDialogTest::clickNamesOccupant()
{
    QFETCH(QString, where);
    QFETCH(QString, how);
    QFETCH(QString, named);
    TestProject project;
    RecordingServices recording;
    TFAreaMap dialog(overlappingMap(project), recording.services(), project.folder());
    dialog.show();
    // Makes the dialog the active window, so the focus, clicks and key presses below reach its
    // widgets.
    QApplication::setActiveWindow(&dialog);
    if (where == QLatin1String("conflict")) {
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("M_Conflicts"));
        list->setFocus();
        list->setCurrentRow(0);
        if (how == QLatin1String("click"))
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        else
            QTest::keyClick(list, Qt::Key_Return);
    } else {
        QTableWidget* input = grid(dialog, "Grid_Input");
        // Byte 20 is the PDO row's first; byte 40 is free.
        const int row = where == QLatin1String("byte") ? 1 : 2;
        // Byte 20 is at row 1, column 4, and byte 40 is at row 2, column 8 (2 × 16 + 8).
        const int column = where == QLatin1String("byte") ? 4 : 8;
        input->setFocus();
        input->setCurrentCell(row, column);
        if (how == QLatin1String("click"))
            QTest::mouseClick(input->viewport(), Qt::LeftButton, {}, input->visualItemRect(input->item(row, column)).center());
        else
            QTest::keyClick(input, Qt::Key_Return);
    }
    // Choosing a conflict names its first claimant, and choosing a byte names its occupant. Once
    // an occupant is chosen the dialog closes, so it stays visible only when nothing was named.
    QCOMPARE(dialog.chosenOccupant() ? dialog.chosenOccupant()->name() : QString(), named);
    QCOMPARE(dialog.isVisible(), named.isEmpty());
}

// "Save I/O list…" writes the bytes of tessaro-cli map --csv where the user chooses.
void AreaMapDialogTest::savesIoList()
{
    TestProject project;
    const AreaMap map = overlappingMap(project);
    RecordingServices recording;
    TFAreaMap dialog(map, recording.services(), project.folder());
    const QString target = project.path(QStringLiteral("io-list.csv"));
    // The scripted chooser answers with the target path and shows no file dialog. Each request
    // records its title, starting folder and suffix.
    recording.saveChooser.answer = target;
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Btn_SaveIOList")), Qt::LeftButton);
    QCOMPARE(recording.saveChooser.requests.size(), 1);
    QCOMPARE(recording.saveChooser.requests[0].title, QStringLiteral("Save I/O list"));
    QCOMPARE(recording.saveChooser.requests[0].folder, project.folder());
    QCOMPARE(recording.saveChooser.requests[0].defaultSuffix, QStringLiteral("csv"));
    // The file must hold exactly the bytes that ioListCsv gives for the same map.
    QCOMPARE(readBytes(target), ioListCsv(map));
    QVERIFY(recording.messages.errors.isEmpty());

    // A file that cannot be written is reported.
    recording.saveChooser.answer = project.path(QStringLiteral("missing/io-list.csv"));
    // Calling saveIoList directly reuses the chooser, which now answers a path in a folder that
    // does not exist. The write fails and exactly one error is recorded.
    dialog.saveIoList();
    QCOMPARE(recording.messages.errors.size(), 1);
    QVERIFY(recording.messages.errors[0].startsWith(QStringLiteral("The I/O list was not saved.\n")));
}

// From the map to the row: the SDO server editor opens on the page of the
// conflicting row, with that row current.
void AreaMapDialogTest::clickOpensEditorOnRow()
{
    OpenProject open;
    // All three rows are output rows. Row a covers byte 3, while b and c both start at byte 7, so
    // there is one conflict, at byte 7.
    writeBytes(open.projectFolder() + "/sdo.xml",
               sdoXml({}, rowXml(namedSdoRow("1", "3", "a")) + rowXml(namedSdoRow("1", "7", "b"))
                              + rowXml(namedSdoRow("2", "7", "c"))));

    int page = -1;
    int row = -1;
    // The outer timer runs inside the area map's modal loop. It sets the inner timer before
    // clicking the conflict, so the inner one runs in the modal loop of the editor that the click
    // opens. There it reads the editor's tab and current row, then rejects the editor.
    QTimer::singleShot(0, [&] {
        auto* map = qobject_cast<TFAreaMap*>(QApplication::activeModalWidget());
        QVERIFY(map);
        auto* list = map->findChild<QListWidget*>(QStringLiteral("M_Conflicts"));
        QTimer::singleShot(0, [&] {
            QWidget* editor = QApplication::activeModalWidget();
            QCOMPARE(editor->objectName(), QStringLiteral("FSetSDOServerAccess"));
            page = editor->findChild<QTabWidget*>()->currentIndex();
            row = editor->findChild<MappingGrid*>(QStringLiteral("sgb"))->currentDataRow();
            // The mapping grid must hold the keyboard focus, not just a current row.
            QCOMPARE(editor->focusWidget(), editor->findChild<MappingGrid*>(QStringLiteral("sgb")));
            qobject_cast<QDialog*>(editor)->reject();
        });
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    });
    open.window().Btn_Click(QStringLiteral("Btn_AreaMap"));
    // Following the first conflict leaves the editor on page 1 with data row 2 current.
    QCOMPARE(page, 1);
    QCOMPARE(row, 2);
}

// The main window names the rows from the project's devices; a device whose
// EDS file cannot be read stays unnamed, and a line under the grids says why.
void AreaMapDialogTest::namesRowsOfDevices()
{
    OpenProject open;
    const QString project = open.projectFolder();
    // The I/O module's EDS is replaced with a truncated one, so node 9 cannot be read while the
    // drive at node 5 still can.
    writeDeviceProject(project);
    writeBytes(project + "/devices/io_module.eds", readBytes(deviceFixture("truncated.eds")));

    QString pdoTip;
    QString sdoTip;
    QString byteInfo;
    QString warnings;
    bool warningsShown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFAreaMap*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        QTableWidget* input = grid(*dialog, "Grid_Input");
        // Input byte 2, at row 0, column 2, is the PDO IN row's first byte. Output byte 6 holds
        // SDO Client OUT row 3, whose tooltip here shows no device name.
        pdoTip = input->item(0, 2)->toolTip();
        sdoTip = grid(*dialog, "Grid_Output")->item(0, 6)->toolTip();
        input->setFocus();
        // Making byte 3 current fills the byte info label, which puts the tooltip's lines on one
        // line joined by commas.
        input->setCurrentCell(0, 3);
        byteInfo = labelText(*dialog, "L_ByteInfo");
        auto* label = dialog->findChild<QLabel*>("L_DeviceWarnings");
        warnings = label->text();
        // isVisibleTo reports whether the label would show along with the dialog, whatever the
        // dialog's own state at that moment.
        warningsShown = label->isVisibleTo(dialog);
        dialog->close();
    });
    QTest::mouseClick(open.window().findChild<QPushButton*>("Btn_AreaMap"), Qt::LeftButton);
    QCoreApplication::processEvents();

    QCOMPARE(pdoTip, QStringLiteral("Input byte 2:\n"
                                    "PDO IN row 1 (Drive command): Drive (node 5), RPDO2\n"
                                    "  bytes 2..3: 0x6040 Controlword\n"
                                    "  bytes 4..7: 0x607A Target position"));
    QCOMPARE(byteInfo, QStringLiteral("Input byte 3: PDO IN row 1 (Drive command): Drive (node 5), RPDO2, "
                                      "bytes 2..3: 0x6040 Controlword, bytes 4..7: 0x607A Target position"));
    QCOMPARE(sdoTip, QStringLiteral("Output byte 6:\nSDO Client OUT row 3 (Inputs)"));
    QVERIFY(warningsShown);
    QCOMPARE(warnings, withShownFolder("the rows of node 9 are shown without names: FOLDER/devices/io_module.eds: "
                                       "line 136: the section header has no closing \"]\"",
                                       "FOLDER", project));
    // A device that cannot be read shows only as the warning line, never as an error message.
    QCOMPARE(open.recording().messages.errors, QStringList());
}

// QTEST_MAIN is used here because the dialog needs a full widget application.
QTEST_MAIN(AreaMapDialogTest)
#include "tst_area_map_dialog.moc"

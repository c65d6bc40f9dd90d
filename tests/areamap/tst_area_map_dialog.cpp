#include "image/image_test_project.h"

#include "areamap/area_map.h"
#include "areamap/ui/area_map_dialog.h"
#include "shell/ui/main_window.h"
#include "support/recording_services.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

// The Area Map dialog driven offscreen: byte colours, tooltips, the conflicts
// in words and the counts; and the main window's "Area Map" command.
class AreaMapDialogTest : public QObject {
    Q_OBJECT
private slots:
    void coloursAndConflicts();
    void keyboardShowsOccupants();
    void withoutConflicts();
    void areaWithoutBytes();
    void mainWindowCommand_data();
    void mainWindowCommand();
};

namespace {

Attributes namedSdoRow(const QString& nByte, const QString& address, const QString& mnemonic)
{
    Attributes row = sdoRow("0x2000", nByte, address);
    row.last().second = mnemonic;
    return row;
}

// Two SDO server rows sharing input byte 1, a PDO row at 20 to 27; a full 244-byte input area.
AreaMap overlappingMap(TestProject& project)
{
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
    return dialog.findChild<QTableWidget*>(QString::fromLatin1(name));
}

QString labelText(QWidget& parent, const char* name)
{
    auto* label = parent.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("(no label %1)").arg(QString::fromLatin1(name));
}

} // namespace

void AreaMapDialogTest::coloursAndConflicts()
{
    TestProject project;
    TFAreaMap dialog(overlappingMap(project));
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
    QCOMPARE(input->item(15, 3)->text(), QStringLiteral("243"));
    QCOMPARE(input->item(15, 4)->text(), QString());
    QCOMPARE(input->item(15, 4)->flags(), Qt::NoItemFlags);

    QCOMPARE(input->item(0, 1)->text(), QStringLiteral("1"));
    QCOMPARE(input->item(0, 1)->background().color(), TFAreaMap::claimedTwiceColour());
    QCOMPARE(input->item(0, 1)->toolTip(), QStringLiteral("Input byte 1, claimed twice or more:\n"
                                                          "SDO Server IN row 1 (Pump speed)\n"
                                                          "SDO Server IN row 2 (Valve)"));
    QCOMPARE(input->item(0, 0)->background().color(), TFAreaMap::tableColour(OccupantTable::SdoServer));
    QCOMPARE(input->item(0, 4)->background().color(), TFAreaMap::tableColour(OccupantTable::SdoServer));
    QCOMPARE(input->item(1, 4)->background().color(), TFAreaMap::tableColour(OccupantTable::Pdo));
    QCOMPARE(input->item(1, 4)->toolTip(), QStringLiteral("Input byte 20:\nPDO IN row 1"));
    QCOMPARE(input->item(0, 5)->background().style(), Qt::NoBrush);
    QCOMPARE(input->item(0, 5)->toolTip(), QStringLiteral("Input byte 5: free"));

    // 20 output bytes: a second row with 4 bytes.
    QTableWidget* output = grid(dialog, "Grid_Output");
    QCOMPARE(output->rowCount(), 2);
    QCOMPARE(output->item(1, 3)->text(), QStringLiteral("19"));
    QCOMPARE(output->item(1, 4)->flags(), Qt::NoItemFlags);

    auto* conflicts = dialog.findChild<QPlainTextEdit*>("M_Conflicts");
    QVERIFY(conflicts);
    QCOMPARE(conflicts->toPlainText(),
             QStringLiteral("Input area, byte 1: claimed by SDO Server IN row 1 (Pump speed) and SDO Server IN row 2 "
                            "(Valve)."));
    QCOMPARE(labelText(dialog, "L_Counts"), QStringLiteral("Input area: 244 bytes, 13 used, 231 free.\n"
                                                           "Output area: 20 bytes, 0 used, 20 free."));
    QCOMPARE(labelText(dialog, "L_Source"), QStringLiteral("This map reads the saved documents: confirm the editors "
                                                           "with OK to see your latest changes."));
    QCOMPARE(labelText(dialog, "L_ObjectsMap"),
             QStringLiteral("Objects map off: the bytes sit at the addresses stored in the documents."));

    auto* close = dialog.findChild<QPushButton*>("Btn_Close");
    QVERIFY(close);
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
}

void AreaMapDialogTest::keyboardShowsOccupants()
{
    TestProject project;
    TFAreaMap dialog(overlappingMap(project));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTableWidget* input = grid(dialog, "Grid_Input");
    input->setFocus();
    input->setCurrentCell(0, 0);
    QTest::keyClick(input, Qt::Key_Right);
    QCOMPARE(labelText(dialog, "L_ByteInfo"), QStringLiteral("Input byte 1, claimed twice or more: "
                                                             "SDO Server IN row 1 (Pump speed); SDO Server IN row 2 (Valve)"));
    QTest::keyClick(input, Qt::Key_Down);
    QCOMPARE(labelText(dialog, "L_ByteInfo"), QStringLiteral("Input byte 17: free"));
}

void AreaMapDialogTest::withoutConflicts()
{
    TestProject project;
    project.write("ParGen.xml", parGenXml({{"GDS_PDO", "1"}, {"En_Start_Up", "1"}}));
    project.write("sdo.xml", sdoXml(rowXml(namedSdoRow("2", "0", "")) + rowXml(namedSdoRow("4", "0", "")), {}));
    const Result<AreaMap> map = areaMapFromFiles(ProjectDocumentPaths::inFolder(project.folder()));
    QVERIFY2(map.ok(), errorText(map).constData());

    TFAreaMap dialog(*map);
    QCOMPARE(dialog.findChild<QPlainTextEdit*>("M_Conflicts")->toPlainText(), QStringLiteral("No conflicts."));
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
    project.write("ParGen.xml", parGenXml({{"Profi_NB_OUT", "0"}}));
    project.write("sdo.xml", sdoXml({}, rowXml(namedSdoRow("1", "0", "Status"))));
    const Result<AreaMap> map = areaMapFromFiles(ProjectDocumentPaths::inFolder(project.folder()));
    QVERIFY2(map.ok(), errorText(map).constData());

    TFAreaMap dialog(*map);
    QCOMPARE(grid(dialog, "Grid_Output")->rowCount(), 0);
    QCOMPARE(dialog.findChild<QPlainTextEdit*>("M_Conflicts")->toPlainText(),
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

    QTest::newRow("no project") << false << QByteArray() << "Error! Project not Valid" << QString();
    QTest::newRow("unreadable document")
        << true << QByteArray("<CanOpen_to_ProfiBus>")
        << "The area map could not be drawn.\n%1/sdo.xml: line 1, column 21: Premature end of document." << QString();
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

    QTemporaryDir programFolder;
    const QString project = programFolder.filePath("PROJECTS/Line3");
    QDir().mkpath(project);
    if (!sdoXml.isEmpty())
        writeBytes(project + "/sdo.xml", sdoXml);
    RecordingServices services;
    TFTessaroFirmWare window(programFolder.path(), services.services());
    if (projectOpen)
        window.workspace().openProject("Line3");

    auto* button = window.findChild<QPushButton*>("Btn_AreaMap");
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Area Map"));

    QString shown;
    QTimer::singleShot(0, [&shown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = modal->objectName();
            modal->close();
        }
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();

    QCOMPARE(shown, dialogShown);
    QCOMPARE(services.messages.errors, error.isEmpty() ? QStringList() : QStringList{QString(error).replace("%1", project)});
}

QTEST_MAIN(AreaMapDialogTest)
#include "tst_area_map_dialog.moc"

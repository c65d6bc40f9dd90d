/*
 * Qt Test suite that drives the three mapping editors (SDO server, SDO client and PDO) through an
 * EditorHarness and checks what they show, save, report and ask. Most tests have a _data twin
 * whose rows are keyed by the editor name "server", "client" or "pdo"; validRow and layoutOf turn
 * that name into a valid row and the matching document layout. Messages the editor would show are
 * captured in h.recording.messages, which keeps errors and questions as lists, and questions are
 * answered from a queued answers list that each test fills before the click that asks. The last
 * test builds the main window and drives the modal editor from a zero-delay timer, because each
 * showing runs its own event loop.
 */
#include "support/test_files.h"
#include "mapping_editor_harness.h"

#include "project/mapping_documents.h"
#include "shell/ui/tf_tessaro_firm_ware.h"
#include "support/captions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

using namespace tessaro;

// The editor machinery shared by the SDO server, SDO client and PDO editors:
// loading, saving, the end of a table, row deletion, Cancel, unreadable and
// unwritable documents and "Create SWAP".
class MappingEditorTest : public QObject {
    Q_OBJECT
private slots:
    // Each slot with a _data twin runs once per row added there; QFETCH reads that row's columns
    // by name and type.
    void layoutOfEditor_data();
    void layoutOfEditor();
    void savesAsTypedAndShowsNormalised_data();
    void savesAsTypedAndShowsNormalised();
    void typesIntoCellsWithKeyboard();
    void firstEmptyCellEndsTable_data();
    void firstEmptyCellEndsTable();
    void lastRowIsCheckedAndFullTablesKept_data();
    void lastRowIsCheckedAndFullTablesKept();
    void secondTableReportedOnlyWhenFirstIsClean();
    void deletesRow_data();
    void deletesRow();
    void cancelLeavesDocumentUnchanged();
    void unreadableDocumentIsKeptBeforeReplacing_data();
    void unreadableDocumentIsKeptBeforeReplacing();
    void rowsBeyondTableAreReported();
    void unwritableDocumentKeepsDialogOpen_data();
    void unwritableDocumentKeepsDialogOpen();
    void unreadableSettingsGiveFullAreas();
    void createSwap_data();
    void createSwap();
    void mainWindowOpensEditors_data();
    void mainWindowOpensEditors();
};

namespace {

// A valid row of each editor, the label making it recognisable.
QStringList validRow(const QString& editor, const QString& label)
{
    // Each row passes its editor's checks as the messages below state them: server Index 0x2000 is
    // inside 0x2000–0x5FFF, nByte 2 is one of 1, 2 or 4, and Device ID 1 is inside 1–127; the
    // label always fills the last cell.
    if (editor == QLatin1String("server"))
        return {QStringLiteral("0x2000"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"),
                QStringLiteral("0x02"), label};
    if (editor == QLatin1String("client"))
        return {QStringLiteral("1"), QStringLiteral("0x1000"), QStringLiteral("1"), QStringLiteral("2"),
                QStringLiteral("0"), QStringLiteral("0"), label};
    // Any name other than server or client, pdo included, gets the five-cell PDO row: Cob-ID,
    // Dimension, Address, Swap and Mnemonic.
    return {QStringLiteral("0x181"), QStringLiteral("8"), QStringLiteral("0"), QStringLiteral("0x00"), label};
}

// Same name-to-layout choice as validRow; a saved document can only be read back with the layout
// of the editor that wrote it.
const MappingDocumentLayout& layoutOf(const QString& editor)
{
    if (editor == QLatin1String("server"))
        return sdoServerLayout();
    if (editor == QLatin1String("client"))
        return sdoClientLayout();
    return pdoLayout();
}

// The labels (last cell) of the grid's rows that hold anything.
QStringList labelsOf(MappingGrid& grid)
{
    // Takes the last cell of every row in the model's table, then trims empty labels off the end
    // only, so blank rows at the bottom don't count but a blank between filled rows does. Example:
    // labels "1", "", "3", "", "" give {"1", "", "3"}.
    QStringList labels;
    for (const MappingRow& row : grid.tableModel().table())
        labels << row.last();
    while (!labels.isEmpty() && labels.last().isEmpty())
        labels.removeLast();
    return labels;
}

} // namespace

// Describes each editor's fixed layout: caption, dialog size, the two tab pages, column headers
// and widths, and the number of data rows per grid.
void MappingEditorTest::layoutOfEditor_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("pages");  // name, caption, grid name of each page
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("rows");

    // Widths include column 0 (N), which is 40 in every editor; the SDO grids have 244 rows and
    // the PDO grids 30.
    QTest::newRow("server") << "server" << "Set SDO Server Access" << QSize(682, 457)
                            << QStringList{"TS_SDO_Read", "SDO in Read (PROFIBUS IN)", "sga",
                                           "TS_SDO_Write", "SDO in Write (PROFIBUS OUT)", "sgb"}
                            << QStringList{"N", "Index", "SubIndex", "nByte", "Address PROFIBUS", "Swap", "Mnemonic"}
                            << QList<int>{40, 85, 85, 64, 100, 64, 200} << 244;
    QTest::newRow("client") << "client" << "Set SDO Client Access" << QSize(741, 437)
                            << QStringList{"TS_SDO_Read", "SDO in Read (PROFIBUS OUT)", "sga",
                                           "TS_SDO_Write", "SDO in Write (PROFIBUS IN)", "sgb"}
                            << QStringList{"N", "Device ID", "Index", "SubIndex", "nByte", "Address PROFIBUS", "Swap",
                                           "Mnemonic"}
                            << QList<int>{40, 70, 85, 85, 64, 100, 64, 195} << 244;
    QTest::newRow("pdo") << "pdo" << "Set PDO Access" << QSize(744, 442)
                         << QStringList{"TS_PDO_Transmit", "Transmit PDO (PROFIBUS IN)", "sga",
                                        "TS_PDO_Receive", "Receive PDO (PROFIBUS OUT)", "sgb"}
                         << QStringList{"N", "Cob-ID", "Dimension", "Address PROFIBUS", "Swap", "Mnemonic"}
                         << QList<int>{40, 85, 64, 100, 64, 350} << 30;
}

void MappingEditorTest::layoutOfEditor()
{
    QFETCH(QString, editor);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(QStringList, pages);
    QFETCH(QStringList, headers);
    QFETCH(QList<int>, widths);
    QFETCH(int, rows);

    // The harness owns the editor built for the given name; it is shown before its size and column
    // widths are compared.
    EditorHarness h(editor);
    h.show();
    QCOMPARE(h.editor->windowTitle(), caption);
    QCOMPARE(h.editor->size(), size);
    auto* tabs = h.editor->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    QCOMPARE(tabs->count(), 2);
    // Page p's expected values sit at pages[3p], pages[3p+1] and pages[3p+2]; for p = 1 these are
    // indexes 3, 4 and 5.
    for (int p = 0; p < 2; ++p) {
        QCOMPARE(tabs->widget(p)->objectName(), pages[3 * p]);
        QCOMPARE(tabs->tabText(p), pages[3 * p + 1]);
        MappingGrid& grid = h.grid(p);
        QCOMPARE(grid.objectName(), pages[3 * p + 2]);
        QCOMPARE(grid.parentWidget(), tabs->widget(p));
        // The model's row count equals the data row count, so it adds no header or spare row; with
        // 244 rows the last N cell reads "244".
        QCOMPARE(grid.model()->rowCount(), rows);
        QStringList shownHeaders;
        QList<int> shownWidths;
        for (int c = 0; c < grid.model()->columnCount(); ++c) {
            shownHeaders << grid.model()->headerData(c, Qt::Horizontal).toString();
            shownWidths << grid.columnWidth(c);
        }
        QCOMPARE(shownHeaders, headers);
        QCOMPARE(shownWidths, widths);
        // Column 0 numbers the rows and cannot be edited; the data cells can.
        QCOMPARE(grid.model()->index(rows - 1, 0).data().toString(), QString::number(rows));
        QVERIFY(!(grid.model()->index(0, 0).flags() & Qt::ItemIsEditable));
        QVERIFY(grid.model()->index(0, 1).flags() & Qt::ItemIsEditable);
    }
    // Buttons must run left to right in this order: each x must exceed the previous one, and lastX
    // starts at -1 so a first button at x 0 still passes.
    QStringList buttons;
    int lastX = -1;
    for (const char* name : {"Btn_OK", "Btn_Cancel", "Btn_DelRow", "Btn_InsRow", "Btn_SWAP"}) {
        buttons << shownCaption(h.button(name)->text());
        QVERIFY(h.button(name)->x() > lastX);
        lastX = h.button(name)->x();
    }
    QCOMPARE(buttons, (QStringList{"OK", "Cancel", "Delete Row", "Insert Row", "Create SWAP"}));
}

// The document keeps cells exactly as typed, while the reloaded grid shows them normalised. From
// these rows: server Index 8192 shows as $2000 and SubIndex 1 as $01, client "x1000" as $1000 and
// "0x0A" as $0A, PDO 385 as $181; nByte, address, swap and mnemonic come back unchanged.
void MappingEditorTest::savesAsTypedAndShowsNormalised_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("reloaded");

    // The server document carries IdDev="1" although the server grid has no Device ID column.
    QTest::newRow("server row") << "server" << 0 << QStringList{"8192", "1", "2", "10", "0x02", ""}
                                << QByteArray("<CanOpen_to_ProfiBus><ProfiBUS_IN><row IdDev=\"1\" Index=\"8192\" "
                                              "SubIndex=\"1\" NByte=\"2\" Add_Profi=\"10\" Swap=\"0x02\" "
                                              "Mnemonic=\"\"/></ProfiBUS_IN><ProfiBUS_OUT/></CanOpen_to_ProfiBus>")
                                << QStringList{"$2000", "$01", "2", "10", "0x02", ""};
    // With no cells filled, both lists are still written, each as an empty element.
    QTest::newRow("server empty") << "server" << 0 << QStringList{}
                                  << QByteArray("<CanOpen_to_ProfiBus><ProfiBUS_IN/><ProfiBUS_OUT/></CanOpen_to_ProfiBus>")
                                  << QStringList{"", "", "", "", "", ""};
    QTest::newRow("client read page") << "client" << 0 << QStringList{"5", "x1000", "0x0A", "4", "0", "0x0E", "temp"}
                                      << QByteArray("<CanOpen_to_ProfiBus><ProfiBUS_IN><row IdDev=\"5\" Index=\"x1000\" "
                                                    "SubIndex=\"0x0A\" NByte=\"4\" Add_Profi=\"0\" Swap=\"0x0E\" "
                                                    "Mnemonic=\"temp\"/></ProfiBUS_IN><ProfiBUS_OUT/></CanOpen_to_ProfiBus>")
                                      << QStringList{"5", "$1000", "$0A", "4", "0", "0x0E", "temp"};
    // The & in the mnemonic is escaped as &amp; in the file and shown as & again after reloading.
    QTest::newRow("client write page") << "client" << 1 << QStringList{"127", "0", "255", "1", "243", "0", "a&b"}
                                       << QByteArray("<CanOpen_to_ProfiBus><ProfiBUS_IN/><ProfiBUS_OUT><row IdDev=\"127\" "
                                                     "Index=\"0\" SubIndex=\"255\" NByte=\"1\" Add_Profi=\"243\" Swap=\"0\" "
                                                     "Mnemonic=\"a&amp;b\"/></ProfiBUS_OUT></CanOpen_to_ProfiBus>")
                                       << QStringList{"127", "$0000", "$FF", "1", "243", "0", "a&b"};
    // PDO page 1 is stored in Profi_OUT_to_TPDO, and the page 0 list Profi_IN_to_TPDO stays empty.
    QTest::newRow("pdo receive page") << "pdo" << 1 << QStringList{"385", "8", "0", "0xFE", "Motor"}
                                      << QByteArray("<Profibus_to_PDO><Profi_IN_to_TPDO/><Profi_OUT_to_TPDO><row "
                                                    "Cob_Id=\"385\" Dimension=\"8\" Pos_PRofi=\"0\" Swap=\"0xFE\" "
                                                    "Mnemonic=\"Motor\"/></Profi_OUT_to_TPDO></Profibus_to_PDO>")
                                      << QStringList{"$181", "8", "0", "0xFE", "Motor"};
}

void MappingEditorTest::savesAsTypedAndShowsNormalised()
{
    QFETCH(QString, editor);
    QFETCH(int, page);
    QFETCH(QStringList, cells);
    QFETCH(QByteArray, document);
    QFETCH(QStringList, reloaded);

    EditorHarness h(editor);
    h.show();
    // Data rows count from 1, so this fills the first row of the chosen page.
    h.fillRow(page, 1, cells);
    h.click("Btn_OK");
    QCOMPARE(h.recording.messages.errors, QStringList());
    QVERIFY(h.accepted());
    // The bytes are compared exactly, so attribute order, escaping and the lack of an XML
    // declaration or whitespace are all fixed by the expected data.
    QCOMPARE(readBytes(h.documentPath), document);

    // Showing again reloads from the file: page 0 is visible even when the row was typed on page
    // 1, and only row 1 of that page holds data.
    h.show();
    QCOMPARE(h.visiblePage(), 0);
    QCOMPARE(h.rowCells(page, 1), reloaded);
    QVERIFY(h.rowCells(page, 2).join(QString()).isEmpty());
    QVERIFY(h.rowCells(1 - page, 1).join(QString()).isEmpty());
}

void MappingEditorTest::typesIntoCellsWithKeyboard()
{
    EditorHarness h(QStringLiteral("pdo"));
    h.show();
    // The editor is made the active window so the simulated key clicks below reach it.
    QApplication::setActiveWindow(h.editor.get());
    MappingGrid& grid = h.grid(0);
    const QStringList typed{"0x181", "2", "4", "0x80", "Speed set point"};
    for (int c = 0; c < typed.size(); ++c) {
        // Data cell (1, c) is model index (0, c + 1): data rows start at 1, and model column 0
        // holds the row number N.
        grid.setCurrentDataCell(1, c);
        grid.edit(grid.model()->index(0, c + 1));
        // edit() opens a QLineEdit as the index widget of the current cell, and the keys are typed
        // straight into it.
        auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
        QVERIFY(editor);
        QTest::keyClicks(editor, typed[c]);
        // The last cell is left in the middle of editing: OK must still see it.
        if (c + 1 < typed.size())
            QTest::keyClick(editor, Qt::Key_Return);
        // Enter on the grid itself must never press OK.
        if (c == 0) {
            // A button that had the focus once (a failed OK) must not become the default.
            h.button("Btn_OK")->setFocus();
            // Focus goes back to the grid before Return, so the key reaches the grid and not the
            // button that just held focus.
            grid.setFocus();
            QTest::keyClick(&grid, Qt::Key_Return);
            QVERIFY(h.recording.messages.errors.isEmpty());
            QVERIFY(h.editor->isVisible());
        }
    }
    // The Mnemonic cell must still have its line editor open here, so OK has to pick up text that
    // was never committed with Return.
    QVERIFY(grid.indexWidget(grid.currentIndex()));
    // As a click on a button that takes no focus (the way buttons behave on some systems).
    h.editor->Btn_OKClick();
    QCOMPARE(h.recording.messages.errors, QStringList());
    QVERIFY(h.accepted());
    // Read back through readMappingDocument, the typed 0x181 comes out as $181 and the other cells
    // as typed, including the mnemonic from the open editor.
    QCOMPARE(readMappingDocument(pdoLayout(), h.documentPath).tables[0],
             (MappingTable{{"$181", "2", "4", "0x80", "Speed set point"}}));
}

// Separates an empty key cell, which ends the table, from a cell holding one space, which is
// validated and rejected. As these rows show, the key cell is Index for the server, Device ID for
// the client and Cob-ID for the PDO editor.
void MappingEditorTest::firstEmptyCellEndsTable_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("stopRow");  // row 4, after three valid rows; row 5 is filled but invalid
    QTest::addColumn<QString>("message");      // empty: saved with three rows

    // The other cells of row 4 are invalid but never checked, because its first cell is empty.
    QTest::newRow("server empty index") << "server" << 0 << QStringList{"", "x", "3", "-5", "99", "four"} << QString();
    QTest::newRow("server blank index")
        << "server" << 0 << QStringList{" ", "1", "1", "0", "0", "four"}
        << "Error row 4!! [SDO in Read (PROFIBUS IN)] CANOpen Index must be between 0x2000 and 0x5FFF. ";
    // An empty Device ID ends the table even though a valid Index follows it in the same row.
    QTest::newRow("client empty device ID with index filled")
        << "client" << 1 << QStringList{"", "0x2000", "1", "1", "0", "0", "four"} << QString();
    QTest::newRow("client blank device ID")
        << "client" << 1 << QStringList{" ", "0x2000", "1", "1", "0", "0", "four"}
        << "Error row 4!! [SDO in Write (PROFIBUS IN)] CANOpen Device ID must be between 1 and 127. ";
    // Every row here is on page 1 except the server ones; page 1 of the client is named "SDO in
    // Write (PROFIBUS IN)" in its messages, as in its tab text.
    QTest::newRow("pdo empty cob-id") << "pdo" << 1 << QStringList{"", "8", "0", "0", "four"} << QString();
}

void MappingEditorTest::firstEmptyCellEndsTable()
{
    QFETCH(QString, editor);
    QFETCH(int, page);
    QFETCH(QStringList, stopRow);
    QFETCH(QString, message);

    EditorHarness h(editor);
    h.show();
    for (int r = 1; r <= 3; ++r)
        h.fillRow(page, r, validRow(editor, QString::number(r)));
    // Row 4 is the stop row; row 5 gets "bad" in every data cell, so it is filled but would fail
    // if it were validated.
    h.fillRow(page, 4, stopRow);
    QStringList invalid(stopRow.size(), QStringLiteral("bad"));
    h.fillRow(page, 5, invalid);
    // One Yes is queued for the question about the rows below the gap.
    h.recording.messages.answers = {true};
    h.click("Btn_OK");

    // An empty message means the table ends at row 4: the question names rows 4 to 5, and only
    // rows 1 to 3 are saved, the third with label "3".
    if (message.isEmpty()) {
        QCOMPARE(h.recording.messages.errors, QStringList());
        // Rows 4 and 5 are lost once the user agrees.
        QCOMPARE(h.recording.messages.questions,
                 QStringList{"Rows 4 to 5 lie below an empty row and will not be saved. Save anyway?"});
        QVERIFY(h.accepted());
        const auto saved = readMappingDocument(layoutOf(editor), h.documentPath);
        QCOMPARE(saved.tables[page].size(), 3);
        QCOMPARE(saved.tables[page][2].last(), QStringLiteral("3"));
    } else {
        // On a validation error nothing is written, and the test started with no document, so the
        // file must still be absent.
        QCOMPARE(h.recording.messages.errors, QStringList{message});
        QVERIFY(!QFile::exists(h.documentPath));
    }
}

// A bad value in the last row shows that the last row is validated too. For example, server row
// 244 gets Index 0x1000, which is below 0x2000, and PDO data column 1 (Dimension) gets 9, which is
// above 8.
void MappingEditorTest::lastRowIsCheckedAndFullTablesKept_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("badValue");
    QTest::addColumn<QString>("message");

    QTest::newRow("server row 244") << "server" << 0 << 0 << "0x1000"
                                    << "Error row 244!! [SDO in Read (PROFIBUS IN)] CANOpen Index must be between 0x2000 "
                                       "and 0x5FFF. ";
    QTest::newRow("client row 244") << "client" << 1 << 0 << "0"
                                    << "Error row 244!! [SDO in Write (PROFIBUS IN)] CANOpen Device ID must be between 1 "
                                       "and 127. ";
    QTest::newRow("pdo row 30") << "pdo" << 1 << 1 << "9"
                                << "Error row 30!! [Receive PDO (PROFIBUS OUT)] CANOpen Dimension must be between 1 and 8. ";
}

void MappingEditorTest::lastRowIsCheckedAndFullTablesKept()
{
    QFETCH(QString, editor);
    QFETCH(int, page);
    QFETCH(int, column);
    QFETCH(QString, badValue);
    QFETCH(QString, message);

    EditorHarness h(editor);
    h.show();
    // 244 for the SDO editors and 30 for PDO, as the layout test fixes.
    const int rows = h.grid(page).tableModel().dataRowCount();
    for (int r = 1; r <= rows; ++r)
        h.fillRow(page, r, validRow(editor, QString::number(r)));
    // The valid text is kept so the cell can be restored after the failed OK.
    const QString good = h.grid(page).tableModel().cellText(rows, column);
    h.grid(page).tableModel().setCellText(rows, column, badValue);
    h.click("Btn_OK");
    QCOMPARE(h.recording.messages.errors, QStringList{message});
    // After the error the grid's current row moves to the row that failed.
    QCOMPARE(h.grid(page).currentDataRow(), rows);

    h.grid(page).tableModel().setCellText(rows, column, good);
    h.click("Btn_OK");
    // The error count stays at 1, so the second OK raised nothing new.
    QCOMPARE(h.recording.messages.errors.size(), 1);
    QVERIFY(h.accepted());
    // After reloading, every row holds a label and the last row's label is its own number, so a
    // full table is saved without loss.
    h.show();
    QCOMPARE(h.recording.messages.errors.size(), 1);
    QCOMPARE(labelsOf(h.grid(page)).size(), rows);
    const MappingTableModel& table = h.grid(page).tableModel();
    QCOMPARE(table.cellText(rows, table.dataColumnCount() - 1), QString::number(rows));
}

// Both pages hold an error, and page 1 is the one showing; only page 0's error is reported, and
// its page is shown. Once that is fixed, page 1's swap error is reported and page 1 is shown.
void MappingEditorTest::secondTableReportedOnlyWhenFirstIsClean()
{
    EditorHarness h(QStringLiteral("server"));
    h.show();
    h.fillRow(0, 1, validRow(QStringLiteral("server"), QStringLiteral("a")));
    h.fillRow(0, 2, {"0x2000", "0", "3", "0", "0", "b"});
    // Row 1 of page 1 has nByte 1 with Swap "1", which the second message rejects.
    h.fillRow(1, 1, {"0x2000", "0", "1", "0", "1", "c"});
    h.showPage(1);
    h.click("Btn_OK");
    QCOMPARE(h.recording.messages.errors,
             QStringList{"Error row 2!! [SDO in Read (PROFIBUS IN)] CANOpen SDO NByte must be 1 or 2 or 4. "});
    QCOMPARE(h.visiblePage(), 0);

    // Data column 2 is nByte; setting it to 1 clears row 2's error on page 0.
    h.grid(0).tableModel().setCellText(2, 2, QStringLiteral("1"));
    h.click("Btn_OK");
    // QList::value returns an empty string rather than failing when there is no second error.
    QCOMPARE(h.recording.messages.errors.value(1),
             QStringLiteral("Error row 1!! [SDO in Write (PROFIBUS OUT)] Swap is not correct "));
    QCOMPARE(h.visiblePage(), 1);
    QVERIFY(!QFile::exists(h.documentPath));
}

// Deleting a row asks to confirm, shifts the rows below it up, and leaves the other page and the
// file alone.
void MappingEditorTest::deletesRow_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("page");
    QTest::addColumn<QList<int>>("filledRows");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("labels");  // of the page's rows afterwards, from row 1

    QTest::newRow("server row 2 of 5") << "server" << 0 << QList<int>{1, 2, 3, 4, 5} << 2 << true
                                       << QStringList{"1", "3", "4", "5"};
    QTest::newRow("server row 2 answered No") << "server" << 0 << QList<int>{1, 2, 3, 4, 5} << 2 << false
                                              << QStringList{"1", "2", "3", "4", "5"};
    // For the server's last row, rows 243 and 244 are filled; after 244 is deleted only row 243
    // keeps a label. labelsOf trims trailing blanks, so the expected list is 243 entries, all
    // empty except index 242, which is "243".
    QStringList lastTwo(244, QString());
    lastTwo[242] = QStringLiteral("243");
    QStringList lastOne = lastTwo.mid(0, 243);
    QTest::newRow("server row 244") << "server" << 1 << QList<int>{243, 244} << 244 << true << lastOne;
    QTest::newRow("client row 1") << "client" << 1 << QList<int>{1, 2} << 1 << true << QStringList{"2"};
    QStringList pdoRows;
    for (int r = 1; r <= 29; ++r)
        pdoRows << QString::number(r);
    QList<int> pdoFilled;
    for (int r = 1; r <= 30; ++r)
        pdoFilled << r;
    QTest::newRow("pdo row 30 of receive") << "pdo" << 1 << pdoFilled << 30 << true << pdoRows;
    // Deleting row 1 of 30 shifts everything up: labels "2" to "29", then "30".
    QTest::newRow("pdo row 1 of receive") << "pdo" << 1 << pdoFilled << 1 << true << pdoRows.mid(1) + QStringList{"30"};
}

void MappingEditorTest::deletesRow()
{
    QFETCH(QString, editor);
    QFETCH(int, page);
    QFETCH(QList<int>, filledRows);
    QFETCH(int, row);
    QFETCH(bool, answer);
    QFETCH(QStringList, labels);

    EditorHarness h(editor);
    h.show();
    // Both pages are filled with different labels, so the test can show that only the selected
    // page changed.
    for (int r : filledRows) {
        h.fillRow(page, r, validRow(editor, QString::number(r)));
        h.fillRow(1 - page, r, validRow(editor, QStringLiteral("other %1").arg(r)));
    }
    const MappingTable otherPage = h.grid(1 - page).tableModel().table();
    h.showPage(page);
    // The current cell sits in the row to delete; the question below names that row number.
    h.grid(page).setCurrentDataCell(row, 2);
    h.recording.messages.answers = {answer};
    h.click("Btn_DelRow");

    QCOMPARE(h.recording.messages.questions,
             QStringList{QStringLiteral("Are you sure to delete the Row number %1").arg(row)});
    QCOMPARE(labelsOf(h.grid(page)), labels);
    QCOMPARE(h.grid(1 - page).tableModel().table(), otherPage);
    // The grid keeps its full row count: the last N cell still equals the count, and after a Yes
    // that last row is blank.
    const int last = h.grid(page).tableModel().dataRowCount();
    QCOMPARE(h.grid(page).model()->index(last - 1, 0).data().toString(), QString::number(last));
    if (answer)
        QVERIFY(h.rowCells(page, last).join(QString()).isEmpty());
    // Deleting changes the grid only; no file is written.
    QVERIFY(!QFile::exists(h.documentPath));
}

void MappingEditorTest::cancelLeavesDocumentUnchanged()
{
    EditorHarness h(QStringLiteral("server"));
    // The stored row has no Swap attribute.
    const QByteArray stored = "<CanOpen_to_ProfiBus><ProfiBUS_IN><row IdDev=\"1\" Index=\"8192\" SubIndex=\"1\" "
                              "NByte=\"2\" Add_Profi=\"10\" Mnemonic=\"x\"/></ProfiBUS_IN><ProfiBUS_OUT/>"
                              "</CanOpen_to_ProfiBus>";
    writeBytes(h.documentPath, stored);
    h.show();
    // A row without Swap loads with "0".
    QCOMPARE(h.rowCells(0, 1), (QStringList{"$2000", "$01", "2", "10", "0", "x"}));
    h.fillRow(0, 2, validRow(QStringLiteral("server"), QStringLiteral("new")));
    // One Yes answers the delete question, so the grid has been changed in two ways before Cancel.
    h.recording.messages.answers = {true};
    h.click("Btn_DelRow");
    h.click("Btn_Cancel");
    QVERIFY(!h.editor->isVisible());
    QCOMPARE(h.editor->result(), int(QDialog::Rejected));
    // Cancel leaves the file unchanged byte for byte. Reopening shows the stored row again with
    // row 2 empty, so the grid changes were dropped as well.
    QCOMPARE(readBytes(h.documentPath), stored);

    h.show();
    QCOMPARE(h.rowCells(0, 1), (QStringList{"$2000", "$01", "2", "10", "0", "x"}));
    QVERIFY(h.rowCells(0, 2).join(QString()).isEmpty());
}

void MappingEditorTest::unreadableDocumentIsKeptBeforeReplacing_data()
{
    // A document that fails to read shows whatever rows were read before the error and reports
    // where it failed; OK must then confirm before it overwrites the file.
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("where");  // the error after the file's path
    QTest::addColumn<QStringList>("firstRowShown");
    QTest::addColumn<QString>("kept");  // what the message says of the rows read

    const QByteArray row1 = "<row IdDev=\"1\" Index=\"8192\" SubIndex=\"1\" NByte=\"1\" Add_Profi=\"0\" Swap=\"0\" "
                            "Mnemonic=\"kept\"/>";
    // Truncated XML: only the start of the parser's position is fixed, and no row is shown.
    QTest::newRow("not XML") << QByteArray("<CanOpen_to_ProfiBus><ProfiBUS_IN>") + row1 << ": line 1, column "
                             << QStringList{"", "", "", "", "", ""} << "no row could be read.";
    QTest::newRow("missing list") << QByteArray("<CanOpen_to_ProfiBus><ProfiBUS_IN>") + row1
                                         + "</ProfiBUS_IN></CanOpen_to_ProfiBus>"
                                  << ": list ProfiBUS_OUT: the list is missing"
                                  << QStringList{"$2000", "$01", "1", "0", "0", "kept"}
                                  << "the 1 row read before the error is shown.";
    // The second row lacks NByte; the first row, read before it, is shown.
    QTest::newRow("missing attribute")
        << QByteArray("<CanOpen_to_ProfiBus><ProfiBUS_IN>") + row1
               + "<row IdDev=\"1\" Index=\"8192\" SubIndex=\"1\" Add_Profi=\"0\" Mnemonic=\"\"/></ProfiBUS_IN>"
                 "<ProfiBUS_OUT/></CanOpen_to_ProfiBus>"
        << ": list ProfiBUS_IN, row 2, attribute NByte: the attribute is missing"
        << QStringList{"$2000", "$01", "1", "0", "0", "kept"} << "the 1 row read before the error is shown.";
    // Both lists hold a "kept" row before the failing empty <row/>, so two rows were read; page 0
    // row 1 still shows "kept".
    QTest::newRow("second list cut off")
        << QByteArray("<CanOpen_to_ProfiBus><ProfiBUS_IN>") + row1 + "</ProfiBUS_IN><ProfiBUS_OUT>" + row1
               + "<row/></ProfiBUS_OUT></CanOpen_to_ProfiBus>"
        << ": list ProfiBUS_OUT, row 2, attribute Index: the attribute is missing"
        << QStringList{"$2000", "$01", "1", "0", "0", "kept"} << "the 2 rows read before the error are shown.";
}

void MappingEditorTest::unreadableDocumentIsKeptBeforeReplacing()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, where);
    QFETCH(QStringList, firstRowShown);
    QFETCH(QString, kept);

    EditorHarness h(QStringLiteral("server"));
    writeBytes(h.documentPath, stored);
    h.show();
    QCOMPARE(h.recording.messages.errors.size(), 1);
    const QString error = h.recording.messages.errors[0];
    // The expected error is an intro sentence, a newline, the path as shownPath gives it, and then
    // the where text.
    const QString intro = QStringLiteral("The document could not be read; ") + kept + QLatin1Char('\n');
    QVERIFY2(error.startsWith(intro + shownPath(h.documentPath) + where), qPrintable(error));
    QCOMPARE(h.rowCells(0, 1), firstRowShown);
    QVERIFY(h.rowCells(0, 2).join(QString()).isEmpty());

    const QString question = shownPath(h.documentPath) + QStringLiteral(" could not be read. Saving replaces it. Continue?");
    // No keeps the dialog open, leaves the file untouched and makes no .bak copy.
    h.recording.messages.answers = {false};
    h.click("Btn_OK");
    QCOMPARE(h.recording.messages.questions, QStringList{question});
    QVERIFY(h.editor->isVisible());
    QCOMPARE(readBytes(h.documentPath), stored);
    QVERIFY(!QFile::exists(h.documentPath + QStringLiteral(".bak")));

    // Yes saves: the old bytes end up in the .bak file, the new document reads without error, and
    // no new error is recorded.
    h.recording.messages.answers = {true};
    h.click("Btn_OK");
    QCOMPARE(h.recording.messages.questions, (QStringList{question, question}));
    QCOMPARE(h.recording.messages.errors.size(), 1);
    QVERIFY(h.accepted());
    QCOMPARE(readBytes(h.documentPath + QStringLiteral(".bak")), stored);
    QVERIFY(readMappingDocument(sdoServerLayout(), h.documentPath).error == std::nullopt);

    // Once replaced, the document reads again and OK asks nothing.
    h.show();
    h.click("Btn_OK");
    // The question count stays at 2, so no third question was asked.
    QCOMPARE(h.recording.messages.questions.size(), 2);
    QVERIFY(h.accepted());
}

void MappingEditorTest::rowsBeyondTableAreReported()
{
    EditorHarness h(QStringLiteral("pdo"));
    QByteArray transmit, receive;
    // 33 transmit rows and 31 receive rows against 30 per list give 3 + 1 = 4 rows over, the
    // number the message reports.
    for (int r = 1; r <= 33; ++r)
        transmit += QStringLiteral("<row Cob_Id=\"%1\" Dimension=\"1\" Pos_PRofi=\"%2\" Swap=\"0\" Mnemonic=\"t%1\"/>")
                        .arg(r)
                        .arg(r - 1)
                        .toUtf8();
    for (int r = 1; r <= 31; ++r)
        receive += QStringLiteral("<row Cob_Id=\"%1\" Dimension=\"1\" Pos_PRofi=\"0\" Swap=\"0\" Mnemonic=\"r%1\"/>")
                       .arg(r)
                       .toUtf8();
    writeBytes(h.documentPath, "<Profibus_to_PDO><Profi_IN_to_TPDO>" + transmit + "</Profi_IN_to_TPDO><Profi_OUT_to_TPDO>"
                                   + receive + "</Profi_OUT_to_TPDO></Profibus_to_PDO>");
    h.show();
    QCOMPARE(h.recording.messages.errors,
             QStringList{h.documentPath
                         + ": the document holds 4 rows more than the tables can show (30 rows per list). They were "
                           "left out, and saving will drop them."});
    // Data column 4 is Mnemonic; row 30 holds t30, so the first 30 rows are kept and the excess is
    // dropped from the end.
    QCOMPARE(h.grid(0).tableModel().cellText(30, 4), QStringLiteral("t30"));

    // OK saves without asking, and the saved file has exactly 30 rows per list and none left out.
    h.click("Btn_OK");
    QVERIFY(h.recording.messages.questions.isEmpty());
    QVERIFY(h.accepted());
    const auto saved = readMappingDocument(pdoLayout(), h.documentPath);
    QCOMPARE(saved.rowsLeftOut, (QList<int>{0, 0}));
    QCOMPARE(saved.tables[0].size(), 30);
    QCOMPARE(saved.tables[1].size(), 30);
}

// Three ways a save can fail; the dialog must stay open, keep the typed row and leave any old file
// unchanged.
void MappingEditorTest::unwritableDocumentKeepsDialogOpen_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("missing project folder") << "missing folder";
    QTest::newRow("read-only project folder") << "read-only folder";
    QTest::newRow("disk full") << "file size limit";
}

void MappingEditorTest::unwritableDocumentKeepsDialogOpen()
{
    QFETCH(QString, how);

    EditorHarness h(QStringLiteral("client"));
    QString path = h.documentPath;
    const QByteArray stored = "<CanOpen_to_ProfiBus><ProfiBUS_IN/><ProfiBUS_OUT/></CanOpen_to_ProfiBus>";
    // Only the missing-folder case has no earlier file: the editor is pointed at a path inside a
    // folder that does not exist.
    const bool oldFileExists = how != QLatin1String("missing folder");
    if (oldFileExists) {
        writeBytes(path, stored);
    } else {
        path = h.dir.filePath(QStringLiteral("gone/sdo_client.xml"));
        h.editor->setDocuments(path, h.parGenPath);
    }
    h.show();
    h.fillRow(0, 1, validRow(QStringLiteral("client"), QStringLiteral("x")));
    if (how == QLatin1String("read-only folder")) {
        // The folder is read-only only while OK runs; write permission is restored straight after.
        QFile::setPermissions(h.dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        h.click("Btn_OK");
        QFile::setPermissions(h.dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // If no error came and folder permissions don't bind this user, the case is skipped.
        if (h.recording.messages.errors.isEmpty() && folderPermissionsAreIgnored())
            QSKIP("this user writes into read-only folders");
    } else if (how == QLatin1String("file size limit")) {
        // The click runs under a file size limit of the old document's size plus 10 bytes; a false
        // return means no limit could be set, and the case is skipped.
        if (!withFileSizeLimit(stored.size() + 10, [&] { h.click("Btn_OK"); }))
            QSKIP("no file size limit on this platform");
    } else {
        h.click("Btn_OK");
    }

    QCOMPARE(h.recording.messages.errors.size(), 1);
    const QString error = h.recording.messages.errors[0];
    QVERIFY2(error.startsWith(QStringLiteral("The document could not be saved.\n") + shownPath(path) + QStringLiteral(": ")),
             qPrintable(error));
    // Something must follow ": ", so the message carries a reason after the path.
    QVERIFY(error.size() > QStringLiteral("The document could not be saved.\n").size() + path.size() + 2);
    QVERIFY(h.editor->isVisible());
    QVERIFY(h.editor->result() != QDialog::Accepted);
    // The typed row is still in the grid after the failure.
    QCOMPARE(h.rowCells(0, 1), validRow(QStringLiteral("client"), QStringLiteral("x")));
    if (oldFileExists)
        QCOMPARE(readBytes(path), stored);
    else
        QVERIFY(!QFile::exists(path));
}

void MappingEditorTest::unreadableSettingsGiveFullAreas()
{
    EditorHarness h(QStringLiteral("server"));
    // The settings document is cut off before its closing Par_Gen tag.
    writeBytes(h.parGenPath, "<Par_Gen><Profi_NB_IN>10</Profi_NB_IN>");
    h.show();
    QCOMPARE(h.recording.messages.errors.size(), 1);
    QVERIFY(h.recording.messages.errors[0].startsWith(
        QStringLiteral("The communication settings could not be read; addresses are checked against areas of 244 "
                       "bytes.\n")
        + shownPath(h.parGenPath)));
    // Address 243 is the last byte of a 244-byte area, and OK accepts it without a further error.
    h.fillRow(0, 1, {"0x2000", "0", "1", "243", "0", ""});
    h.click("Btn_OK");
    QCOMPARE(h.recording.messages.errors.size(), 1);
    QVERIFY(h.accepted());
}

// "Create SWAP" opens a swap dialog for the current row when its cells allow one, shows the
// current swap value, and writes the result back on OK.
void MappingEditorTest::createSwap_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("clicks");   // position buttons, then "Btn_OK" or "Btn_Cancel"
    QTest::addColumn<QString>("dialog");       // empty: no dialog opens
    QTest::addColumn<QString>("openedWith");   // the value shown on opening
    QTest::addColumn<QString>("swapCell");     // afterwards

    // Server rows open FSwap2: 0x0E in a 2-byte row opens showing 0x02, and OK with no other click
    // writes 0x02.
    QTest::newRow("server 2 bytes 0x0E") << "server" << 0 << QStringList{"0x2000", "0", "2", "0", "0x0E", ""}
                                         << QStringList{"Btn_OK"} << "FSwap2" << "0x02" << "0x02";
    // An empty swap cell opens as 0x00; BYTE2 then gives 0x02.
    QTest::newRow("server empty swap") << "server" << 1 << QStringList{"0x2000", "0", "2", "0", "", ""}
                                       << QStringList{"Btn_BYTE2", "Btn_OK"} << "FSwap2" << "0x00" << "0x02";
    // Text that is not a number opens as 0x00 and is saved as 0x00.
    QTest::newRow("server invalid swap") << "server" << 0 << QStringList{"0x2000", "0", "4", "0", "swap", ""}
                                         << QStringList{"Btn_OK"} << "FSwap2" << "0x00" << "0x00";
    QTest::newRow("server 4 bytes three groups") << "server" << 0 << QStringList{"0x2000", "0", "4", "0", "0", ""}
                                                 << QStringList{"Btn_BYTE4", "Btn_BYTE3", "Btn_BYTE2", "Btn_OK"}
                                                 << "FSwap2" << "0x00" << "0x0E";
    // Cancel leaves the cell as typed ("2"), even though the dialog opened showing 0x02.
    QTest::newRow("server cancel") << "server" << 0 << QStringList{"0x2000", "0", "4", "0", "2", ""}
                                   << QStringList{"Btn_BYTE4", "Btn_BYTE3", "Btn_Cancel"} << "FSwap2" << "0x02" << "2";
    // No dialog opens for a 1-byte row, an empty Index or nByte, or a negative SubIndex, and the
    // cell keeps "0".
    QTest::newRow("server 1 byte") << "server" << 0 << QStringList{"0x2000", "0", "1", "0", "0", ""} << QStringList{}
                                   << "" << "" << "0";
    QTest::newRow("server empty index") << "server" << 0 << QStringList{"", "0", "2", "0", "0", ""} << QStringList{}
                                        << "" << "" << "0";
    QTest::newRow("server empty nByte") << "server" << 0 << QStringList{"0x2000", "0", "", "0", "0", ""}
                                        << QStringList{} << "" << "" << "0";
    QTest::newRow("server negative subindex") << "server" << 0 << QStringList{"0x2000", "-1", "2", "0", "0", ""}
                                              << QStringList{} << "" << "" << "0";
    // For the client, BYTE3 alone on a 4-byte row gives 0x04; an empty Device ID or a 1-byte row
    // opens nothing.
    QTest::newRow("client 4 bytes BYTE3") << "client" << 0 << QStringList{"3", "0x1000", "0", "4", "0", "", ""}
                                          << QStringList{"Btn_BYTE3", "Btn_OK"} << "FSwap2" << "0x00" << "0x04";
    QTest::newRow("client empty device ID") << "client" << 0 << QStringList{"", "0x1000", "0", "4", "0", "0", ""}
                                            << QStringList{} << "" << "" << "0";
    QTest::newRow("client 1 byte") << "client" << 1 << QStringList{"3", "0x1000", "0", "1", "0", "0", ""}
                                   << QStringList{} << "" << "" << "0";
    // PDO rows open FSwap; 0x01 is kept on OK, and BYTE1 on top of it gives 0x81.
    QTest::newRow("pdo 0x01 kept") << "pdo" << 0 << QStringList{"0x181", "1", "0", "0x01", ""}
                                   << QStringList{"Btn_OK"} << "FSwap" << "0x01" << "0x01";
    QTest::newRow("pdo BYTE1 added to 0x01") << "pdo" << 1 << QStringList{"0x181", "8", "0", "1", ""}
                                             << QStringList{"Btn_BYTE1", "Btn_OK"} << "FSwap" << "0x01" << "0x81";
    // "$1FE" opens as 0xFE, only its low byte.
    QTest::newRow("pdo low byte of $1FE") << "pdo" << 0 << QStringList{"0x181", "2", "0", "$1FE", ""}
                                          << QStringList{"Btn_OK"} << "FSwap" << "0xFE" << "0xFE";
    QTest::newRow("pdo empty dimension") << "pdo" << 0 << QStringList{"0x181", "", "0", "0", ""} << QStringList{}
                                         << "" << "" << "0";
}

void MappingEditorTest::createSwap()
{
    QFETCH(QString, editor);
    QFETCH(int, page);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, clicks);
    QFETCH(QString, dialog);
    QFETCH(QString, openedWith);
    QFETCH(QString, swapCell);

    EditorHarness h(editor);
    QStringList opened;
    QString shownOnOpening;
    // The harness runs swap dialogs through this runner instead of a modal loop. It shows the
    // dialog, records its object name and the L_SwapValue text, clicks the listed buttons, and
    // returns result() as the dialog's outcome.
    h.swaps.setModalRunner([&](QDialog& swapDialog) {
        swapDialog.show();
        opened << swapDialog.objectName();
        shownOnOpening = swapDialog.findChild<QLabel*>(QStringLiteral("L_SwapValue"))->text();
        for (const QString& name : clicks)
            QTest::mouseClick(swapDialog.findChild<QPushButton*>(name), Qt::LeftButton);
        return swapDialog.result();
    });
    h.show();
    h.fillRow(page, 3, cells);
    h.showPage(page);
    // Current cell in data row 3; the swap acts on that row.
    h.grid(page).setCurrentDataCell(3, 0);
    h.click("Btn_SWAP");

    QCOMPARE(opened, dialog.isEmpty() ? QStringList() : QStringList{dialog});
    QCOMPARE(shownOnOpening, openedWith);
    // The swap column comes from the editor's description, so one check serves all three layouts.
    const int swapColumn = h.editor->description().swap.swapColumn;
    QCOMPARE(h.grid(page).tableModel().cellText(3, swapColumn), swapCell);
    // The other page's row 3 stays empty, so the swap wrote only to the current page.
    QVERIFY(h.rowCells(1 - page, 3).join(QString()).isEmpty());
    QVERIFY(h.recording.messages.errors.isEmpty());
}

void MappingEditorTest::mainWindowOpensEditors_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("row");  // fits an area of 244 bytes, not one of 10
    QTest::addColumn<QString>("message");

    // The settings written below give 10-byte areas, so address 20 fails with "between 0 and 9"
    // instead of passing against 244 bytes.
    QTest::newRow("step 3") << "Btn_SDO_Server" << "FSetSDOServerAccess" << "Set SDO Server Access"
                            << QStringList{"0x2000", "0", "1", "20", "0", ""}
                            << "Error row 1!! [SDO in Read (PROFIBUS IN)] Address PROFIBUS must be between 0 and 9. ";
    QTest::newRow("step 4") << "Btn_SDO_Client" << "FSetSDOClientAccess" << "Set SDO Client Access"
                            << QStringList{"1", "0x1000", "0", "1", "20", "0", ""}
                            << "Error row 1!! [ProfiBus IN (PROFIBUS OUT)] Address PROFIBUS must be between 0 and 9. ";
    QTest::newRow("step 5") << "Btn_PDO_Access" << "FSetPDOAccess" << "Set PDO Access"
                            << QStringList{"0x181", "1", "20", "0", ""}
                            << "Error row 1!! [Transmit PDO (PROFIBUS IN)] Address PROFIBUS must be between 0 and 9. ";
}

void MappingEditorTest::mainWindowOpensEditors()
{
    QFETCH(QString, button);
    QFETCH(QString, form);
    QFETCH(QString, caption);
    QFETCH(QStringList, row);
    QFETCH(QString, message);

    // A fresh program folder with project "Plant" opened in it; its settings then get 10-byte IN
    // and OUT areas.
    QTemporaryDir programFolder;
    RecordingServices recording;
    TFTessaroFirmWare window(programFolder.path(), recording.services());
    window.workspace().openProject(QStringLiteral("Plant"));
    writeBytes(window.workspace().parGenPath(),
               "<Par_Gen><Profi_NB_IN>10</Profi_NB_IN><Profi_NB_OUT>10</Profi_NB_OUT></Par_Gen>");

    // Each showing is modal: drive the editor from inside its event loop, with
    // a row whose message shows that the project's area sizes were read.
    QList<QWidget*> shown;
    // Called from the timer once the modal editor runs: it records the active modal widget, and a
    // null entry fails the check below. It then loads the row into page 0 and presses OK, which
    // reports the area error, then Cancel to close the dialog.
    auto driveEditor = [&] {
        auto* editor = qobject_cast<MappingEditor*>(QApplication::activeModalWidget());
        shown << editor;
        if (!editor)
            return;
        editor->grid(0).tableModel().setTable({row});
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("Btn_OK")), Qt::LeftButton);
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("Btn_Cancel")), Qt::LeftButton);
    };
    // The timer is set before the click, so it fires inside the modal loop that Btn_Click starts.
    for (int showing = 0; showing < 2; ++showing) {
        QTimer::singleShot(0, this, driveEditor);
        window.Btn_Click(button);
    }
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown[0]);
    QCOMPARE(shown[0]->objectName(), form);
    QCOMPARE(shown[0]->windowTitle(), caption);
    // Created once and reused.
    QCOMPARE(shown[1], shown[0]);
    // One error per showing with the same text, so the 10-byte areas were applied on both
    // showings.
    QCOMPARE(recording.messages.errors, (QStringList{message, message}));
}

// Creates the QApplication and runs the private slots in declaration order, each data-driven one
// once per row.
QTEST_MAIN(MappingEditorTest)
#include "tst_mapping_editor.moc"

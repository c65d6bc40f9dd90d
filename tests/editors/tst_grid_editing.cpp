/*
 * Runs spreadsheet-style editing against the four table editors, built as real dialogs in a
 * temporary project. The node guard editor has one grid, while the SDO server, SDO client and PDO
 * editors have a grid on each of two tabs. Editor owns the temporary folder, recording services
 * that capture errors, questions and queued answers, the dialog, and the layout of its saved
 * document. Tests fill cells with "r<row>c<column>" texts, act through keys, mouse, clipboard and
 * buttons, then compare filledCells with filledCellsOfRows, adding or removing the expected cells.
 * They also check the undo history and whether the document file was written.
 */
#include "editors/ui/mapping_grid.h"
#include "editors/ui/swap_dialogs.h"
#include "editors/ui/tf_set_node_guard.h"
#include "editors/ui/tf_set_pdo_access.h"
#include "editors/ui/tf_set_sdo_client_access.h"
#include "editors/ui/tf_set_sdo_server_access.h"
#include "project/mapping_documents.h"
#include "project/xml_element.h"
#include "support/captions.h"
#include "support/recording_services.h"
#include "support/test_files.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>

using namespace tessaro;

// Spreadsheet-like editing in the grids of all four table editors: selecting,
// copying, pasting, emptying, inserting rows, undo and redo, driven through
// the real dialogs, the keyboard, the mouse and the clipboard.
class GridEditingTest : public QObject {
    Q_OBJECT
private slots:
    void copiesSelection_data();
    void copiesSelection();
    void pastes_data();
    void pastes();
    void pastesIntoSelection_data();
    void pastesIntoSelection();
    void pasteIntoOpenCellEditor_data();
    void pasteIntoOpenCellEditor();
    void cutsSelection();
    void rowShortcuts();
    void deleteKeyEmptiesSelection_data();
    void deleteKeyEmptiesSelection();
    void insertsRow_data();
    void insertsRow();
    void undoesAndRedoes_data();
    void undoesAndRedoes();
    void historyEndsWithDialog();
    void okAfterPasteSavesPastedTexts_data();
    void okAfterPasteSavesPastedTexts();
};

namespace {

// One of the four editors of a temporary project, with recording services.
struct Editor {
    // Node guard has its own editor class, a single document and no ParGen.xml, so it is set up
    // and returns before the mapping editors' common path.
    explicit Editor(const QString& kind) : kind(kind)
    {
        if (kind == QLatin1String("nodeguard")) {
            auto* editor = new TFSetNodeGuard(recording.services());
            documentPath = dir.filePath(QStringLiteral("NodeGuard.xml"));
            editor->setDocument(documentPath);
            dialog.reset(editor);
            layout = &nodeGuardLayout();
            return;
        }
        // Any kind other than server, client and nodeguard builds the PDO editor.
        MappingEditor* editor = nullptr;
        if (kind == QLatin1String("server")) {
            editor = new TFSetSDOServerAccess(recording.services(), swaps);
            layout = &sdoServerLayout();
        } else if (kind == QLatin1String("client")) {
            editor = new TFSetSDOClientAccess(recording.services(), swaps);
            layout = &sdoClientLayout();
        } else {
            editor = new TFSetPDOAccess(recording.services(), swaps);
            layout = &pdoLayout();
        }
        // The document paths lie in the empty temporary folder, so the document file exists only
        // after OK saves it, which several tests check with QFile::exists.
        documentPath = dir.filePath(layout->fileName);
        editor->setDocuments(documentPath, dir.filePath(QStringLiteral("ParGen.xml")));
        dialog.reset(editor);
    }
    ~Editor() { dialog->hide(); }

    void show()
    {
        // Hiding first lets show reopen a dialog whether it is visible or was closed.
        // setResult(0), QDialog::Rejected, clears an earlier Accepted, and activation puts the
        // focus inside the dialog.
        dialog->hide();
        dialog->setResult(0);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
    }

    MappingGrid& grid(int page = 0)
    {
        // The node guard editor has one grid, sg, and ignores page. The others switch the
        // PageControl1 tab first, so the grid returned is the visible one that keys and mouse
        // reach.
        if (kind == QLatin1String("nodeguard"))
            return *dialog->findChild<MappingGrid*>(QStringLiteral("sg"));
        dialog->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(page);
        return *dialog->findChild<MappingGrid*>(page == 0 ? QStringLiteral("sga") : QStringLiteral("sgb"));
    }

    // Fills rows from..to with "r<row>c<column>" in every data cell, through the history.
    void fill(MappingGrid& g, int from, int to)
    {
        // Every data column of each row in from..to gets its own text, e.g. row 2, column 1 holds
        // "r2c1", so any moved or emptied cell shows in filledCells.
        for (int r = from; r <= to; ++r) {
            for (int c = 0; c < g.tableModel().dataColumnCount(); ++c)
                g.tableModel().setCellText(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
        }
    }

    void key(MappingGrid& g, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&g, key, modifiers);
    }

    void click(const char* name)
    {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }

    QString kind;
    QTemporaryDir dir;
    RecordingServices recording;
    SwapDialogs swaps;
    // Declared after recording and swaps, so it is destroyed before the services and swap dialogs
    // it was built with.
    std::unique_ptr<QDialog> dialog;
    // Names the saved file, its list elements and its attribute columns, which
    // okAfterPasteSavesPastedTexts uses to read the saved document back.
    const MappingDocumentLayout* layout = nullptr;
    QString documentPath;
};

// Cells of a grid as "row,column=text" for every data cell that holds text.
QStringList filledCells(const MappingGrid& grid)
{
    const MappingTableModel& table = grid.tableModel();
    QStringList cells;
    // Rows count from 1 and columns from 0 in data terms, row by row and left to right; the order
    // matters because the lists are compared with QCOMPARE.
    for (int r = 1; r <= table.dataRowCount(); ++r) {
        for (int c = 0; c < table.dataColumnCount(); ++c) {
            const QString text = table.cellText(r, c);
            if (!text.isEmpty())
                cells << QStringLiteral("%1,%2=%3").arg(r).arg(c).arg(text);
        }
    }
    return cells;
}

// The cells fill(from, to) leaves, listed in filledCells' order; rows 1 to 1 with 2 columns give
// "1,0=r1c0", "1,1=r1c1".
QStringList filledCellsOfRows(int from, int to, int columns)
{
    QStringList cells;
    for (int r = from; r <= to; ++r) {
        for (int c = 0; c < columns; ++c)
            cells << QStringLiteral("%1,%2=r%1c%2").arg(r).arg(c);
    }
    return cells;
}

// Takes a grid column, where 0 is the row-number column; data column c is grid column c + 1.
QPoint cellCentre(MappingGrid& grid, int row, int gridColumn)
{
    return grid.visualRect(grid.model()->index(row - 1, gridColumn)).center();
}

} // namespace

void GridEditingTest::copiesSelection_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("how");         // "keys" or "mouse"
    QTest::addColumn<QPoint>("from");         // data row, grid column of the first corner
    QTest::addColumn<QPoint>("to");           // of the opposite corner
    QTest::addColumn<QString>("copied");

    // Grid columns 2 and 3 are data columns 1 and 2. Cells are separated by tabs, and each copied
    // row, the last included, ends with a line break.
    const QString block = "r2c1\tr2c2\nr3c1\tr3c2\nr4c1\tr4c2\n";
    QTest::newRow("server 3 x 2 with Shift and arrows") << "server" << 0 << "keys" << QPoint(2, 2) << QPoint(4, 3)
                                                        << block;
    QTest::newRow("client 3 x 2 upward and leftward") << "client" << 1 << "keys" << QPoint(4, 3) << QPoint(2, 2)
                                                      << block;
    QTest::newRow("pdo 3 x 2 with the mouse") << "pdo" << 0 << "mouse" << QPoint(2, 2) << QPoint(4, 3) << block;
    // Starting on the row-number column selects from there, but only data columns 0 and 1 are
    // copied.
    QTest::newRow("nodeguard with the mouse from the row numbers")
        << "nodeguard" << 0 << "mouse" << QPoint(2, 0) << QPoint(3, 2) << "r2c0\tr2c1\nr3c0\tr3c1\n";
    // With only row numbers selected, the clipboard keeps its earlier "before" text.
    QTest::newRow("row numbers alone copy nothing") << "server" << 0 << "keys" << QPoint(2, 0) << QPoint(3, 0)
                                                    << "before";
    // Row 32 is the node guard's last row; a single cell copies as its text and a line break.
    QTest::newRow("single cell") << "nodeguard" << 0 << "keys" << QPoint(32, 4) << QPoint(32, 4) << "r32c3\n";
}

void GridEditingTest::copiesSelection()
{
    QFETCH(QString, editor);
    QFETCH(int, page);
    QFETCH(QString, how);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QString, copied);

    Editor e(editor);
    e.show();
    MappingGrid& grid = e.grid(page);
    e.fill(grid, 1, grid.tableModel().dataRowCount());
    // A known clipboard text shows whether Ctrl+C copied anything at all.
    QApplication::clipboard()->setText(QStringLiteral("before"));

    if (how == QLatin1String("keys")) {
        grid.setCurrentIndex(grid.model()->index(from.x() - 1, from.y()));
        grid.setFocus();
        // One Shift+arrow per row and per column between the corners, toward `to` in either
        // direction, so upward and leftward selections are built too.
        for (int r = from.x(); r != to.x(); r += (to.x() > r ? 1 : -1))
            e.key(grid, to.x() > r ? Qt::Key_Down : Qt::Key_Up, Qt::ShiftModifier);
        for (int c = from.y(); c != to.y(); c += (to.y() > c ? 1 : -1))
            e.key(grid, to.y() > c ? Qt::Key_Right : Qt::Key_Left, Qt::ShiftModifier);
    } else {
        // Scrolled to the first corner first so that its centre is on screen for the press.
        grid.scrollTo(grid.model()->index(from.x() - 1, from.y()));
        QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, from.x(), from.y()));
        QTest::mouseMove(grid.viewport(), cellCentre(grid, to.x(), to.y()));
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, to.x(), to.y()));
    }
    e.key(grid, Qt::Key_C, Qt::ControlModifier);

    QCOMPARE(QApplication::clipboard()->text(), copied);
    // Selecting and copying change nothing.
    QCOMPARE(filledCells(grid),
             filledCellsOfRows(1, grid.tableModel().dataRowCount(), grid.tableModel().dataColumnCount()));
    QVERIFY(e.recording.messages.errors.isEmpty());
}

void GridEditingTest::pastes_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("page");
    QTest::addColumn<QPoint>("start");   // data row, grid column of the current cell
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("cells");     // filled cells afterwards, the grid having been empty
    QTest::addColumn<QStringList>("messages");

    // Node guard has 32 rows: three lines from row 31 fill rows 31 and 32, and the third line is
    // dropped and reported.
    QTest::newRow("block ending past the last row") << "nodeguard" << 0 << QPoint(31, 1)
                                                    << "1\t100\n2\t200\n3\t300\n"
                                                    << QStringList{"31,0=1", "31,1=100", "32,0=2", "32,1=200"}
                                                    << QStringList{"1 row of the pasted text lay beyond the table and "
                                                                   "was not pasted."};
    // PDO has 30 rows: two lines from row 29 fit exactly, so there is no message.
    QTest::newRow("block ending at the last row") << "pdo" << 1 << QPoint(29, 1) << "$181\t8\n$182\t2"
                                                  << QStringList{"29,0=$181", "29,1=8", "30,0=$182", "30,1=2"}
                                                  << QStringList{};
    QTest::newRow("CR LF line ends") << "server" << 1 << QPoint(1, 1) << "0x2000\t1\r\n$2001\t2\r\n"
                                     << QStringList{"1,0=0x2000", "1,1=1", "2,0=$2001", "2,1=2"} << QStringList{};
    // Empty fields between tabs still take a column, and a leading space stays part of the text: "
    // c" lands in data column 3.
    QTest::newRow("last line without line end, blank cells kept")
        << "client" << 0 << QPoint(3, 2) << "a\t\t c\n\tb" << QStringList{"3,1=a", "3,3= c", "4,2=b"}
        << QStringList{};
    // x followed by two line breaks splits into x and two empty lines. Only the last is dropped,
    // so an empty row 2 is pasted, which shows no text.
    QTest::newRow("only one empty last line is dropped") << "nodeguard" << 0 << QPoint(1, 4) << "x\n\n"
                                                         << QStringList{"1,3=x"} << QStringList{};
    // Server rows have six data columns. From column 4, "0" and "label" fit and "extra" and "more"
    // do not, and the message counts those 2 columns.
    QTest::newRow("columns beyond the last") << "server" << 0 << QPoint(1, 5) << "0\tlabel\textra\tmore\n0\tl2\n"
                                             << QStringList{"1,4=0", "1,5=label", "2,4=0", "2,5=l2"}
                                             << QStringList{"2 columns of the pasted text lay beyond the table and "
                                                            "were not pasted."};
    // From PDO row 30 and data column 4, both the last, only "a" fits. "b" is 1 column beyond, "c"
    // and "d" are 2 rows beyond, and one message reports both.
    QTest::newRow("rows and columns beyond")
        << "pdo" << 0 << QPoint(30, 5) << "a\tb\nc\nd\n" << QStringList{"30,4=a"}
        << QStringList{"2 rows and 1 column of the pasted text lay beyond the table and were not pasted."};
    // Grid column 0 is the row-number column; a paste started there writes from data column 0.
    QTest::newRow("from the row numbers") << "nodeguard" << 0 << QPoint(2, 0) << "7\t50" << QStringList{"2,0=7", "2,1=50"}
                                          << QStringList{};
    // An empty clipboard changes nothing and reports nothing.
    QTest::newRow("empty clipboard") << "server" << 0 << QPoint(1, 1) << "" << QStringList{} << QStringList{};
}

void GridEditingTest::pastes()
{
    QFETCH(QString, editor);
    QFETCH(int, page);
    QFETCH(QPoint, start);
    QFETCH(QString, text);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, messages);

    Editor e(editor);
    e.show();
    MappingGrid& grid = e.grid(page);
    // start.x() is a data row, so the model row is one less; start.y() is already a grid column.
    grid.setCurrentIndex(grid.model()->index(start.x() - 1, start.y()));
    QApplication::clipboard()->setText(text);
    e.key(grid, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(filledCells(grid), cells);
    QCOMPARE(e.recording.messages.errors, messages);
    // Column 0 must still show 1, 2, 3 and so on after the paste, so pasting never writes the row
    // numbers.
    for (int r = 1; r <= grid.tableModel().dataRowCount(); ++r)
        QCOMPARE(grid.model()->index(r - 1, 0).data().toString(), QString::number(r));
    // The other page is untouched, and nothing was checked or written.
    if (editor != QLatin1String("nodeguard"))
        QVERIFY(filledCells(e.grid(1 - page)).isEmpty());
    QVERIFY(e.dialog->isVisible());
    QVERIFY(!QFile::exists(e.documentPath));
}

void GridEditingTest::pastesIntoSelection_data()
{
    QTest::addColumn<QPoint>("from");   // data row, grid column where the selection starts
    QTest::addColumn<QPoint>("to");     // where it ends: the current cell
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("cells");

    // A block is placed at the selection's top-left, whichever way the mouse dragged; the rest of
    // a larger selection is not filled.
    QTest::newRow("dragged downward: block at the top-left")
        << QPoint(2, 1) << QPoint(4, 3) << "a\tb" << QStringList{"2,0=a", "2,1=b"};
    QTest::newRow("dragged upward and leftward") << QPoint(4, 3) << QPoint(2, 1) << "a\nb"
                                                 << QStringList{"2,0=a", "3,0=b"};
    // A single value, with or without its line break, goes into every cell of the selection: rows
    // 2 and 3, data columns 1 and 2.
    QTest::newRow("one value fills the range")
        << QPoint(2, 2) << QPoint(3, 3) << "7\n" << QStringList{"2,1=7", "2,2=7", "3,1=7", "3,2=7"};
    QTest::newRow("one value, one cell") << QPoint(5, 4) << QPoint(5, 4) << "x" << QStringList{"5,3=x"};
    // A carriage return alone also separates lines, so "b" lands in row 2.
    QTest::newRow("lone CR ends a line") << QPoint(1, 1) << QPoint(1, 1) << "a\rb" << QStringList{"1,0=a", "2,0=b"};
}

void GridEditingTest::pastesIntoSelection()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QString, text);
    QFETCH(QStringList, cells);

    Editor e(QStringLiteral("nodeguard"));
    e.show();
    MappingGrid& grid = e.grid();
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, from.x(), from.y()));
    QTest::mouseMove(grid.viewport(), cellCentre(grid, to.x(), to.y()));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, to.x(), to.y()));
    // The drag's end is the current cell, which the upward drag shows is not where the block goes.
    QCOMPARE(grid.currentIndex().row() + 1, to.x());
    QApplication::clipboard()->setText(text);
    e.key(grid, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(filledCells(grid), cells);
    // One step of the history.
    grid.tableModel().history().undo();
    QCOMPARE(filledCells(grid), QStringList());
}

void GridEditingTest::pasteIntoOpenCellEditor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("cells");

    // A tab or more than one line makes the paste a block for the grid: it starts at the edited
    // cell and replaces the typed "5".
    QTest::newRow("block of cells goes into the grid")
        << "1\t100\n2\t200\n" << QStringList{"2,0=1", "2,1=100", "3,0=2", "3,1=200"};
    // One cell copied with its line break also goes to the grid, so row 2 holds 7 and not 57.
    QTest::newRow("one copied cell with its line end") << "7\n" << QStringList{"2,0=7"};
    // Text without tab or line break is inserted after the typed "5" in the cell editor, giving
    // "512".
    QTest::newRow("plain text goes into the editor") << "12" << QStringList{"2,0=512"};
}

// The user has typed "5" into row 2 and pastes before pressing Enter.
void GridEditingTest::pasteIntoOpenCellEditor()
{
    QFETCH(QString, text);
    QFETCH(QStringList, cells);

    Editor e(QStringLiteral("nodeguard"));
    e.show();
    MappingGrid& grid = e.grid();
    // Model index (1, 1) is data row 2, data column 0; the typed 5 opens the cell editor there.
    grid.setCurrentIndex(grid.model()->index(1, 1));
    grid.setFocus();
    e.key(grid, Qt::Key_5);
    auto* line = grid.findChild<QLineEdit*>();
    QVERIFY(line && line->isVisible());
    QApplication::clipboard()->setText(text);
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    // Committing closes the cell editor so that its text reaches the model before the cells are
    // read.
    grid.commitEditing();
    QCOMPARE(filledCells(grid), cells);
}

void GridEditingTest::cutsSelection()
{
    Editor e(QStringLiteral("server"));
    e.show();
    MappingGrid& grid = e.grid(1);
    e.fill(grid, 1, 3);
    // Model (1, 2) is data row 2, data column 1; Shift+Down and Shift+Right extend the selection
    // to rows 2 and 3, data columns 1 and 2.
    grid.setCurrentIndex(grid.model()->index(1, 2));
    e.key(grid, Qt::Key_Down, Qt::ShiftModifier);
    e.key(grid, Qt::Key_Right, Qt::ShiftModifier);
    e.key(grid, Qt::Key_X, Qt::ControlModifier);
    // The clipboard gets the same tab and line-break form as a copy, and the cut cells become
    // empty.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("r2c1\tr2c2\nr3c1\tr3c2\n"));
    QStringList left = filledCellsOfRows(1, 3, grid.tableModel().dataColumnCount());
    for (const char* cut : {"2,1=r2c1", "2,2=r2c2", "3,1=r3c1", "3,2=r3c2"})
        left.removeOne(QString::fromLatin1(cut));
    QCOMPARE(filledCells(grid), left);
    // A single undo brings all four cut cells back.
    grid.tableModel().history().undo();
    QCOMPARE(filledCells(grid), filledCellsOfRows(1, 3, grid.tableModel().dataColumnCount()));
}

// Insert Row and Delete Row from the keyboard, anywhere in the dialog; the tooltips name the keys.
void GridEditingTest::rowShortcuts()
{
    Editor e(QStringLiteral("pdo"));
    e.show();
    MappingGrid& grid = e.grid(0);
    e.fill(grid, 1, 2);
    grid.setCurrentIndex(grid.model()->index(0, 1));
    grid.setFocus();
    QCOMPARE(e.dialog->findChild<QPushButton*>(QStringLiteral("Btn_InsRow"))->toolTip(),
             QStringLiteral("Insert Row (Ctrl++)"));
    QCOMPARE(e.dialog->findChild<QPushButton*>(QStringLiteral("Btn_DelRow"))->toolTip(),
             QStringLiteral("Delete Row (Ctrl+-)"));

    // Ctrl+= and Ctrl++ each insert an empty row at the current row, so r1c0 moves to row 2 and
    // then to row 3.
    e.key(grid, Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(grid.tableModel().cellText(1, 0), QString());
    QCOMPARE(grid.tableModel().cellText(2, 0), QStringLiteral("r1c0"));
    e.key(grid, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(grid.tableModel().cellText(3, 0), QStringLiteral("r1c0"));

    // One queued answer per question. Each Ctrl+- asks about row 1, the cursor's row, and the two
    // yes answers delete the two inserted empty rows, leaving rows 1 and 2 as filled.
    e.recording.messages.answers = {true, true};
    e.key(grid, Qt::Key_Minus, Qt::ControlModifier);
    e.key(grid, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(e.recording.messages.questions,
             (QStringList{"Are you sure to delete the Row number 1", "Are you sure to delete the Row number 1"}));
    QCOMPARE(filledCells(grid), filledCellsOfRows(1, 2, grid.tableModel().dataColumnCount()));
}

void GridEditingTest::deleteKeyEmptiesSelection_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QStringList>("emptied");

    // Grid columns 2 to 4 are data columns 1 to 3 of rows 2 and 3.
    QTest::newRow("server range") << "server" << QPoint(2, 2) << QPoint(3, 4)
                                  << QStringList{"2,1=r2c1", "2,2=r2c2", "2,3=r2c3", "3,1=r3c1", "3,2=r3c2", "3,3=r3c3"};
    // Starting on the row-number column empties data columns 0 to 3 of row 4; the number itself
    // stays, as checked below.
    QTest::newRow("nodeguard range with row numbers") << "nodeguard" << QPoint(4, 0) << QPoint(4, 4)
                                                      << QStringList{"4,0=r4c0", "4,1=r4c1", "4,2=r4c2", "4,3=r4c3"};
    // Without a range, Delete empties only the current cell.
    QTest::newRow("pdo current cell") << "pdo" << QPoint(1, 1) << QPoint(1, 1) << QStringList{"1,0=r1c0"};
}

void GridEditingTest::deleteKeyEmptiesSelection()
{
    QFETCH(QString, editor);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QStringList, emptied);

    Editor e(editor);
    e.show();
    MappingGrid& grid = e.grid(0);
    e.fill(grid, 1, 5);
    // Shift+Down and Shift+Right extend from the start cell toward `to`; the rows here only need
    // moves down and right.
    grid.setCurrentIndex(grid.model()->index(from.x() - 1, from.y()));
    for (int r = from.x(); r < to.x(); ++r)
        e.key(grid, Qt::Key_Down, Qt::ShiftModifier);
    for (int c = from.y(); c < to.y(); ++c)
        e.key(grid, Qt::Key_Right, Qt::ShiftModifier);
    e.key(grid, Qt::Key_Delete);

    QStringList expected = filledCellsOfRows(1, 5, grid.tableModel().dataColumnCount());
    for (const QString& cell : emptied)
        expected.removeOne(cell);
    QCOMPARE(filledCells(grid), expected);
    QCOMPARE(grid.model()->index(from.x() - 1, 0).data().toString(), QString::number(from.x()));

    // One step: one undo brings the whole range back.
    e.key(grid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(filledCells(grid), filledCellsOfRows(1, 5, grid.tableModel().dataColumnCount()));
}

void GridEditingTest::insertsRow_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("filledTo");   // rows 1 to filledTo hold text
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("message");  // empty: the row is inserted

    QTest::newRow("server in the middle") << "server" << 1 << 4 << 2 << QString();
    QTest::newRow("client at row 1") << "client" << 0 << 3 << 1 << QString();
    // PDO is filled to 29 of its 30 rows, so inserting at row 30 is allowed while the last row is
    // still empty.
    QTest::newRow("pdo into the last row") << "pdo" << 1 << 29 << 30 << QString();
    QTest::newRow("nodeguard in the middle") << "nodeguard" << 0 << 5 << 3 << QString();
    // With the last row filled, inserting anywhere would push it out, so an error is shown and no
    // cell changes.
    QTest::newRow("nodeguard full") << "nodeguard" << 0 << 32 << 3
                                    << "Row 32, the last row, is filled: delete a row before inserting one.";
    QTest::newRow("pdo full") << "pdo" << 0 << 30 << 30
                              << "Row 30, the last row, is filled: delete a row before inserting one.";
}

void GridEditingTest::insertsRow()
{
    QFETCH(QString, editor);
    QFETCH(int, page);
    QFETCH(int, filledTo);
    QFETCH(int, row);
    QFETCH(QString, message);

    Editor e(editor);
    e.show();
    MappingGrid& grid = e.grid(page);
    e.fill(grid, 1, filledTo);
    // The history is cleared after filling so that the final Ctrl+Z undoes the insert alone.
    grid.tableModel().history().clear();
    grid.setCurrentDataCell(row, 1);
    QCOMPARE(shownCaption(e.dialog->findChild<QPushButton*>(QStringLiteral("Btn_InsRow"))->text()),
             QStringLiteral("Insert Row"));
    e.click("Btn_InsRow");

    const QStringList before = filledCellsOfRows(1, filledTo, grid.tableModel().dataColumnCount());
    if (!message.isEmpty()) {
        QCOMPARE(e.recording.messages.errors, QStringList{message});
        QCOMPARE(filledCells(grid), before);
        return;
    }
    QVERIFY(e.recording.messages.errors.isEmpty());
    QVERIFY(e.recording.messages.questions.isEmpty());
    for (int r = 1; r <= filledTo + 1; ++r) {
        for (int c = 0; c < grid.tableModel().dataColumnCount(); ++c) {
            // Rows before the insertion keep their text, the inserted row is empty, and every
            // later row holds the former text of the row above. Inserting at 2 with 4 rows filled
            // puts r2c* in row 3 and r4c* in row 5.
            const int source = r < row ? r : r - 1;
            const QString expected = r == row ? QString() : QStringLiteral("r%1c%2").arg(source).arg(c);
            QCOMPARE(grid.tableModel().cellText(r, c), expected);
        }
    }
    // The row-number column is renumbered, not shifted: the inserted row shows its own number.
    QCOMPARE(grid.model()->index(row - 1, 0).data().toString(), QString::number(row));
    // Inserting a row does not save the document.
    QVERIFY(!QFile::exists(e.documentPath));
    e.key(grid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(filledCells(grid), before);
}

void GridEditingTest::undoesAndRedoes_data()
{
    QTest::addColumn<QString>("editor");
    QTest::newRow("server") << "server";
    QTest::newRow("client") << "client";
    QTest::newRow("pdo") << "pdo";
    QTest::newRow("nodeguard") << "nodeguard";
}

void GridEditingTest::undoesAndRedoes()
{
    QFETCH(QString, editor);

    Editor e(editor);
    e.show();
    MappingGrid& grid = e.grid(0);
    e.fill(grid, 1, 3);
    // Clearing the history after the fill leaves exactly three steps: the typed cell, the paste
    // and the row deletion.
    grid.tableModel().history().clear();
    const QStringList filled = filledCellsOfRows(1, 3, grid.tableModel().dataColumnCount());

    // Typing into a cell.
    grid.setCurrentDataCell(1, 0);
    // Model index (0, 1) is data row 1, data column 0, the current cell set just before.
    grid.edit(grid.model()->index(0, 1));
    auto* lineEdit = qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
    QVERIFY(lineEdit);
    lineEdit->selectAll();
    QTest::keyClicks(lineEdit, QStringLiteral("typed"));
    QTest::keyClick(lineEdit, Qt::Key_Return);
    // Enter commits the typed text once the editor has handled the key.
    QCoreApplication::processEvents();
    QCOMPARE(grid.tableModel().cellText(1, 0), QStringLiteral("typed"));
    QStringList typed = filled;
    typed[0] = QStringLiteral("1,0=typed");

    // A paste over rows 2 and 3 and the empty row 4.
    grid.setCurrentDataCell(2, 0);
    // The paste starts at row 2: p1 and p2 overwrite its first two cells, p3 row 3's first cell,
    // and p4 fills the empty row 4.
    QApplication::clipboard()->setText(QStringLiteral("p1\tp2\np3\np4\n"));
    e.key(grid, Qt::Key_V, Qt::ControlModifier);
    const QStringList pasted = filledCells(grid);
    QVERIFY(pasted.contains(QStringLiteral("2,1=p2")));
    QVERIFY(pasted.contains(QStringLiteral("4,0=p4")));

    // Deleting row 1 after the question.
    grid.setCurrentDataCell(1, 0);
    // The queued true answers the delete question, so row 1 goes and the pasted row 2 moves up,
    // putting p1 in row 1.
    e.recording.messages.answers = {true};
    e.click("Btn_DelRow");
    const QStringList deleted = filledCells(grid);
    QVERIFY(deleted.contains(QStringLiteral("1,0=p1")));

    grid.setFocus();
    e.key(grid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(filledCells(grid), pasted);
    e.key(grid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(filledCells(grid), typed);
    e.key(grid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(filledCells(grid), filled);
    // Nothing left to undo.
    e.key(grid, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(filledCells(grid), filled);

    e.key(grid, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(filledCells(grid), typed);
    e.key(grid, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(filledCells(grid), pasted);
    // Redoing the paste puts the cursor back on row 2, where the paste started.
    QCOMPARE(grid.currentDataRow(), 2);
    e.key(grid, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(filledCells(grid), deleted);
    // A fourth redo finds nothing left and changes nothing.
    e.key(grid, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(filledCells(grid), deleted);

    // A new change after an undo drops the steps that could be redone.
    e.key(grid, Qt::Key_Z, Qt::ControlModifier);
    // Undoing the deletion and then emptying row 4's first cell is a new change, so the following
    // Ctrl+Y has no deletion left to redo.
    grid.setCurrentDataCell(4, 0);
    e.key(grid, Qt::Key_Delete);
    e.key(grid, Qt::Key_Y, Qt::ControlModifier);
    QStringList emptied = pasted;
    emptied.removeOne(QStringLiteral("4,0=p4"));
    QCOMPARE(filledCells(grid), emptied);
    QVERIFY(e.recording.messages.errors.isEmpty());
}

void GridEditingTest::historyEndsWithDialog()
{
    Editor e(QStringLiteral("pdo"));
    e.show();
    MappingGrid& grid = e.grid(1);
    grid.setCurrentDataCell(1, 0);
    // Five cells for the PDO editor's page 1, pasted and then discarded by Cancel.
    QApplication::clipboard()->setText(QStringLiteral("$181\t8\t0\t0\tx\n"));
    e.key(grid, Qt::Key_V, Qt::ControlModifier);
    e.click("Btn_Cancel");
    QVERIFY(!e.dialog->isVisible());
    // Cancel empties the history, so the reopened dialog has nothing to undo or redo.
    QCOMPARE(grid.tableModel().history().count(), 0);

    e.show();
    // The cancelled paste is not shown when the dialog opens again, and Ctrl+Y followed by Ctrl+Z
    // leaves the grid empty.
    QVERIFY(filledCells(grid).isEmpty());
    e.key(grid, Qt::Key_Y, Qt::ControlModifier);
    e.key(grid, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(filledCells(grid).isEmpty());
    QVERIFY(!QFile::exists(e.documentPath));
}

void GridEditingTest::okAfterPasteSavesPastedTexts_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("text");
    // saved holds each row's attributes as written, one entry per layout column.
    QTest::addColumn<MappingTable>("saved");

    // Texts are stored exactly as pasted, whether decimal, $ or 0x hex; the CR LF line ends only
    // separate rows.
    QTest::newRow("server write page")
        << "server" << 1 << "8192\t1\t2\t10\t0x02\tSpeed\r\n$2001\t$0A\t4\t12\t14\t\r\n"
        << MappingTable{{"8192", "1", "2", "10", "0x02", "Speed"}, {"$2001", "$0A", "4", "12", "14", ""}};
    QTest::newRow("client read page") << "client" << 0 << "5\tx1000\t0\t1\t0\t0\tDrive 5 \"status\"\n"
                                      << MappingTable{{"5", "x1000", "0", "1", "0", "0", "Drive 5 \"status\""}};
    QTest::newRow("pdo transmit page") << "pdo" << 0 << "0x181\t8\t0\t0xFE\tEncoder\n385\t1\t8\t0\t\n"
                                       << MappingTable{{"0x181", "8", "0", "0xFE", "Encoder"}, {"385", "1", "8", "0", ""}};
    // A leading space and '&' are kept as pasted, just as the client row keeps its quotes.
    QTest::newRow("nodeguard") << "nodeguard" << 0 << " 3\t$1F4\t3\tDrive & 3\n0x7\t1000\t255\t\n"
                               << MappingTable{{" 3", "$1F4", "3", "Drive & 3"}, {"0x7", "1000", "255", ""}};
}

void GridEditingTest::okAfterPasteSavesPastedTexts()
{
    QFETCH(QString, editor);
    QFETCH(int, page);
    QFETCH(QString, text);
    QFETCH(MappingTable, saved);

    Editor e(editor);
    e.show();
    MappingGrid& grid = e.grid(page);
    grid.setCurrentDataCell(1, 0);
    QApplication::clipboard()->setText(text);
    e.key(grid, Qt::Key_V, Qt::ControlModifier);
    e.click("Btn_OK");

    QCOMPARE(e.recording.messages.errors, QStringList());
    QVERIFY(!e.dialog->isVisible());
    QCOMPARE(e.dialog->result(), int(QDialog::Accepted));
    // The stored attributes are the pasted texts as they were, not the forms the editor shows after loading.
    const auto document = readXmlFile(e.documentPath, Links::Refused);
    QVERIFY(document.ok());
    // A layout without list names keeps its rows directly under the root element, as for the node
    // guard; otherwise each page has its own named list.
    const XmlElement* list = e.layout->listNames.isEmpty() ? &*document : document->child(e.layout->listNames[page]);
    QVERIFY(list);
    MappingTable stored;
    for (const XmlElement& row : list->children()) {
        MappingRow cells;
        for (const MappingColumn& column : e.layout->columns)
            cells << row.attribute(mappingAttributeName(column.attribute)).value_or(QStringLiteral("<missing>"));
        stored << cells;
    }
    QCOMPARE(stored, saved);
    // The other page's list exists and stays empty, since nothing was pasted there.
    if (!e.layout->listNames.isEmpty())
        QVERIFY(document->child(e.layout->listNames[1 - page])->children().empty());
}

QTEST_MAIN(GridEditingTest)
#include "tst_grid_editing.moc"

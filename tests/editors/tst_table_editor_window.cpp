/*
 * Qt Test cases that run the same checks over the four table editors, SDO server, SDO client, PDO
 * and node guarding, each built by AnyEditor in its own temporary directory with recording
 * services and swap dialogs. Data functions add one row per editor kind, and grid(page) finds the
 * editor's single grid or the grid of a tab page. The tests cover where keyboard focus and the
 * window start and whether captions and columns fit. They also cover node guarding resizing, the
 * question before rows below an empty row are dropped, the refusal of characters XML cannot store,
 * Tab, Ctrl+Tab, Ctrl+Return, and whether load messages appear over a visible window. Cells are
 * set through the table model, whose rows count from 1, while grid indexes count from 0 with a
 * row-number column first.
 */
#include "editors/ui/mapping_grid.h"
#include "editors/ui/swap_dialogs.h"
#include "editors/ui/tf_set_node_guard.h"
#include "editors/ui/tf_set_pdo_access.h"
#include "editors/ui/tf_set_sdo_client_access.h"
#include "editors/ui/tf_set_sdo_server_access.h"
#include "support/recording_services.h"
#include "support/test_files.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QFontDatabase>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace tessaro;

// What a user meets when a table editor opens: where the keyboard focus is,
// where the window stands, whether every header caption can be read and
// whether the grids fit their pages; and what OK says before it drops rows or
// refuses a cell.
class TableEditorWindowTest : public QObject {
    Q_OBJECT
private slots:
    void focusStartsInFirstCell_data();
    void focusStartsInFirstCell();
    void failedCheckFocusesFailingCell_data();
    void failedCheckFocusesFailingCell();
    void opensCentredOnScreen_data();
    void opensCentredOnScreen();
    void headerCaptionsFit_data();
    void headerCaptionsFit();
    void nodeGuardingWindowResizes();
    void rowsBelowEndAskBeforeSaving_data();
    void rowsBelowEndAskBeforeSaving();
    void unstorableCharacterShowsItsCell_data();
    void unstorableCharacterShowsItsCell();
    void tabWalksDataCellsAndLeaves_data();
    void tabWalksDataCellsAndLeaves();
    void controlTabSwitchesPages_data();
    void controlTabSwitchesPages();
    void controlReturnConfirms_data();
    void controlReturnConfirms();
    void loadMessagesShowOverVisibleDialog_data();
    void loadMessagesShowOverVisibleDialog();
};

namespace {

// One of the four table editors of a temporary project.
struct AnyEditor {
    // Any kind other than the three named ones builds the PDO editor. dir, recording and swaps are
    // declared before editor, so they exist when the constructor body uses them and outlive the
    // editor.
    explicit AnyEditor(const QString& kind)
    {
        if (kind == QLatin1String("node guarding")) {
            auto nodeGuard = std::make_unique<TFSetNodeGuard>(recording.services());
            nodeGuard->setDocument(dir.filePath(QStringLiteral("NodeGuard.xml")));
            editor = std::move(nodeGuard);
            return;
        }
        std::unique_ptr<MappingEditor> mapping;
        if (kind == QLatin1String("SDO server"))
            mapping = std::make_unique<TFSetSDOServerAccess>(recording.services(), swaps);
        else if (kind == QLatin1String("SDO client"))
            mapping = std::make_unique<TFSetSDOClientAccess>(recording.services(), swaps);
        else
            mapping = std::make_unique<TFSetPDOAccess>(recording.services(), swaps);
        // The mapping editors take two documents, mapping.xml and ParGen.xml, both in the
        // temporary directory.
        mapping->setDocuments(dir.filePath(QStringLiteral("mapping.xml")), dir.filePath(QStringLiteral("ParGen.xml")));
        editor = std::move(mapping);
    }
    ~AnyEditor() { editor->hide(); }

    MappingGrid& grid(int page = 0) const
    {
        // Editors with one grid name it sg and ignore page; two-page editors name their grids sga
        // and sgb.
        const char* name = editor->findChild<MappingGrid*>(QStringLiteral("sg")) ? "sg" : page == 0 ? "sga" : "sgb";
        return *editor->findChild<MappingGrid*>(QString::fromLatin1(name));
    }
    void click(const char* name)
    {
        QTest::mouseClick(editor->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }

    QTemporaryDir dir;
    RecordingServices recording;
    SwapDialogs swaps;
    std::unique_ptr<QDialog> editor;
};

// One data row per editor kind, named after it.
void addEditorRows()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"SDO server", "SDO client", "PDO", "node guarding"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

} // namespace

void TableEditorWindowTest::focusStartsInFirstCell_data()
{
    addEditorRows();
}

// Typing right after the editor opens goes into row 1, and Space does not press OK.
void TableEditorWindowTest::focusStartsInFirstCell()
{
    QFETCH(QString, kind);
    AnyEditor e(kind);
    e.editor->show();
    // Grid index row 0, column 1 is row 1's first data cell, just past the row-number column.
    QCOMPARE(e.editor->focusWidget(), &e.grid());
    QCOMPARE(e.grid().currentIndex().row(), 0);
    QCOMPARE(e.grid().currentIndex().column(), 1);
}

void TableEditorWindowTest::failedCheckFocusesFailingCell_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("row");  // row 2 of the page
    QTest::addColumn<int>("column");        // data column of the failing value

    // Each failing row differs from the good row in the named data column (nByte 3 instead of 1,
    // dimension 9 instead of 8, guard time 0 instead of 100) and in its label.
    QTest::newRow("SDO server, nByte") << "SDO server" << 1 << QStringList{"$2000", "0", "3", "0", "0", "x"} << 2;
    QTest::newRow("PDO, dimension") << "PDO" << 0 << QStringList{"$181", "9", "0", "0", "x"} << 1;
    QTest::newRow("node guarding, guard time") << "node guarding" << 0 << QStringList{"5", "0", "3", "x"} << 1;
}

void TableEditorWindowTest::failedCheckFocusesFailingCell()
{
    QFETCH(QString, kind);
    QFETCH(int, page);
    QFETCH(QStringList, row);
    QFETCH(int, column);
    AnyEditor e(kind);
    e.editor->show();
    const QStringList good = kind == QLatin1String("PDO")           ? QStringList{"$181", "8", "0", "0", "a"}
                             : kind == QLatin1String("node guarding") ? QStringList{"5", "100", "3", "a"}
                                                                     : QStringList{"$2000", "0", "1", "0", "0", "a"};
    // Row 1 is valid, so row 2 holds the only failing value and exactly one error is expected.
    for (int c = 0; c < row.size(); ++c) {
        e.grid(page).tableModel().setCellText(1, c, good[c]);
        e.grid(page).tableModel().setCellText(2, c, row[c]);
    }
    e.click("Btn_OK");
    QVERIFY(e.editor->isVisible());
    QCOMPARE(e.recording.messages.errors.size(), 1);
    QCOMPARE(e.editor->focusWidget(), &e.grid(page));
    // Grid row 1 is table row 2, and the grid column is the data column plus one for the
    // row-number column.
    QCOMPARE(e.grid(page).currentIndex().row(), 1);
    QCOMPARE(e.grid(page).currentIndex().column(), column + 1);
}

void TableEditorWindowTest::opensCentredOnScreen_data()
{
    addEditorRows();
}

// Centred on the screen, not on the window it was opened from.
void TableEditorWindowTest::opensCentredOnScreen()
{
    QFETCH(QString, kind);
    QWidget owner;
    // The owner sits in the screen's corner, so an editor centred on it would land far from the
    // screen centre.
    owner.setGeometry(0, 0, 200, 100);
    AnyEditor e(kind);
    // Passing the editor's own window flags keeps it a separate window while it has a parent.
    e.editor->setParent(&owner, e.editor->windowFlags());
    e.editor->show();
    const QPoint screenCentre = e.editor->screen()->availableGeometry().center();
    const QPoint centre = e.editor->geometry().center();
    // Halves of odd sizes round either way.
    QVERIFY2((centre - screenCentre).manhattanLength() <= 4,
             qPrintable(QStringLiteral("centre %1,%2, screen centre %3,%4")
                            .arg(centre.x()).arg(centre.y()).arg(screenCentre.x()).arg(screenCentre.y())));
    // Unparents the editor before e and owner are destroyed, leaving its unique_ptr as the only
    // owner.
    e.editor->setParent(nullptr);
}

void TableEditorWindowTest::headerCaptionsFit_data()
{
    addEditorRows();
}

// Every caption can be read whole at the column widths of the tables, and the
// columns fit the page beside the vertical scroll bar.
void TableEditorWindowTest::headerCaptionsFit()
{
    QFETCH(QString, kind);
    // Without a font database (the offscreen platform on Windows) text is drawn
    // as boxes of one fixed size, which measure nothing a user would see.
    if (QFontDatabase::families().isEmpty())
        QSKIP("no fonts to measure text with on this platform");
    AnyEditor e(kind);
    e.editor->show();
    for (MappingGrid* grid : e.editor->findChildren<MappingGrid*>()) {
        QHeaderView* header = grid->horizontalHeader();
        const QFontMetrics metrics(header->font());
        // The header margin is taken off both sides of each section and off its height.
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            const QString caption = grid->model()->headerData(c, Qt::Horizontal).toString();
            const QRect room(0, 0, header->sectionSize(c) - 2 * margin, header->height() - 2 * margin);
            // The alignment flags carry no word wrap, so the caption is measured on one line and
            // must fit the section's width.
            const QRect needed = metrics.boundingRect(room, int(header->defaultAlignment()), caption);
            QVERIFY2(room.contains(needed),
                     qPrintable(QStringLiteral("\"%1\" needs %2 x %3, has %4 x %5")
                                    .arg(caption).arg(needed.width()).arg(needed.height())
                                    .arg(room.width()).arg(room.height())));
        }
        // The page shown first is laid out; a hidden page gets the same room.
        if (grid->isVisible())
            QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    }
}

void TableEditorWindowTest::nodeGuardingWindowResizes()
{
    AnyEditor e(QStringLiteral("node guarding"));
    e.editor->show();
    // The smallest window keeps every button whole.
    e.editor->resize(1, 1);
    for (QPushButton* button : e.editor->findChildren<QPushButton*>()) {
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        QVERIFY(e.editor->rect().contains(button->mapTo(e.editor.get(), button->rect().bottomRight())));
    }
    // The label column takes the width the window gains.
    e.editor->resize(839, 337);
    QVERIFY(e.grid().columnWidth(4) >= 300 + 200 - 2);
    QCOMPARE(e.grid().columnWidth(1), 90);
}

void TableEditorWindowTest::rowsBelowEndAskBeforeSaving_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("page");
    QTest::addColumn<QList<int>>("filledRows");  // rows given a whole valid row
    QTest::addColumn<QList<int>>("labelOnlyRows");  // rows holding only a label
    QTest::addColumn<int>("negativeRow");            // node ID -3 there; 0 for none
    QTest::addColumn<QString>("question");          // empty: none asked
    QTest::addColumn<int>("askedRow");               // the current row while asking
    QTest::addColumn<int>("savedRows");

    // askedRow is not used where no question is asked.
    const QString none;
    // Row 4 is empty, so the list ends there: rows 5 to 7 are named in one question, row 5 becomes
    // current and rows 1 to 3 are saved.
    QTest::newRow("SDO server, rows 5 to 7 below row 4")
        << "SDO server" << 0 << QList<int>{1, 2, 3, 5, 7} << QList<int>{} << 0
        << "Rows 5 to 7 lie below an empty row and will not be saved. Save anyway?" << 5 << 3;
    QTest::newRow("PDO, second page, one row")
        << "PDO" << 1 << QList<int>{1, 3} << QList<int>{} << 0
        << "Row 3 lies below an empty row and will not be saved. Save anyway?" << 3 << 1;
    // A row holding only a label ends the list and, since it holds text, is itself named in the
    // question.
    QTest::newRow("SDO client, a row with only its label")
        << "SDO client" << 0 << QList<int>{1} << QList<int>{2} << 0
        << "Row 2 lies below an empty row and will not be saved. Save anyway?" << 2 << 1;
    QTest::newRow("node guarding, last row")
        << "node guarding" << 0 << QList<int>{1, 2, 32} << QList<int>{} << 0
        << "Row 32 lies below an empty row and will not be saved. Save anyway?" << 32 << 2;
    // The negative node ID in row 2 ends the list, and the question names only row 3.
    QTest::newRow("node guarding, below a negative node ID")
        << "node guarding" << 0 << QList<int>{1, 3} << QList<int>{} << 2
        << "Row 3 lies below an empty row and will not be saved. Save anyway?" << 3 << 1;
    QTest::newRow("no gap") << "SDO server" << 1 << QList<int>{1, 2, 3} << QList<int>{} << 0 << none << 0 << 3;
}

void TableEditorWindowTest::rowsBelowEndAskBeforeSaving()
{
    QFETCH(QString, kind);
    QFETCH(int, page);
    QFETCH(QList<int>, filledRows);
    QFETCH(QList<int>, labelOnlyRows);
    QFETCH(int, negativeRow);
    QFETCH(QString, question);
    QFETCH(int, askedRow);
    QFETCH(int, savedRows);
    const QStringList valid = kind == QLatin1String("PDO")           ? QStringList{"$181", "1", "0", "0x00", "a"}
                              : kind == QLatin1String("node guarding") ? QStringList{"5", "100", "3", "a"}
                              : kind == QLatin1String("SDO client")    ? QStringList{"3", "$6000", "0", "1", "0", "0", "a"}
                                                                       : QStringList{"$2000", "0", "1", "0", "0", "a"};
    // Each case runs twice with a fresh editor: No keeps the editor open with nothing written, Yes
    // saves.
    for (bool answer : {false, true}) {
        AnyEditor e(kind);
        e.editor->show();
        MappingGrid& grid = e.grid(page);
        for (int row : filledRows) {
            for (int c = 0; c < valid.size(); ++c)
                grid.tableModel().setCellText(row, c, valid[c]);
            // Every row its own address, so that no check fails.
            grid.tableModel().setCellText(row, valid.size() - 3, QString::number(row));
        }
        for (int row : labelOnlyRows)
            grid.tableModel().setCellText(row, valid.size() - 1, QStringLiteral("label"));
        if (negativeRow > 0)
            grid.tableModel().setCellText(negativeRow, 0, QStringLiteral("-3"));
        e.recording.messages.answers = {answer};
        const QString path = kind == QLatin1String("node guarding") ? e.dir.filePath(QStringLiteral("NodeGuard.xml"))
                                                                    : e.dir.filePath(QStringLiteral("mapping.xml"));
        e.click("Btn_OK");
        QCOMPARE(e.recording.messages.errors, QStringList());
        QCOMPARE(e.recording.messages.questions, question.isEmpty() ? QStringList() : QStringList{question});
        const bool saved = question.isEmpty() || answer;
        QCOMPARE(e.editor->isVisible(), !saved);
        QCOMPARE(QFileInfo::exists(path), saved);
        if (!saved) {
            // The rows asked about are in sight.
            QCOMPARE(e.editor->focusWidget(), &grid);
            // The current index counts from 0, askedRow from 1.
            QCOMPARE(grid.currentIndex().row() + 1, askedRow);
            // Editors without tabs count as page 0.
            QCOMPARE(e.editor->findChild<QTabWidget*>() ? e.editor->findChild<QTabWidget*>()->currentIndex() : 0, page);
            continue;
        }
        // Each saved row is one row element in the written file.
        QCOMPARE(int(readBytes(path).count("<row ")), savedRows);
    }
}

void TableEditorWindowTest::unstorableCharacterShowsItsCell_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("row");  // row 2, after a valid row 1
    QTest::addColumn<QString>("message");

    // BEL (0x07) and ESC (0x1B) are control characters that XML 1.0 does not allow in a document.
    const QChar bell(0x07);
    QTest::newRow("SDO server, label on page 2")
        << "SDO server" << 1 << QStringList{"$2000", "0", "1", "1", "0", QStringLiteral("ok") + bell}
        << "The document was not saved: row 2, column \"Mnemonic\" holds a character that an XML file cannot store.";
    QTest::newRow("node guarding, label")
        << "node guarding" << 0 << QStringList{"6", "100", "3", QString(bell)}
        << "The document was not saved: row 2, column \"Mnemonic\" holds a character that an XML file cannot store.";
    QTest::newRow("PDO, escape in the label")
        << "PDO" << 0 << QStringList{"$182", "1", "1", "0", QStringLiteral("a") + QChar(0x1B)}
        << "The document was not saved: row 2, column \"Mnemonic\" holds a character that an XML file cannot store.";
}

void TableEditorWindowTest::unstorableCharacterShowsItsCell()
{
    QFETCH(QString, kind);
    QFETCH(int, page);
    QFETCH(QStringList, row);
    QFETCH(QString, message);
    AnyEditor e(kind);
    e.editor->show();
    MappingGrid& grid = e.grid(page);
    const QStringList first = kind == QLatin1String("PDO")           ? QStringList{"$181", "1", "0", "0", "a"}
                              : kind == QLatin1String("node guarding") ? QStringList{"5", "100", "3", "a"}
                                                                       : QStringList{"$2000", "0", "1", "0", "0", "a"};
    for (int c = 0; c < row.size(); ++c) {
        grid.tableModel().setCellText(1, c, first[c]);
        grid.tableModel().setCellText(2, c, row[c]);
    }
    e.click("Btn_OK");
    QCOMPARE(e.recording.messages.errors, QStringList{message});
    QVERIFY(e.editor->isVisible());
    // Not even a backup or partial file appears in the directory.
    QVERIFY(QDir(e.dir.path()).entryList(QDir::Files).isEmpty());
    QCOMPARE(e.editor->focusWidget(), &grid);
    QCOMPARE(grid.currentIndex().row(), 1);
    // The current cell's header must match the column named between the message's first pair of
    // double quotes.
    QCOMPARE(grid.model()->headerData(grid.currentIndex().column(), Qt::Horizontal).toString(),
             message.section(QLatin1Char('"'), 1, 1));
}

void TableEditorWindowTest::tabWalksDataCellsAndLeaves_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QPoint>("start");   // grid row, grid column
    QTest::addColumn<bool>("editing");   // a cell editor is open
    QTest::addColumn<bool>("backward");  // Shift+Tab
    QTest::addColumn<QPoint>("next");    // grid row and column afterwards; (-1, -1): focus left the grid

    // Each QPoint holds a grid row in x and a grid column in y.
    const QPoint left(-1, -1);
    QTest::newRow("next cell") << "SDO server" << QPoint(0, 1) << false << false << QPoint(0, 2);
    // Tab from node guarding's last column 4 wraps to the next row's first data column, skipping
    // the row-number column.
    QTest::newRow("past the row numbers") << "node guarding" << QPoint(0, 4) << false << false << QPoint(1, 1);
    // Shift+Tab from the first data cell of grid row 1 goes back to PDO's last column, 5, in row
    // 0.
    QTest::newRow("back past the row numbers") << "PDO" << QPoint(1, 1) << false << true << QPoint(0, 5);
    QTest::newRow("from a row number") << "node guarding" << QPoint(3, 0) << false << false << QPoint(3, 1);
    QTest::newRow("last cell leaves") << "node guarding" << QPoint(31, 4) << false << false << left;
    // Tab from an open cell editor in the last cell also leaves the grid.
    QTest::newRow("last cell's editor leaves") << "SDO client" << QPoint(243, 7) << true << false << left;
    QTest::newRow("first cell leaves backward") << "SDO server" << QPoint(0, 1) << false << true << left;
    // From an open editor in PDO's last column, Tab moves to the next row's first data cell.
    QTest::newRow("editor moves on") << "PDO" << QPoint(0, 5) << true << false << QPoint(1, 1);
}

void TableEditorWindowTest::tabWalksDataCellsAndLeaves()
{
    QFETCH(QString, kind);
    QFETCH(QPoint, start);
    QFETCH(bool, editing);
    QFETCH(bool, backward);
    QFETCH(QPoint, next);
    AnyEditor e(kind);
    e.editor->show();
    // QApplication::focusWidget only follows focus within the active window.
    QApplication::setActiveWindow(e.editor.get());
    MappingGrid& grid = e.grid();
    grid.setCurrentIndex(grid.model()->index(start.x(), start.y()));
    grid.setFocus();
    QWidget* receiver = &grid;
    if (editing) {
        // F2 opens the cell editor, which then receives the key instead of the grid.
        QTest::keyClick(&grid, Qt::Key_F2);
        receiver = grid.findChild<QLineEdit*>();
        QVERIFY(receiver && receiver->hasFocus());
    }
    QTest::keyClick(receiver, backward ? Qt::Key_Backtab : Qt::Key_Tab, backward ? Qt::ShiftModifier : Qt::NoModifier);
    if (next == QPoint(-1, -1)) {
        QVERIFY(QApplication::focusWidget() != &grid);
        QVERIFY(!grid.isAncestorOf(QApplication::focusWidget()));
        // Leaving the grid does not move its current cell.
        QCOMPARE(QPoint(grid.currentIndex().row(), grid.currentIndex().column()), start);
    } else {
        QCOMPARE(QPoint(grid.currentIndex().row(), grid.currentIndex().column()), next);
        QVERIFY(grid.hasFocus() || grid.isAncestorOf(QApplication::focusWidget()));
    }
}

void TableEditorWindowTest::controlTabSwitchesPages_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Page Down") << int(Qt::Key_PageDown) << int(Qt::ControlModifier);
}

void TableEditorWindowTest::controlTabSwitchesPages()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    AnyEditor e(QStringLiteral("SDO server"));
    e.editor->show();
    QApplication::setActiveWindow(e.editor.get());
    auto* pages = e.editor->findChild<QTabWidget*>();
    e.grid(0).setFocus();
    // From page 0 the shortcut shows page 1 and focuses its grid; pressed there, it returns to
    // page 0 because there are two pages.
    QTest::keyClick(&e.grid(0), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(pages->currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), &e.grid(1));
    QTest::keyClick(&e.grid(1), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), &e.grid(0));
}

void TableEditorWindowTest::controlReturnConfirms_data()
{
    addEditorRows();
}

// Return in a cell only ends its editing; Ctrl+Return is OK, also from an open cell editor.
void TableEditorWindowTest::controlReturnConfirms()
{
    QFETCH(QString, kind);
    AnyEditor e(kind);
    e.editor->show();
    QApplication::setActiveWindow(e.editor.get());
    MappingGrid& grid = e.grid();
    // Neither Return nor Enter in the grid closes the editor.
    QTest::keyClick(&grid, Qt::Key_Return);
    QTest::keyClick(&grid, Qt::Key_Enter);
    QVERIFY(e.editor->isVisible());
    // Typing opens a cell editor on the current cell, row 1's first data cell.
    QTest::keyClicks(&grid, QStringLiteral("x"));
    auto* line = grid.findChild<QLineEdit*>();
    QVERIFY(line && line->isVisible());
    QTest::keyClick(line, Qt::Key_Return, Qt::ControlModifier);
    // The check saw the typed cell: "x" is no valid first value.
    QCOMPARE(e.recording.messages.errors.size(), 1);
    QVERIFY(e.editor->isVisible());
    // With row 1 empty again nothing fails the check, so Ctrl+Return now saves and accepts.
    grid.tableModel().setCellText(1, 0, QString());
    QTest::keyClick(&grid, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(!e.editor->isVisible());
    QCOMPARE(e.editor->result(), int(QDialog::Accepted));
}

namespace {

// Notes, for every message, whether the editor's window was on the screen.
class WindowWatchingMessages final : public Messages {
public:
    // showInformation adds to errors without a windowShown entry, so comparing windowShown with
    // one true per message also proves that every message came through showError.
    void showError(const QString& text) override
    {
        errors << text;
        // The window handle must exist and be visible at the moment the message is shown.
        windowShown << (watched && watched->windowHandle() && watched->windowHandle()->isVisible());
    }
    void showInformation(const QString& text) override { errors << text; }
    // Every question is answered No.
    bool askYesNo(const QString&) override { return false; }

    QWidget* watched = nullptr;
    QStringList errors;
    QList<bool> windowShown;
};

} // namespace

void TableEditorWindowTest::loadMessagesShowOverVisibleDialog_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("messages");

    QByteArray manyNodes = "<Node_Guarding>";
    // 33 rows are one more than the node guarding table shows, which gives one message.
    for (int i = 0; i < 33; ++i)
        manyNodes += "<row NodeID=\"1\" GuardTime=\"1\" LifeTimeFactor=\"1\" Mnemonic=\"\"/>";
    QTest::newRow("node guarding, rows left out") << "node guarding" << "NodeGuard.xml" << manyNodes + "</Node_Guarding>"
                                                  << 1;
    // The same broken bytes go to both the PDO document and ParGen.xml, one message each.
    QTest::newRow("PDO, document and settings unreadable") << "PDO" << "both" << QByteArray("<broken") << 2;
}

void TableEditorWindowTest::loadMessagesShowOverVisibleDialog()
{
    QFETCH(QString, kind);
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(int, messages);
    AnyEditor e(kind);
    WindowWatchingMessages watching;
    RecordingServices& r = e.recording;
    // The recording's services, but with watching in place of the recorded messages; AnyEditor's
    // own editor stays hidden and unused here.
    const DesktopServices services{watching, r.web, r.saveChooser, r.openChooser, r.ports, r.launcher};
    std::unique_ptr<QDialog> editor;
    if (kind == QLatin1String("node guarding")) {
        auto nodeGuard = std::make_unique<TFSetNodeGuard>(services);
        nodeGuard->setDocument(e.dir.filePath(file));
        editor = std::move(nodeGuard);
        // Written after setDocument and before show, when the document is read.
        writeBytes(e.dir.filePath(file), bytes);
    } else {
        auto pdo = std::make_unique<TFSetPDOAccess>(services, e.swaps);
        pdo->setDocuments(e.dir.filePath(QStringLiteral("pdo.xml")), e.dir.filePath(QStringLiteral("ParGen.xml")));
        editor = std::move(pdo);
        writeBytes(e.dir.filePath(QStringLiteral("pdo.xml")), bytes);
        writeBytes(e.dir.filePath(QStringLiteral("ParGen.xml")), bytes);
    }
    // Watched before show, so messages raised during the showing are checked.
    watching.watched = editor.get();
    editor->show();
    QCOMPARE(watching.errors.size(), messages);
    // Every message appeared while the window was already visible.
    QCOMPARE(watching.windowShown, QList<bool>(messages, true));
    editor->hide();
}

QTEST_MAIN(TableEditorWindowTest)
#include "tst_table_editor_window.moc"

/*
 * Qt Test cases for the node guarding editor, run through a Harness that owns a temporary
 * directory, recording services and a TFSetNodeGuard pointed at NodeGuard.xml inside that
 * directory. Tests type into the grid through its table model and click buttons found by object
 * name. They then compare the errors and questions captured by RecordingServices, whose scripted
 * answers settle each Yes/No question, and the bytes written to disk. The editor loads its
 * document on each showing, so tests show it again to see what a save stored. The last test
 * reaches the editor through the main window's modal showing and drives it from a zero-delay
 * timer.
 */
#include "editors/ui/mapping_grid.h"
#include "editors/ui/tf_set_node_guard.h"
#include "project/mapping_documents.h"
#include "shell/ui/tf_tessaro_firm_ware.h"
#include "support/captions.h"
#include "support/recording_services.h"
#include "support/test_files.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tessaro;

// The node guarding editor: its window, how it shows the messages of its check
// (the limits themselves are tested on the check alone), what OK writes, row
// deletion, Cancel, documents it cannot read and step 6 of the main window.
class NodeGuardEditorTest : public QObject {
    Q_OBJECT
private slots:
    void layoutOfEditor();
    void checksAndSaves_data();
    void checksAndSaves();
    void currentCellMovesToFirstFailingValue();
    void deletesRow_data();
    void deletesRow();
    void cancelWritesNothing();
    void unreadableDocumentIsKeptBeforeReplacing();
    void rowsBeyondTableAreReported();
    void mainWindowOpensEditor();
};

namespace {

// Members are built in declaration order, so the directory and recording services exist before the
// editor takes recording.services(), and the editor is destroyed before them.
struct Harness {
    Harness() : editor(recording.services())
    {
        documentPath = dir.filePath(QStringLiteral("NodeGuard.xml"));
        editor.setDocument(documentPath);
    }
    ~Harness() { editor.hide(); }

    // Shows the editor as the main window does: it loads on every showing.
    void show()
    {
        // Hiding first makes show() a new showing that reloads the document even when the editor
        // is already visible. setResult(0) clears the Accepted or Rejected left by an earlier OK
        // or Cancel, so accepted() reflects only this showing.
        editor.hide();
        editor.setResult(0);
        editor.show();
    }

    // Table model columns are data columns (Node ID, Guard Time, Life Time Factor, Mnemonic) with
    // no row-number column, and its rows are numbered from 1 as the grid shows them; columns past
    // cells.size() keep their text.
    void fillRow(int row, const QStringList& cells)
    {
        for (int c = 0; c < cells.size(); ++c)
            editor.grid().tableModel().setCellText(row, c, cells[c]);
    }

    QPushButton* button(const char* name) { return editor.findChild<QPushButton*>(QString::fromLatin1(name)); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // Both conditions are needed: a refused OK leaves the editor visible, and Harness::show()
    // resets the result to 0.
    bool accepted() const { return editor.result() == QDialog::Accepted && !editor.isVisible(); }

    QTemporaryDir dir;
    RecordingServices recording;
    TFSetNodeGuard editor;
    QString documentPath;
};

// A row in table column order whose guard time 100 and factor 3 lie inside the limits the check
// reports, so only the node ID and label vary.
QStringList node(int id, const QString& label)
{
    return {QString::number(id), QStringLiteral("100"), QStringLiteral("3"), label};
}

// Cells are inserted unescaped, so only text without XML special characters is passed here; the
// row with an ampersand and quotes is spelled out by hand.
QByteArray rowXml(const QStringList& cells)
{
    return QStringLiteral("<row NodeID=\"%1\" GuardTime=\"%2\" LifeTimeFactor=\"%3\" Mnemonic=\"%4\"/>")
        .arg(cells[0], cells[1], cells[2], cells[3])
        .toUtf8();
}

// The labels of the grid's rows, up to the last row that holds anything.
QStringList labelsOf(const MappingGrid& grid)
{
    QStringList labels;
    // The label is the last cell of each row. Trailing empty labels are then dropped, while empty
    // labels between filled rows stay, so labels a, "", b, "", "" give a, "", b.
    for (const MappingRow& row : grid.tableModel().table())
        labels << row.last();
    while (!labels.isEmpty() && labels.last().isEmpty())
        labels.removeLast();
    return labels;
}

using Rows = QList<QStringList>;

} // namespace

void NodeGuardEditorTest::layoutOfEditor()
{
    Harness h;
    h.show();
    QCOMPARE(h.editor.windowTitle(), QStringLiteral("Set Node Guarding"));
    QCOMPARE(h.editor.objectName(), QStringLiteral("FSetNodeGuard"));
    // The differing minimum and maximum sizes show that the window can be resized.
    QCOMPARE(h.editor.size(), QSize(639, 337));
    QVERIFY(h.editor.minimumSize() != h.editor.maximumSize());

    MappingGrid& grid = h.editor.grid();
    QCOMPARE(grid.model()->rowCount(), 32);
    QStringList headers;
    QList<int> widths;
    for (int c = 0; c < grid.model()->columnCount(); ++c) {
        headers << grid.model()->headerData(c, Qt::Horizontal).toString();
        widths << grid.columnWidth(c);
    }
    QCOMPARE(headers, (QStringList{"N", "Node ID", "Guard Time", "Life Time Factor", "Mnemonic"}));
    QCOMPARE(widths, (QList<int>{40, 90, 90, 90, 300}));
    QCOMPARE(grid.rowHeight(0), 22);
    QCOMPARE(grid.rowHeight(31), 22);
    // The row-number column counts from 1, so grid row 31 reads 32, and its cells cannot be
    // edited.
    QCOMPARE(grid.model()->index(31, 0).data().toString(), QStringLiteral("32"));
    QVERIFY(!(grid.model()->index(0, 0).flags() & Qt::ItemIsEditable));

    // The grid fills the window above the bar; a larger window gives the grid the room.
    QWidget* bar = h.button("Btn_OK")->parentWidget();
    QCOMPARE(bar->height(), 41);
    // The bar touches the bottom edge and the grid ends directly on top of it, so making the
    // window 100 pixels taller adds all 100 to the grid.
    QCOMPARE(bar->geometry().bottom(), h.editor.height() - 1);
    QCOMPARE(grid.geometry().bottom() + 1, bar->y());
    const int gridHeight = grid.height();
    h.editor.resize(700, 437);
    QCOMPARE(grid.height(), gridHeight + 100);

    QStringList captions;
    int lastX = -1;
    // The buttons stand left to right in this order, and none of them is auto-default.
    for (const char* name : {"Btn_OK", "Btn_Cancel", "Btn_DelRow", "Btn_InsRow"}) {
        QPushButton* b = h.button(name);
        captions << shownCaption(b->text());
        QVERIFY(b->x() > lastX);
        QVERIFY(!b->autoDefault());
        lastX = b->x();
    }
    QCOMPARE(captions, (QStringList{"OK", "Cancel", "Delete Row", "Insert Row"}));
}

void NodeGuardEditorTest::checksAndSaves_data()
{
    QTest::addColumn<Rows>("rows");          // from row 1; an empty list leaves the row empty
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QByteArray>("written");  // empty: nothing written, the dialog stays open

    const QByteArray root = "<Node_Guarding>";
    const QByteArray end = "</Node_Guarding>";
    // With no rows the document holds only the root, written as a self-closing element.
    QTest::newRow("empty table writes the bare root") << Rows{} << QStringList{} << QByteArray("<Node_Guarding/>");
    // Guard time 0 and factor 300 both fail; the messages come in column order and nothing is
    // written.
    QTest::newRow("guard time and factor of row 1 fail, in order")
        << Rows{{"5", "0", "300", "drive"}}
        << QStringList{"Error row 1!! Guard Time must be between 1 and 65535 ms ",
                       "Error row 1!! Life Time Factor must be between 1 and 255 "}
        << QByteArray();
    // The limits 1, 65535 and 255 pass. The prefixed spellings " 0x7", "$FFFF" and "x0FF" pass as
    // 7, 65535 and 255 yet are written as typed, and the label's ampersand and quotes are escaped.
    QTest::newRow("bounds pass and are written as typed")
        << Rows{{"1", "1", "1", ""}, {"127", "65535", "255", "a&b \"c\""}, {" 0x7", "$FFFF", "x0FF", "hex"}}
        << QStringList{}
        << root + rowXml({"1", "1", "1", ""}) + "<row NodeID=\"127\" GuardTime=\"65535\" LifeTimeFactor=\"255\" "
                                                 "Mnemonic=\"a&amp;b &quot;c&quot;\"/>"
               + rowXml({" 0x7", "$FFFF", "x0FF", "hex"}) + end;
    // An empty node ID in row 2 ends the list: its zero values raise no message, and row 3, though
    // valid, is dropped after the question is answered Yes.
    QTest::newRow("empty row 2 ends the written list")
        << Rows{node(1, "one"), {"", "0", "0", "ignored"}, node(3, "three")} << QStringList{}
        << root + rowXml(node(1, "one")) + end;
    // A negative node ID ends the list in the same way, and that row's guard time 0 is not
    // reported.
    QTest::newRow("node ID -3 in row 2 skips it and ends the list")
        << Rows{node(1, "one"), {"-3", "0", "300", "skipped"}, node(3, "three")} << QStringList{}
        << root + rowXml(node(1, "one")) + end;
    // $FFFFFFFF is read as a negative number, so row 1 already ends the list and only the bare
    // root is written.
    QTest::newRow("negative node ID in hexadecimal") << Rows{{"$FFFFFFFF", "0", "0", ""}, node(2, "two")}
                                                     << QStringList{} << QByteArray("<Node_Guarding/>");
    // A node ID that is not an integer stops the check at row 2, after row 1's guard time error,
    // so row 3 is never looked at.
    QTest::newRow("node ID abc ends the check")
        << Rows{{"5", "0", "3", ""}, {"abc", "0", "0", ""}, {"200", "1", "1", ""}}
        << QStringList{"Error row 1!! Guard Time must be between 1 and 65535 ms ",
                       "''abc'' is not a valid integer value"}
        << QByteArray();
    // With all 32 rows filled no row lies below an empty one, so no question is asked.
    Rows full;
    QByteArray fullXml = root;
    for (int r = 1; r <= 32; ++r) {
        full << node(r, QStringLiteral("n%1").arg(r));
        fullXml += rowXml(node(r, QStringLiteral("n%1").arg(r)));
    }
    QTest::newRow("32 rows are written whole") << full << QStringList{} << fullXml + end;
}

void NodeGuardEditorTest::checksAndSaves()
{
    QFETCH(Rows, rows);
    QFETCH(QStringList, messages);
    QFETCH(QByteArray, written);

    Harness h;
    h.show();
    // rows[0] goes to table row 1, the first numbered row.
    for (int r = 0; r < rows.size(); ++r)
        h.fillRow(r + 1, rows[r]);
    // Rows below the end of the list are dropped once the user agrees.
    h.recording.messages.answers = {true};
    h.click("Btn_OK");

    QCOMPARE(h.recording.messages.errors, messages);
    // Any question asked must be the one about rows below the end of the list.
    for (const QString& question : h.recording.messages.questions)
        QVERIFY2(question.endsWith(QLatin1String(" below an empty row and will not be saved. Save anyway?")),
                 qPrintable(question));
    // An empty expectation means the save was refused: the editor stays open, no file appears and
    // the typed cells are left as they were.
    if (written.isEmpty()) {
        QVERIFY(h.editor.isVisible());
        QVERIFY(!QFile::exists(h.documentPath));
        QCOMPARE(h.editor.grid().tableModel().table().mid(0, rows.size()), MappingTable(rows));
        return;
    }
    QVERIFY(h.accepted());
    QCOMPARE(readBytes(h.documentPath), written);

    // The next showing shows what was written, as stored.
    h.show();
    // The reload must show exactly the rows read back from the file, and the grid's table must
    // count as many stored rows as the document holds.
    const MappingTable stored = readMappingDocument(nodeGuardLayout(), h.documentPath).tables[0];
    QCOMPARE(h.editor.grid().tableModel().table().mid(0, stored.size()), stored);
    QCOMPARE(storedRowCount(nodeGuardLayout(), h.editor.grid().tableModel().table()), stored.size());
}

void NodeGuardEditorTest::currentCellMovesToFirstFailingValue()
{
    Harness h;
    h.show();
    h.fillRow(1, node(1, "one"));
    h.fillRow(2, {"2", "100", "0", ""});
    h.fillRow(3, {"0", "0", "0", ""});
    // Row 2 holds the first failing value, its life time factor 0, which sits in grid column 3
    // behind the row-number column; the current cell starts in row 1, so the check must move it.
    h.editor.grid().setCurrentDataCell(1, 3);
    h.click("Btn_OK");
    // Four messages show that the check goes on past the first failing value.
    QCOMPARE(h.recording.messages.errors.size(), 4);
    QCOMPARE(h.editor.grid().currentDataRow(), 2);
    QCOMPARE(h.editor.grid().currentIndex().column(), 3);
}

void NodeGuardEditorTest::deletesRow_data()
{
    QTest::addColumn<int>("filled");  // rows 1 to filled hold nodes labelled with their row
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("labels");

    QStringList all;
    for (int r = 1; r <= 32; ++r)
        all << QString::number(r);
    // Deleting row 32 of a full table removes the last label; deleting row 1 moves every later row
    // up by one.
    QTest::newRow("row 32 of a full table") << 32 << 32 << true << all.mid(0, 31);
    QTest::newRow("row 1 of a full table") << 32 << 1 << true << all.mid(1);
    QTest::newRow("row 2 of 4") << 4 << 2 << true << QStringList{"1", "3", "4"};
    // Answering No leaves all four rows in place.
    QTest::newRow("answered No") << 4 << 2 << false << all.mid(0, 4);
}

void NodeGuardEditorTest::deletesRow()
{
    QFETCH(int, filled);
    QFETCH(int, row);
    QFETCH(bool, answer);
    QFETCH(QStringList, labels);

    Harness h;
    h.show();
    for (int r = 1; r <= filled; ++r)
        h.fillRow(r, node(r, QString::number(r)));
    // The current row picks the row to delete, and the question names it by the number shown.
    h.editor.grid().setCurrentDataCell(row, 1);
    h.recording.messages.answers = {answer};
    h.click("Btn_DelRow");

    QCOMPARE(h.recording.messages.questions,
             QStringList{QStringLiteral("Are you sure to delete the Row number %1").arg(row)});
    QCOMPARE(labelsOf(h.editor.grid()), labels);
    // Node IDs equal the labels in these rows, so each moved row must keep its node ID beside its
    // label.
    for (int r = 1; r <= labels.size(); ++r)
        QCOMPARE(h.editor.grid().tableModel().cellText(r, 0), labels[r - 1]);
    // The row-number column still reads 1 to 32 after a deletion.
    QCOMPARE(h.editor.grid().model()->index(31, 0).data().toString(), QStringLiteral("32"));
    if (answer)
        QVERIFY(h.editor.grid().tableModel().table().last().join(QString()).isEmpty());
    // Deleting a row neither closes the editor nor writes the document.
    QVERIFY(h.editor.isVisible());
    QVERIFY(!QFile::exists(h.documentPath));
}

void NodeGuardEditorTest::cancelWritesNothing()
{
    Harness h;
    const QByteArray stored = "<Node_Guarding>" + rowXml(node(3, "kept")) + "</Node_Guarding>";
    // Written before show(), so that showing loads it.
    writeBytes(h.documentPath, stored);
    h.show();
    QCOMPARE(h.editor.grid().tableModel().table().first(), node(3, "kept"));
    h.fillRow(1, node(4, "changed"));
    h.fillRow(2, node(5, "added"));
    h.click("Btn_Cancel");
    QVERIFY(!h.editor.isVisible());
    QCOMPARE(h.editor.result(), int(QDialog::Rejected));
    // Cancel leaves the file byte for byte as it was.
    QCOMPARE(readBytes(h.documentPath), stored);

    h.show();
    // The next showing reloads from disk, so the cancelled edits are gone and no error is
    // reported.
    QCOMPARE(labelsOf(h.editor.grid()), QStringList{"kept"});
    QVERIFY(h.recording.messages.errors.isEmpty());
}

void NodeGuardEditorTest::unreadableDocumentIsKeptBeforeReplacing()
{
    Harness h;
    // Row 2 lacks LifeTimeFactor, so reading stops there with row 1 already read.
    const QByteArray stored = "<Node_Guarding>" + rowXml(node(3, "read")) + "<row NodeID=\"4\" GuardTime=\"1\"/>"
                              + "</Node_Guarding>";
    writeBytes(h.documentPath, stored);
    h.show();
    QCOMPARE(h.recording.messages.errors,
             QStringList{"The document could not be read; the 1 row read before the error is shown.\n"
                         + shownPath(h.documentPath) + ": row 2, attribute LifeTimeFactor: the attribute is missing"});
    QCOMPARE(labelsOf(h.editor.grid()), QStringList{"read"});

    const QString question = shownPath(h.documentPath) + QStringLiteral(" could not be read. Saving replaces it. Continue?");
    // Answering No keeps the editor open and makes no backup.
    h.recording.messages.answers = {false};
    h.click("Btn_OK");
    QCOMPARE(h.recording.messages.questions, QStringList{question});
    QVERIFY(h.editor.isVisible());
    QVERIFY(!QFile::exists(h.documentPath + ".bak"));

    // Answering Yes copies the unreadable document to a .bak file beside it and then writes only
    // the row that was read.
    h.recording.messages.answers = {true};
    h.click("Btn_OK");
    QVERIFY(h.accepted());
    QCOMPARE(readBytes(h.documentPath + ".bak"), stored);
    QCOMPARE(readBytes(h.documentPath), "<Node_Guarding>" + rowXml(node(3, "read")) + "</Node_Guarding>");
}

void NodeGuardEditorTest::rowsBeyondTableAreReported()
{
    Harness h;
    QByteArray rows;
    // 34 rows are two more than the grid's 32.
    for (int r = 1; r <= 34; ++r)
        rows += rowXml(node(r, QString::number(r)));
    writeBytes(h.documentPath, "<Node_Guarding>" + rows + "</Node_Guarding>");
    h.show();
    QCOMPARE(h.recording.messages.errors,
             QStringList{h.documentPath
                         + ": the document holds 2 rows more than the table can show (32 rows). They were left out, "
                           "and saving will drop them."});
    QCOMPARE(labelsOf(h.editor.grid()).size(), 32);
    // The full table has no gap, so OK saves without a question, writing the 32 shown rows and
    // dropping the other two.
    h.click("Btn_OK");
    QVERIFY(h.accepted());
    QVERIFY(h.recording.messages.questions.isEmpty());
    QCOMPARE(readMappingDocument(nodeGuardLayout(), h.documentPath).tables[0].size(), 32);
}

void NodeGuardEditorTest::mainWindowOpensEditor()
{
    QTemporaryDir programFolder;
    RecordingServices recording;
    TFTessaroFirmWare window(programFolder.path(), recording.services());
    window.workspace().openProject(QStringLiteral("Plant"));
    // Guard time 0 fails the check, so OK shows an error and leaves the editor open; Cancel then
    // closes it and ends the modal showing.
    writeBytes(window.workspace().nodeGuardPath(), "<Node_Guarding>" + rowXml({"9", "0", "3", ""}) + "</Node_Guarding>");

    // The showing is modal: drive the editor from inside its event loop.
    QList<QWidget*> shown;
    QList<MappingTable> loaded;
    // Runs inside the modal event loop. A null active modal widget is recorded too, so the size
    // check below catches a showing that opened nothing.
    auto driveEditor = [&] {
        auto* editor = qobject_cast<TFSetNodeGuard*>(QApplication::activeModalWidget());
        shown << editor;
        if (!editor)
            return;
        // Keeps row 1 of what this showing loaded.
        loaded << editor->grid().tableModel().table().mid(0, 1);
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("Btn_OK")), Qt::LeftButton);
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("Btn_Cancel")), Qt::LeftButton);
    };
    for (int showing = 0; showing < 2; ++showing) {
        // The timer is queued before Btn_Click because that call does not return until the modal
        // showing ends; the zero-delay timer fires inside it.
        QTimer::singleShot(0, this, driveEditor);
        window.Btn_Click(QStringLiteral("Btn_NodeGuard"));
    }
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown[0]);
    QCOMPARE(shown[0]->windowTitle(), QStringLiteral("Set Node Guarding"));
    // Both showings used the same editor object.
    QCOMPARE(shown[1], shown[0]);
    // The failed OK wrote nothing, so the second showing loads the same row as the first.
    QCOMPARE(loaded, (QList<MappingTable>{{{"9", "0", "3", ""}}, {{"9", "0", "3", ""}}}));
    const QString message = QStringLiteral("Error row 1!! Guard Time must be between 1 and 65535 ms ");
    QCOMPARE(recording.messages.errors, (QStringList{message, message}));
}

QTEST_MAIN(NodeGuardEditorTest)
#include "tst_node_guard_editor.moc"

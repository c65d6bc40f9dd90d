#include "editors/ui/mapping_table_model.h"

#include <QSignalSpy>
#include <QTest>

using namespace tessaro;

// The rows of a grid page without any widget: what a load keeps, that every
// change is one step of the history, how rows are inserted and deleted, and
// which cells the views are told about.
class MappingTableModelTest : public QObject {
    Q_OBJECT
private slots:
    void loadsRowsIntoFixedTable();
    void rowNumbersAreFixed();
    void blockIsOneStep();
    void insertsAndDeletesRows_data();
    void insertsAndDeletesRows();
    void tellsViewsChangedBlock_data();
    void tellsViewsChangedBlock();
};

namespace {

// Five data rows of three data columns, the first `filled` rows holding "r<row>c<column>".
void configure(MappingTableModel& model, int filled)
{
    model.configure({QStringLiteral("N"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 5);
    MappingTable rows;
    for (int r = 1; r <= filled; ++r)
        rows << MappingRow{QStringLiteral("r%1c0").arg(r), QStringLiteral("r%1c1").arg(r),
                           QStringLiteral("r%1c2").arg(r)};
    model.setTable(rows);
}

// Row r of the expected tables: "" for an empty row, else the row whose texts it holds.
MappingTable tableOfRows(const QList<int>& sources)
{
    MappingTable rows;
    for (const int source : sources) {
        MappingRow row;
        for (int c = 0; c < 3; ++c)
            row << (source == 0 ? QString() : QStringLiteral("r%1c%2").arg(source).arg(c));
        rows << row;
    }
    return rows;
}

} // namespace

void MappingTableModelTest::loadsRowsIntoFixedTable()
{
    MappingTableModel model;
    configure(model, 0);
    model.setCellText(1, 0, QStringLiteral("before"));
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    // A short row, a long row and more rows than the table holds.
    model.setTable({{"a"}, {"b0", "b1", "b2", "b3"}, {}, {}, {}, {"sixth"}});
    QCOMPARE(resets.size(), 1);
    QCOMPARE(model.table(), (MappingTable{{"a", "", ""}, {"b0", "b1", "b2"}, {"", "", ""}, {"", "", ""}, {"", "", ""}}));
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.columnCount(), 4);
    // A load is no step: nothing to undo back to the earlier cells.
    QCOMPARE(model.history().count(), 0);
    model.history().undo();
    QCOMPARE(model.cellText(1, 0), QStringLiteral("a"));
}

void MappingTableModelTest::rowNumbersAreFixed()
{
    MappingTableModel model;
    configure(model, 2);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("N"));
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("C"));
    QCOMPARE(model.index(4, 0).data().toString(), QStringLiteral("5"));
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsSelectable);
    QVERIFY(model.flags(model.index(4, 3)) & Qt::ItemIsEditable);

    QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("9")));
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("1"));
    QVERIFY(model.setData(model.index(1, 3), QStringLiteral("typed")));
    QCOMPARE(model.cellText(2, 2), QStringLiteral("typed"));
    QCOMPARE(model.index(1, 3).data(Qt::EditRole).toString(), QStringLiteral("typed"));
    QCOMPARE(model.history().count(), 1);
    // Rows after a deletion keep their numbers.
    model.Delete_Row(1);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("1"));
}

void MappingTableModelTest::blockIsOneStep()
{
    MappingTableModel model;
    configure(model, 3);
    const MappingTable loaded = model.table();
    QSignalSpy replayed(&model, &MappingTableModel::stepReplayed);

    // Cells beyond the table are left out; a cell keeping its text is no change.
    model.setCells(QStringLiteral("Paste"),
                   {{2, 1, "p1"}, {2, 2, "p2"}, {3, 1, "p3"}, {3, 2, "r3c2"}, {6, 0, "x"}, {1, 3, "y"}});
    const MappingTable pasted = model.table();
    QCOMPARE(pasted[1], (MappingRow{"r2c0", "p1", "p2"}));
    QCOMPARE(pasted[2], (MappingRow{"r3c0", "p3", "r3c2"}));
    QCOMPARE(model.history().count(), 1);
    // The change itself leaves the current cell where the user put it.
    QCOMPARE(replayed.size(), 0);

    model.history().undo();
    QCOMPARE(model.table(), loaded);
    QCOMPARE(replayed.size(), 1);
    QCOMPARE(replayed.last().first().toModelIndex(), model.index(1, 2));
    model.history().redo();
    QCOMPARE(model.table(), pasted);
    QCOMPARE(replayed.size(), 2);

    // Nothing changes: no step.
    model.setCells(QStringLiteral("Paste"), {{2, 1, "p1"}});
    model.setCellText(1, 0, QStringLiteral("r1c0"));
    QCOMPARE(model.history().count(), 1);
}

void MappingTableModelTest::insertsAndDeletesRows_data()
{
    QTest::addColumn<int>("filled");       // rows 1 to filled hold text
    QTest::addColumn<QString>("operation"); // "insert" or "delete"
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QList<int>>("rows");   // afterwards: the row each row's texts come from, 0 for empty

    QTest::newRow("insert at row 1") << 3 << "insert" << 1 << true << QList<int>{0, 1, 2, 3, 0};
    QTest::newRow("insert in the middle") << 4 << "insert" << 3 << true << QList<int>{1, 2, 0, 3, 4};
    QTest::newRow("insert above the last row") << 4 << "insert" << 4 << true << QList<int>{1, 2, 3, 0, 4};
    QTest::newRow("insert refused: last row filled") << 5 << "insert" << 2 << false << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("insert outside the table") << 2 << "insert" << 6 << false << QList<int>{1, 2, 0, 0, 0};
    QTest::newRow("delete row 1") << 5 << "delete" << 1 << true << QList<int>{2, 3, 4, 5, 0};
    QTest::newRow("delete in the middle") << 3 << "delete" << 2 << true << QList<int>{1, 3, 0, 0, 0};
    QTest::newRow("delete the last row") << 5 << "delete" << 5 << true << QList<int>{1, 2, 3, 4, 0};
    QTest::newRow("delete row 0") << 2 << "delete" << 0 << false << QList<int>{1, 2, 0, 0, 0};
}

void MappingTableModelTest::insertsAndDeletesRows()
{
    QFETCH(int, filled);
    QFETCH(QString, operation);
    QFETCH(int, row);
    QFETCH(bool, done);
    QFETCH(QList<int>, rows);

    MappingTableModel model;
    configure(model, filled);
    const MappingTable loaded = model.table();
    if (operation == QLatin1String("insert"))
        QCOMPARE(model.insertDataRow(row), done);
    else
        model.Delete_Row(row);
    QCOMPARE(model.table(), tableOfRows(rows));
    QCOMPARE(model.history().count(), done ? 1 : 0);
    model.history().undo();
    QCOMPARE(model.table(), loaded);
}

void MappingTableModelTest::tellsViewsChangedBlock_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QRect>("block");  // model columns and rows of the one dataChanged

    QTest::newRow("one cell") << "cell" << QRect(QPoint(2, 3), QPoint(2, 3));
    QTest::newRow("block") << "block" << QRect(QPoint(1, 1), QPoint(3, 2));
    QTest::newRow("scattered cells: the block around them") << "scattered" << QRect(QPoint(1, 0), QPoint(3, 4));
    // Only rows 2 and 3 change: rows 4 and 5 stay empty.
    QTest::newRow("delete row 2 of 3") << "delete" << QRect(QPoint(1, 1), QPoint(3, 2));
    QTest::newRow("insert at row 3 of 3") << "insert" << QRect(QPoint(1, 2), QPoint(3, 3));
}

void MappingTableModelTest::tellsViewsChangedBlock()
{
    QFETCH(QString, operation);
    QFETCH(QRect, block);

    MappingTableModel model;
    configure(model, 3);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    if (operation == QLatin1String("cell"))
        model.setCellText(4, 1, QStringLiteral("x"));
    else if (operation == QLatin1String("block"))
        model.setCells(QStringLiteral("Paste"),
                       {{2, 0, "a"}, {2, 1, "b"}, {2, 2, "c"}, {3, 0, "d"}, {3, 1, "e"}, {3, 2, "f"}});
    else if (operation == QLatin1String("scattered"))
        model.setCells(QStringLiteral("Paste"), {{5, 0, "a"}, {1, 2, "b"}});
    else if (operation == QLatin1String("delete"))
        model.Delete_Row(2);
    else
        QVERIFY(model.insertDataRow(3));

    // One notice for the whole step, and the same for its undo and redo.
    model.history().undo();
    model.history().redo();
    QCOMPARE(changed.size(), 3);
    for (const QList<QVariant>& notice : changed) {
        const QModelIndex topLeft = notice[0].toModelIndex();
        const QModelIndex bottomRight = notice[1].toModelIndex();
        QCOMPARE(QRect(QPoint(topLeft.column(), topLeft.row()), QPoint(bottomRight.column(), bottomRight.row())), block);
    }
}

QTEST_GUILESS_MAIN(MappingTableModelTest)
#include "tst_mapping_table_model.moc"

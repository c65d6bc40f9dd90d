/*
 * Tests writeMappingDocument and readMappingDocument with the sdo server, sdo client, pdo and
 * NodeGuard layouts. A table is a list of rows of cell texts in the layout's column order.
 * writeMappingDocument returns an error that is empty on success. readMappingDocument returns one
 * table per list, an optional error, and a count of rows left out. On reading, some cells are put
 * into a normal form: Index becomes `$` with four hex digits, SubIndex `$` with two, and Cob_Id
 * `$` with three. The tests check exact written bytes and what a read gives back, including
 * errors, defaults for missing attributes and rows cut off beyond a list's limit.
 */
#include "project/mapping_documents.h"
#include "support/test_files.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tessaro;

class MappingDocumentsTest : public QObject {
    Q_OBJECT
private slots:
    void sdoServerRowWrittenAndNormalised();
    void emptyTablesWriteBareLists_data();
    void emptyTablesWriteBareLists();
    void listEndsAtFirstEmptyCell();
    void nodeGuardEndsAtNegativeNode();
    void missingSwapDefaults_data();
    void missingSwapDefaults();
    void loadErrors_data();
    void loadErrors();
    void extraRowsAreLeftOutAndCounted();
    void missingFileGivesEmptyTables();
};

// The table has six cells per row, but the writer puts IdDev="1" before them. The read gives back
// six cells, with Index 8192 as `$2000` and SubIndex 1 as `$01`; the other cells are kept as
// written.
void MappingDocumentsTest::sdoServerRowWrittenAndNormalised()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sdo.xml"));
    const MappingTable in = {{"8192", "1", "2", "10", "0x02", ""}};
    // The `{}` second table is written as a bare `<ProfiBUS_OUT/>`.
    QVERIFY(!writeMappingDocument(sdoServerLayout(), path, {in, {}}));
    QCOMPARE(readBytes(path),
             QByteArray("<CanOpen_to_ProfiBus><ProfiBUS_IN><row IdDev=\"1\" Index=\"8192\" SubIndex=\"1\" NByte=\"2\" "
                        "Add_Profi=\"10\" Swap=\"0x02\" Mnemonic=\"\"/></ProfiBUS_IN><ProfiBUS_OUT/></CanOpen_to_ProfiBus>"));

    const MappingReadResult read = readMappingDocument(sdoServerLayout(), path);
    QVERIFY(!read.error);
    QCOMPARE(read.tables[0], (MappingTable{{"$2000", "$01", "2", "10", "0x02", ""}}));
    QCOMPARE(read.tables[1], MappingTable{});
}

// `which` indexes the layouts array in emptyTablesWriteBareLists, in the order of these rows.
// NodeGuard.xml has no list element of its own, so its empty form is just the root.
void MappingDocumentsTest::emptyTablesWriteBareLists_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("sdo.xml") << 0 << QByteArray("<CanOpen_to_ProfiBus><ProfiBUS_IN/><ProfiBUS_OUT/></CanOpen_to_ProfiBus>");
    QTest::newRow("sdo_client.xml") << 1 << QByteArray("<CanOpen_to_ProfiBus><ProfiBUS_IN/><ProfiBUS_OUT/></CanOpen_to_ProfiBus>");
    QTest::newRow("pdo.xml") << 2 << QByteArray("<Profibus_to_PDO><Profi_IN_to_TPDO/><Profi_OUT_to_TPDO/></Profibus_to_PDO>");
    QTest::newRow("NodeGuard.xml") << 3 << QByteArray("<Node_Guarding/>");
}

void MappingDocumentsTest::emptyTablesWriteBareLists()
{
    QFETCH(int, which);
    QFETCH(QByteArray, expected);
    const MappingDocumentLayout* layouts[] = {&sdoServerLayout(), &sdoClientLayout(), &pdoLayout(), &nodeGuardLayout()};
    QTemporaryDir dir;
    const QString path = dir.filePath(layouts[which]->fileName);
    // Passing `{}` gives no tables at all, yet the writer still writes every list of the layout.
    // The read then gives back tableCount() tables, all empty.
    QVERIFY(!writeMappingDocument(*layouts[which], path, {}));
    QCOMPARE(readBytes(path), expected);
    const MappingReadResult read = readMappingDocument(*layouts[which], path);
    QVERIFY(!read.error);
    QCOMPARE(read.tables.size(), layouts[which]->tableCount());
    for (const MappingTable& t : read.tables)
        QVERIFY(t.isEmpty());
}

// In the pdo layout, a row whose Cob_Id cell is empty ends its list when written. The third row
// therefore stops the list, and the fourth row, `0x184`, is never written. An empty Mnemonic does
// not end the list, as the `blankFirst` row shows. On reading, `0x181` becomes `$181`.
void MappingDocumentsTest::listEndsAtFirstEmptyCell()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pdo.xml"));
    const MappingTable table = {{"0x181", "2", "0", "0x00", "a"},
                                {"$182", "1", "2", "0x00", "b"},
                                {"", "1", "3", "0x00", "c"},
                                {"0x184", "1", "4", "0x00", "d"}};
    const MappingTable blankFirst = {{" ", "1", "0", "0x00", ""}};
    QVERIFY(!writeMappingDocument(pdoLayout(), path, {table, blankFirst}));
    const MappingReadResult read = readMappingDocument(pdoLayout(), path);
    QCOMPARE(read.tables[0], (MappingTable{{"$181", "2", "0", "0x00", "a"}, {"$182", "1", "2", "0x00", "b"}}));
    // A blank is not an empty cell; it is stored (and reads back as 0).
    QCOMPARE(read.tables[1], (MappingTable{{"$000", "1", "0", "0x00", ""}}));
}

// In NodeGuard.xml a negative NodeID ends the list. The "-3" row and the "6" row after it are not
// written, so only node 5 is stored.
void MappingDocumentsTest::nodeGuardEndsAtNegativeNode()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("NodeGuard.xml"));
    QVERIFY(!writeMappingDocument(nodeGuardLayout(), path, {{{"5", "100", "3", "pump"}, {"-3", "1", "1", ""}, {"6", "1", "1", ""}}}));
    QCOMPARE(readBytes(path), QByteArray("<Node_Guarding><row NodeID=\"5\" GuardTime=\"100\" LifeTimeFactor=\"3\" "
                                         "Mnemonic=\"pump\"/></Node_Guarding>"));
}

// With no Swap attribute, the default depends on the layout: "0" in sdo.xml and "0x00" in pdo.xml.
void MappingDocumentsTest::missingSwapDefaults_data()
{
    QTest::addColumn<bool>("pdo");
    QTest::addColumn<QString>("swap");
    QTest::newRow("sdo.xml") << false << "0";
    QTest::newRow("pdo.xml") << true << "0x00";
}

// Besides the Swap default, each read puts the stored numbers into normal form: Cob_Id 385 becomes
// `$181`, Index 0x2001 becomes `$2001`, and SubIndex 255 becomes `$FF`.
void MappingDocumentsTest::missingSwapDefaults()
{
    QFETCH(bool, pdo);
    QFETCH(QString, swap);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.xml"));
    if (pdo) {
        writeBytes(path, "<Profibus_to_PDO><Profi_IN_to_TPDO><row Cob_Id=\"385\" Dimension=\"1\" Pos_PRofi=\"0\" "
                         "Mnemonic=\"\"/></Profi_IN_to_TPDO><Profi_OUT_to_TPDO/></Profibus_to_PDO>");
        QCOMPARE(readMappingDocument(pdoLayout(), path).tables[0][0], (MappingRow{"$181", "1", "0", swap, ""}));
    } else {
        writeBytes(path, "<CanOpen_to_ProfiBus><ProfiBUS_IN/><ProfiBUS_OUT><row IdDev=\"1\" Index=\"0x2001\" "
                         "SubIndex=\"255\" NByte=\"1\" Add_Profi=\"0\" Mnemonic=\"m\"/></ProfiBUS_OUT></CanOpen_to_ProfiBus>");
        QCOMPARE(readMappingDocument(sdoServerLayout(), path).tables[1][0], (MappingRow{"$2001", "$FF", "1", "0", swap, "m"}));
    }
}

// `rowsRead` is how many rows of the first table the read keeps despite the error. The
// missing-attribute case still returns row 1, which was read before row 2 failed.
void MappingDocumentsTest::loadErrors_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("rowsRead");

    QTest::newRow("missing list") << QByteArray("<CanOpen_to_ProfiBus><ProfiBUS_IN/></CanOpen_to_ProfiBus>")
                                  << "list ProfiBUS_OUT: the list is missing" << 0;
    QTest::newRow("missing attribute")
        << QByteArray("<CanOpen_to_ProfiBus><ProfiBUS_IN><row IdDev=\"1\" Index=\"1\" SubIndex=\"1\" NByte=\"1\" "
                      "Add_Profi=\"1\" Mnemonic=\"\"/><row IdDev=\"1\" Index=\"1\" SubIndex=\"1\" Add_Profi=\"1\" "
                      "Mnemonic=\"\"/></ProfiBUS_IN><ProfiBUS_OUT/></CanOpen_to_ProfiBus>")
        << "list ProfiBUS_IN, row 2, attribute NByte: the attribute is missing" << 1;
}

void MappingDocumentsTest::loadErrors()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, error);
    QFETCH(int, rowsRead);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sdo.xml"));
    writeBytes(path, document);
    const MappingReadResult read = readMappingDocument(sdoServerLayout(), path);
    QVERIFY(read.error);
    QCOMPARE(read.error->text(), shownPath(path) + QStringLiteral(": ") + error);
    // Rows read before the failing row are kept in the result, so a caller can show them even
    // after a load error.
    QCOMPARE(read.tables[0].size(), rowsRead);
}

// NodeGuard.xml holds at most 32 rows: of 35 rows, the first 32 in document order are kept (the
// last has NodeID "32"). The 3 rows left out are counted, and this is not an error.
void MappingDocumentsTest::extraRowsAreLeftOutAndCounted()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("NodeGuard.xml"));
    QByteArray xml = "<Node_Guarding>";
    for (int i = 1; i <= 35; ++i)
        xml += QStringLiteral("<row NodeID=\"%1\" GuardTime=\"1\" LifeTimeFactor=\"1\" Mnemonic=\"\"/>").arg(i).toUtf8();
    writeBytes(path, xml + "</Node_Guarding>");
    const MappingReadResult read = readMappingDocument(nodeGuardLayout(), path);
    QVERIFY(!read.error);
    QCOMPARE(read.tables[0].size(), 32);
    QCOMPARE(read.tables[0].last()[0], QStringLiteral("32"));
    QCOMPARE(read.totalRowsLeftOut(), 3);
}

// A missing file is not an error: the sdo client layout gives its two tables, both empty.
void MappingDocumentsTest::missingFileGivesEmptyTables()
{
    const MappingReadResult read = readMappingDocument(sdoClientLayout(), QStringLiteral("/nonexistent/sdo_client.xml"));
    QVERIFY(!read.error);
    QCOMPARE(read.tables, (QList<MappingTable>{{}, {}}));
}

QTEST_APPLESS_MAIN(MappingDocumentsTest)
#include "tst_mapping_documents.moc"

/*
 * Builds images from temporary projects and checks the table area from offset 2048 and the header
 * fields that describe it. Rows become fixed-size records: 8 bytes for SDO and PDO rows, 4 for
 * node guarding rows. Tables are written in the order SDO server, SDO client, PDO, node guarding,
 * with each list's rows in document order. The header gives each table's address and row counts,
 * and each list stops at its row limit. An unreadable document fails the build with its path,
 * list, row and attribute.
 */
#include "support/test_files.h"
#include "image_test_project.h"

#include <QTest>

using namespace tessaro;

// The table area: one record per row in the documents' order, the row limits,
// the table addresses and the crossed PDO counts; errors name document, list,
// row and attribute.
class ImageTablesTest : public QObject {
    Q_OBJECT
private slots:
    void rowRecord_data();
    void rowRecord();
    void tablesAndAddresses();
    void pdoCountsAreCrossed();
    void rowLimit_data();
    void rowLimit();
    void unreadableDocument_data();
    void unreadableDocument();
};

void ImageTablesTest::rowRecord_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QByteArray>("record");

    QTest::newRow("SDO server row without Swap")
        << "sdo.xml"
        << sdoXml(rowXml({{"IdDev", "1"}, {"Index", "8192"}, {"SubIndex", "1"}, {"NByte", "2"}, {"Add_Profi", "10"},
                          {"Mnemonic", ""}}), {})
        << bytesFromHex("00 20 01 02 0A 00 00 00");
    QTest::newRow("SDO server row, swap 0x0E, $ forms, cut to the field")
        << "sdo.xml"
        << sdoXml({}, rowXml({{"IdDev", "1"}, {"Index", "$15FFF"}, {"SubIndex", "-1"}, {"NByte", "4"},
                              {"Add_Profi", "0x10"}, {"Swap", "0x0E"}, {"Mnemonic", "Speed"}}))
        << bytesFromHex("FF 5F FF 04 10 0E 00 00");
    QTest::newRow("SDO server row, Swap not an integer counts as 0")
        << "sdo.xml"
        << sdoXml(rowXml({{"Index", "8192"}, {"SubIndex", "1"}, {"NByte", "2"}, {"Add_Profi", "10"}, {"Swap", "0x"}}), {})
        << bytesFromHex("00 20 01 02 0A 00 00 00");
    QTest::newRow("SDO client row: index low byte repeated")
        << "sdo_client.xml"
        << sdoXml(rowXml({{"IdDev", "5"}, {"Index", "0x1018"}, {"SubIndex", "1"}, {"NByte", "4"}, {"Add_Profi", "0"},
                          {"Swap", "0"}, {"Mnemonic", ""}}), {})
        << bytesFromHex("18 10 05 01 04 00 00 18");
    QTest::newRow("SDO client row without Swap")
        << "sdo_client.xml"
        << sdoXml({}, rowXml({{"IdDev", "127"}, {"Index", "0x2001"}, {"SubIndex", "2"}, {"NByte", "2"}, {"Add_Profi", "6"}}))
        << bytesFromHex("01 20 7F 02 02 06 00 01");
    QTest::newRow("PDO row")
        << "pdo.xml"
        << pdoXml(rowXml({{"Cob_Id", "0x181"}, {"Dimension", "8"}, {"Pos_PRofi", "16"}, {"Swap", "0"}, {"Mnemonic", ""}}), {})
        << bytesFromHex("81 01 08 10 00 00 00 00");
    QTest::newRow("PDO row with swap 0xFE")
        << "pdo.xml"
        << pdoXml({}, rowXml({{"Cob_Id", "$201"}, {"Dimension", "8"}, {"Pos_PRofi", "0"}, {"Swap", "0xFE"}, {"Mnemonic", ""}}))
        << bytesFromHex("01 02 08 00 FE 00 00 00");
    QTest::newRow("node guarding row")
        << "NodeGuard.xml"
        << nodeGuardXml(rowXml({{"NodeID", "3"}, {"GuardTime", "1000"}, {"LifeTimeFactor", "3"}, {"Mnemonic", ""}}))
        << bytesFromHex("E8 03 03 03");
    QTest::newRow("row element names are not tested")
        << "NodeGuard.xml"
        << nodeGuardXml("<node NodeID=\"0x7F\" GuardTime=\"65535\" LifeTimeFactor=\"255\" Mnemonic=\"\"/>")
        << bytesFromHex("FF FF 7F FF");
}

void ImageTablesTest::rowRecord()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, document);
    QFETCH(QByteArray, record);

    TestProject project;
    project.write(fileName, document);
    const Result<QByteArray> image = project.build();
    QVERIFY2(image.ok(), errorText(image).constData());
    QCOMPARE(image->mid(2048).toHex(' '), record.toHex(' '));
}

void ImageTablesTest::tablesAndAddresses()
{
    // Two ProfiBUS_IN rows and one ProfiBUS_OUT row, no sdo_client.xml, one row in each
    // PDO list and two node guarding rows.
    TestProject project;
    project.write("sdo.xml", sdoXml(rowXml(sdoRow("0x2000", "1", "0")) + rowXml(sdoRow("0x2001", "2", "1")),
                                    rowXml(sdoRow("0x2100", "4", "0"))));
    project.write("pdo.xml", pdoXml(rowXml(pdoRow("0x181", "8", "16")), rowXml(pdoRow("0x201", "2", "4"))));
    project.write("NodeGuard.xml", nodeGuardXml(rowXml(nodeGuardRow("3")) + rowXml(nodeGuardRow("4"))));
    const Result<QByteArray> image = project.build();
    QVERIFY2(image.ok(), errorText(image).constData());

    // 2048 + 3 server records × 8 + 2 PDO records × 8 + 2 node guarding records × 4 = 2096.
    QCOMPARE(image->size(), 2096);
    // Each table's address is 0x68800 plus the bytes of the tables before it. The server table's 3
    // × 8 = 0x18 bytes give 0x68818, which stays the same after the empty client table. Two PDO
    // records then give 0x68828.
    QCOMPARE(image->mid(68, 44).toHex(' '),
             bytesFromHex("00 88 06 00  02 00 00 00  01 00 00 00"     // SDO server at 0x68800, 2 IN, 1 OUT
                          "18 88 06 00  00 00 00 00  00 00 00 00"     // SDO client at 0x68818, none
                          "18 88 06 00  01 00 00 00  01 00 00 00"     // PDO at 0x68818, 1 OUT, 1 IN
                          "28 88 06 00  02 00 00 00")                 // node guarding at 0x68828, 2
                 .toHex(' '));
    QCOMPARE(image->mid(2048).toHex(' '),
             bytesFromHex("00 20 01 01 00 00 00 00  01 20 01 02 01 00 00 00  00 21 01 04 00 00 00 00"
                          "81 01 08 10 00 00 00 00  01 02 02 04 00 00 00 00"
                          "E8 03 03 03  E8 03 04 03")
                 .toHex(' '));
}

void ImageTablesTest::pdoCountsAreCrossed()
{
    // The header gives the Profi_OUT_to_TPDO count first; the table area holds the
    // Profi_IN_to_TPDO rows first.
    TestProject project;
    project.write("pdo.xml", pdoXml(rowXml(pdoRow("0x181", "1", "0")) + rowXml(pdoRow("0x182", "1", "1")),
                                    rowXml(pdoRow("0x201", "1", "0"))));
    const Result<QByteArray> image = project.build();
    QVERIFY2(image.ok(), errorText(image).constData());
    // Offset 92 holds the PDO address, 96 the one Profi_OUT_to_TPDO row and 100 the two
    // Profi_IN_to_TPDO rows. Node guarding follows at 0x68818, since the three PDO records take 24
    // bytes.
    QCOMPARE(image->mid(92, 16).toHex(' '), bytesFromHex("00 88 06 00  01 00 00 00  02 00 00 00  18 88 06 00").toHex(' '));
    // In the table area the two IN rows come first, at 2048 and 2056, and the OUT row follows at
    // 2064.
    QCOMPARE(image->mid(2048, 2).toHex(' '), QByteArray("81 01"));
    QCOMPARE(image->mid(2056, 2).toHex(' '), QByteArray("82 01"));
    QCOMPARE(image->mid(2064, 2).toHex(' '), QByteArray("01 02"));
}

void ImageTablesTest::rowLimit_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("countOffset");
    QTest::addColumn<QByteArray>("count");
    QTest::addColumn<int>("length");

    // The rows beyond the limit lack attributes: they are never read.
    const QByteArray broken = "<row/>";
    // The limits are 244 rows for each SDO list, 30 for each PDO list and 32 for node guarding.
    // The image grows only by the rows taken: 2048 + 244 × 8 = 4000 here.
    QTest::newRow("250 ProfiBUS_IN rows: 244 taken")
        << "sdo.xml" << sdoXml(repeatedRows(sdoRow("0x2000", "1", "0"), 244) + broken.repeated(6), {})
        << 72 << bytesFromHex("F4 00 00 00") << 2048 + 244 * 8;
    QTest::newRow("245 SDO client ProfiBUS_OUT rows: 244 taken")
        << "sdo_client.xml"
        << sdoXml({}, repeatedRows({{"IdDev", "2"}, {"Index", "0"}, {"SubIndex", "0"}, {"NByte", "1"}, {"Add_Profi", "0"}}, 244)
                          + broken)
        << 88 << bytesFromHex("F4 00 00 00") << 2048 + 244 * 8;
    QTest::newRow("31 Profi_IN_to_TPDO rows: 30 taken")
        << "pdo.xml" << pdoXml(repeatedRows(pdoRow("0x181", "1", "0"), 30) + broken, {})
        << 100 << bytesFromHex("1E 00 00 00") << 2048 + 30 * 8;
    QTest::newRow("33 node guarding rows: 32 taken")
        << "NodeGuard.xml" << nodeGuardXml(repeatedRows(nodeGuardRow("1"), 32) + broken)
        << 108 << bytesFromHex("20 00 00 00") << 2048 + 32 * 4;
    // Exactly 244 rows are all kept, so a list at the limit loses nothing.
    QTest::newRow("244 ProfiBUS_OUT rows: all taken")
        << "sdo.xml" << sdoXml({}, repeatedRows(sdoRow("0x2000", "1", "0"), 244))
        << 76 << bytesFromHex("F4 00 00 00") << 2048 + 244 * 8;
}

void ImageTablesTest::rowLimit()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, document);
    QFETCH(int, countOffset);
    QFETCH(QByteArray, count);
    QFETCH(int, length);

    TestProject project;
    project.write(fileName, document);
    const Result<QByteArray> image = project.build();
    QVERIFY2(image.ok(), errorText(image).constData());
    // The length shows how many records were written and the count at countOffset what the header
    // claims, and both must match the limit.
    QCOMPARE(image->size(), length);
    QCOMPARE(image->mid(countOffset, 4).toHex(' '), count.toHex(' '));
}

void ImageTablesTest::unreadableDocument_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("error");  // after the document's path and ": "

    const Attributes noSwap = {{"Cob_Id", "0x181"}, {"Dimension", "8"}, {"Pos_PRofi", "0"}, {"Mnemonic", ""}};
    // The first list is fine, and the second list's second row lacks Swap. Rows are numbered from
    // 1 within their own list.
    QTest::newRow("PDO row without Swap")
        << "pdo.xml" << pdoXml(rowXml(pdoRow("0x181", "8", "0")), rowXml(pdoRow("0x182", "1", "0")) + rowXml(noSwap))
        << "list Profi_OUT_to_TPDO, row 2, attribute Swap: the attribute is missing";
    QTest::newRow("SDO server list missing")
        << "sdo.xml" << QByteArray("<CanOpen_to_ProfiBus><ProfiBUS_IN/></CanOpen_to_ProfiBus>")
        << "list ProfiBUS_OUT: the list is missing";
    // "2 " has a trailing space, which is enough for NByte to be rejected, and the message quotes
    // the text as written.
    QTest::newRow("SDO server NByte not an integer")
        << "sdo.xml" << sdoXml(rowXml(sdoRow("0x2000", "1", "0")) + rowXml(sdoRow("0x2000", "2 ", "0")), {})
        << "list ProfiBUS_IN, row 2, attribute NByte: \"2 \" is not an integer";
    QTest::newRow("SDO server Add_Profi missing")
        << "sdo.xml" << sdoXml(rowXml({{"Index", "0x2000"}, {"SubIndex", "0"}, {"NByte", "1"}, {"Swap", "0"}}), {})
        << "list ProfiBUS_IN, row 1, attribute Add_Profi: the attribute is missing";
    QTest::newRow("SDO client IdDev missing")
        << "sdo_client.xml" << sdoXml({}, rowXml({{"Index", "0x1000"}, {"SubIndex", "0"}, {"NByte", "1"}, {"Add_Profi", "0"}}))
        << "list ProfiBUS_OUT, row 1, attribute IdDev: the attribute is missing";
    // NodeGuard.xml errors name no list, only the row and the attribute.
    QTest::newRow("node guarding GuardTime not an integer")
        << "NodeGuard.xml"
        << nodeGuardXml(rowXml(nodeGuardRow("1")) + rowXml(nodeGuardRow("2"))
                        + rowXml({{"NodeID", "3"}, {"GuardTime", "1.5"}, {"LifeTimeFactor", "3"}}))
        << "row 3, attribute GuardTime: \"1.5\" is not an integer";
    // The document is 35 characters on one line, so the parser stops at column 35.
    QTest::newRow("not XML") << "pdo.xml" << QByteArray("<Profibus_to_PDO><Profi_IN_to_TPDO>")
                             << "line 1, column 35: Premature end of document.";
    // An empty document marks this row: unreadableDocument then makes a folder at the document's
    // path instead of writing a file.
    QTest::newRow("a folder in place of the document") << "NodeGuard.xml" << QByteArray()
                                                       << "this is a folder, not a file";
}

void ImageTablesTest::unreadableDocument()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, document);
    QFETCH(QString, error);

    TestProject project;
    project.write("ParGen.xml", parGenXml());
    if (document.isEmpty())
        QVERIFY(QDir().mkpath(project.path(fileName)));
    else
        project.write(fileName, document);
    const Result<QByteArray> image = project.build();
    QVERIFY(!image.ok());
    // Every message starts with the shown path of the failing document, followed by ": ".
    QCOMPARE(image.error().text(), shownPath(project.path(fileName)) + ": " + error);
}

QTEST_GUILESS_MAIN(ImageTablesTest)
#include "tst_image_tables.moc"

/*
 * Tests the objects map that Prepare_Objects_Map builds from the project documents when GDS_PDO is
 * 1, and the image built from it. The map gives each row a position in the input or output area
 * and counts the bytes each area needs. The start-up bytes, the triggered SDO and the node
 * guarding bits are placed after the rows. The image then writes these positions into the records
 * and the counters into the header, in place of the ParGen values. With any other GDS_PDO the map
 * is off and the stored values are written unchanged.
 */
#include "support/test_files.h"
#include "image_test_project.h"

#include "image/objects_map.h"

#include <QTest>

using namespace tessaro;

// With GDS_PDO 1 the builder places every row itself, in a fixed order of lists,
// and the start-up bytes, the triggered SDO and the node guarding bits follow.
using Documents = QList<QPair<QString, QByteArray>>;

class ObjectsMapTest : public QObject {
    Q_OBJECT
private slots:
    void placesRowsAndStartUpBytes();
    void counters_data();
    void counters();
    void offWhenGdsPdoIsNotOne();
    void needsEverySizeAttribute();

private:
    // Reads every project document from the project folder and returns the read error, if any,
    // before the map is prepared.
    static Result<ObjectsMap> prepare(const TestProject& project)
    {
        const auto documents = loadProjectDocuments(ProjectDocumentPaths::inFolder(project.folder()));
        if (!documents)
            return documents.error();
        return Prepare_Objects_Map(*documents);
    }
};

namespace {

// Collects each row's position, in the order that rowsOf gives the rows of one list.
QList<qint64> positions(const ObjectsMap& map, MappingList list)
{
    QList<qint64> result;
    for (const AreaPlace& place : map.rowsOf(list))
        result << place.position;
    return result;
}

} // namespace

void ObjectsMapTest::placesRowsAndStartUpBytes()
{
    // The stored addresses (40 and up) are not used; Add_Profi may even be missing.
    TestProject project;
    project.write("ParGen.xml", parGenXml({{"GDS_PDO", "1"}, {"En_Start_Up", "1"}, {"Com_Start_Up", "40"},
                                           {"Status_Start_Up", "41"}, {"Profi_NB_IN", QString()}}));
    project.write("sdo.xml", sdoXml(rowXml(sdoRow("0x2000", "2", "40")) + rowXml(sdoRow("0x2001", "4", "42")),
                                    rowXml({{"Index", "0x2100"}, {"SubIndex", "0"}, {"NByte", "1"}, {"Swap", "0"}})));
    project.write("pdo.xml", pdoXml(rowXml(pdoRow("0x181", "8", "40")), rowXml(pdoRow("0x201", "2", "40"))));

    const Result<ObjectsMap> map = prepare(project);
    QVERIFY2(map.ok(), errorText(map).constData());
    QVERIFY(map->enabled);
    // The server IN rows of 2 and 4 bytes sit at 0 and 2 in the input area, and the 1-byte OUT row
    // sits at 0 in the output area.
    QCOMPARE(positions(*map, MappingList::SdoServerIn), (QList<qint64>{0, 2}));
    QCOMPARE(positions(*map, MappingList::SdoServerOut), (QList<qint64>{0}));
    // PDO rows follow the server rows in each area: the IN row at 6, after 2 + 4 bytes, and the
    // OUT row at 1, after 1 byte.
    QCOMPARE(positions(*map, MappingList::PdoIn), (QList<qint64>{6}));
    QCOMPARE(positions(*map, MappingList::PdoOut), (QList<qint64>{1}));
    QCOMPARE(map->rowsOf(MappingList::SdoServerIn).last().size, 4);
    // The start-up command takes input byte 14, after 6 + 8 bytes, giving 15 in all. The status
    // takes output byte 3, after 1 + 2 bytes, giving 4.
    QCOMPARE(map->startUpCommandPosition, 14);
    QCOMPARE(map->startUpStatusPosition, 3);
    QCOMPARE(map->inputAreaCounter, 15);
    QCOMPARE(map->outputAreaCounter, 4);

    const Result<QByteArray> image = project.build();
    QVERIFY2(image.ok(), errorText(image).constData());
    // The output-area count at 44, the input-area count at 48, the start-up
    // command position from the input area: the layout the device reads.
    QCOMPARE(image->mid(44, 8).toHex(' '), bytesFromHex("04 00 00 00 0F 00 00 00").toHex(' '));
    // The placed start-up positions 14 and 3 replace the stored 40 and 41, and GDS_PDO 1 is stored
    // at 156.
    QCOMPARE(image->mid(112, 4).toHex(' '), bytesFromHex("0E 00 03 00").toHex(' '));
    QCOMPARE(image->mid(156, 4).toHex(' '), bytesFromHex("01 00 00 00").toHex(' '));
    // Each record's Add_Profi or Pos_PRofi byte now holds the placed position (0, 2, 0, 6, 1)
    // instead of the stored 40 or 42.
    QCOMPARE(image->mid(2048).toHex(' '),
             bytesFromHex("00 20 01 02 00 00 00 00  01 20 01 04 02 00 00 00  00 21 00 01 00 00 00 00"
                          "81 01 08 06 00 00 00 00  01 02 02 01 00 00 00 00")
                 .toHex(' '));
}

void ObjectsMapTest::counters_data()
{
    QTest::addColumn<Attributes>("parGen");
    QTest::addColumn<Documents>("documents");
    QTest::addColumn<qint64>("inputCounter");
    QTest::addColumn<qint64>("outputCounter");
    QTest::addColumn<QByteArray>("areaBytes");  // header offsets 44 to 51

    const Attributes clientRow = {{"IdDev", "2"}, {"Index", "0x1000"}, {"SubIndex", "0"}, {"NByte", "4"}, {"Swap", "0"}};

    QTest::newRow("nothing to place") << Attributes{{"GDS_PDO", "1"}} << Documents{} << qint64(0) << qint64(0)
                                      << bytesFromHex("00 00 00 00 00 00 00 00");
    // The first sdo_client list, ProfiBUS_IN, fills the output area with 1 row × 4 = 4 bytes, and
    // the second fills the input area with 2 × 4 = 8.
    QTest::newRow("SDO client lists: ProfiBUS_IN in the output area")
        << Attributes{{"GDS_PDO", "1"}}
        << Documents{{"sdo_client.xml", sdoXml(rowXml(clientRow), rowXml(clientRow) + rowXml(clientRow))}}
        << qint64(8) << qint64(4) << bytesFromHex("04 00 00 00 08 00 00 00");
    QTest::newRow("triggered SDO: 11 input bytes, 5 output bytes")
        << Attributes{{"GDS_PDO", "1"}, {"TSDO_Enable", "1"}} << Documents{} << qint64(11) << qint64(5)
        << bytesFromHex("05 00 00 00 0B 00 00 00");
    // With Node_Guard on, each node takes one bit, rounded up to whole bytes. So 9 nodes need 2
    // bytes and 40 need 5, although the table keeps only 32 rows.
    QTest::newRow("node guarding: 9 nodes take 2 output bytes")
        << Attributes{{"GDS_PDO", "1"}, {"Node_Guard", "1"}}
        << Documents{{"NodeGuard.xml", nodeGuardXml(repeatedRows(nodeGuardRow("1"), 9))}} << qint64(0) << qint64(2)
        << bytesFromHex("02 00 00 00 00 00 00 00");
    QTest::newRow("node guarding: all 40 nodes count, not only 32")
        << Attributes{{"GDS_PDO", "1"}, {"Node_Guard", "1"}}
        << Documents{{"NodeGuard.xml", nodeGuardXml(repeatedRows(nodeGuardRow("1"), 40))}} << qint64(0) << qint64(5)
        << bytesFromHex("05 00 00 00 00 00 00 00");
    QTest::newRow("node guarding off: no bytes")
        << Attributes{{"GDS_PDO", "1"}}
        << Documents{{"NodeGuard.xml", nodeGuardXml(repeatedRows(nodeGuardRow("1"), 9))}} << qint64(0) << qint64(0)
        << bytesFromHex("00 00 00 00 00 00 00 00");
    // 500 input bytes are counted in full, but the header byte keeps 500 mod 256 = 244, which is
    // 0xF4.
    QTest::newRow("250 ProfiBUS_IN rows of 2 bytes all count; header keeps the low 8 bits")
        << Attributes{{"GDS_PDO", "1"}}
        << Documents{{"sdo.xml", sdoXml(repeatedRows(sdoRow("0x2000", "2", "0"), 250), {})}} << qint64(500) << qint64(0)
        << bytesFromHex("00 00 00 00 F4 00 00 00");
    // Input: 3 PDO bytes, 1 start-up command byte and 11 triggered-SDO bytes. Output: 2 PDO bytes,
    // 1 start-up status byte, 5 triggered-SDO bytes and 1 byte for the one guarded node.
    QTest::newRow("start-up, triggered SDO and node guarding after the rows")
        << Attributes{{"GDS_PDO", "1"}, {"En_Start_Up", "1"}, {"TSDO_Enable", "1"}, {"Node_Guard", "1"}}
        << Documents{{"pdo.xml", pdoXml(rowXml(pdoRow("0x181", "3", "0")), rowXml(pdoRow("0x201", "2", "0")))},
                     {"NodeGuard.xml", nodeGuardXml(rowXml(nodeGuardRow("1")))}}
        << qint64(3 + 1 + 11) << qint64(2 + 1 + 5 + 1) << bytesFromHex("09 00 00 00 0F 00 00 00");
}

void ObjectsMapTest::counters()
{
    QFETCH(Attributes, parGen);
    QFETCH(Documents, documents);
    QFETCH(qint64, inputCounter);
    QFETCH(qint64, outputCounter);
    QFETCH(QByteArray, areaBytes);

    TestProject project;
    project.write("ParGen.xml", parGenXml(parGen));
    for (const auto& [fileName, xml] : documents)
        project.write(fileName, xml);
    const Result<ObjectsMap> map = prepare(project);
    QVERIFY2(map.ok(), errorText(map).constData());
    QCOMPARE(map->inputAreaCounter, inputCounter);
    QCOMPARE(map->outputAreaCounter, outputCounter);

    const Result<QByteArray> image = project.build();
    QVERIFY2(image.ok(), errorText(image).constData());
    QCOMPARE(image->mid(44, 8).toHex(' '), areaBytes.toHex(' '));
}

void ObjectsMapTest::offWhenGdsPdoIsNotOne()
{
    TestProject project;
    project.write("ParGen.xml", parGenXml({{"GDS_PDO", "2"}, {"En_Start_Up", "1"}, {"Com_Start_Up", "20"},
                                           {"Status_Start_Up", "21"}, {"Profi_NB_IN", "30"}, {"Profi_NB_OUT", "31"}}));
    project.write("sdo.xml", sdoXml(rowXml(sdoRow("0x2000", "2", "10")), {}));
    // prepare still succeeds with GDS_PDO 2, but it returns a map whose enabled flag is off.
    QVERIFY(!prepare(project)->enabled);

    const Result<QByteArray> image = project.build();
    QVERIFY2(image.ok(), errorText(image).constData());
    // The stored Profi_NB_IN 30, Profi_NB_OUT 31, start-up positions 20 and 21, and the row's
    // Add_Profi 10 at record byte 4 are all written as given.
    QCOMPARE(image->mid(44, 8).toHex(' '), bytesFromHex("1E 00 00 00 1F 00 00 00").toHex(' '));
    QCOMPARE(image->mid(112, 4).toHex(' '), bytesFromHex("14 00 15 00").toHex(' '));
    QCOMPARE(image->mid(156, 4).toHex(' '), bytesFromHex("02 00 00 00").toHex(' '));
    QCOMPARE(image->mid(2048 + 4, 1).toHex(), QByteArray("0a"));
}

void ObjectsMapTest::needsEverySizeAttribute()
{
    // Row 245 is beyond what the table takes, but its size still moves the counter.
    TestProject project;
    project.write("ParGen.xml", parGenXml({{"GDS_PDO", "1"}}));
    project.write("sdo.xml", sdoXml(repeatedRows(sdoRow("0x2000", "1", "0"), 244) + "<row Index=\"0x2000\"/>", {}));
    const Result<QByteArray> image = project.build();
    QVERIFY(!image.ok());
    // The error has the same form as for any unreadable row: path, list, row numbered from 1, and
    // attribute.
    QCOMPARE(image.error().text(),
             shownPath(project.path("sdo.xml")) + ": list ProfiBUS_IN, row 245, attribute NByte: the attribute is missing");
}

QTEST_GUILESS_MAIN(ObjectsMapTest)
#include "tst_objects_map.moc"

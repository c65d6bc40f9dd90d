/*
 * Checks the warnings that checkSdoClientRows and checkPdoRows raise when mapping tables are
 * compared against three device dictionaries, and the lines dictionaryWarningLines prints for
 * those warnings. initTestCase fills m_devices once. Each data function supplies two tables, which
 * become page 0 and page 1 in list order, together with the expected warning text. Each test
 * function formats every returned warning with described and compares the whole list, so both the
 * order and the wording of the warnings are checked. In the expected data, pages count from 0 and
 * rows count from 1 within each page.
 */
#include "devices/device_description.h"
#include "devices/dictionary_checks.h"
#include "device_files.h"
#include "editors/mapping_editor_descriptions.h"

#include <QTest>

using namespace tessaro;

// The warnings of SDO client and PDO rows against the dictionaries of a drive
// (node 5), an I/O module (node 3) and a pressure regulator (node 9), and the
// lines the command line prints for them.
class DictionaryChecksTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sdoClientRows_data();
    void sdoClientRows();
    void pdoRows_data();
    void pdoRows();
    void warningLines();

private:
    // Dictionaries keyed by node id (5, 3 and 9), filled once and read by every data row; a node
    // id not inserted here, such as 7, counts as an undefined device.
    DeviceDictionaries m_devices;
};

namespace {

// Builds a seven-cell SDO row from raw text, so a case can write the device, index, sub-index and
// size in any notation, including malformed ones. The last three cells are the same in every row,
// so only the first four cells differ between cases.
MappingRow sdoRow(const char* device, const char* index, const char* subIndex, const char* size)
{
    return {QLatin1String(device), QLatin1String(index), QLatin1String(subIndex), QLatin1String(size),
            QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("label")};
}

// Builds a five-cell PDO row from the COB-ID and Dimension text; the remaining three cells are
// fixed, so only those two cells differ between cases.
MappingRow pdoRow(const char* cobId, const char* dimension)
{
    return {QLatin1String(cobId), QLatin1String(dimension), QStringLiteral("0"), QStringLiteral("0x00"),
            QStringLiteral("label")};
}

// "page 0 row 1 column 1: node 5 has no object 0x6042"
QStringList described(const QList<DictionaryWarning>& warnings)
{
    // One line per warning, kept in the order the checker returned them, so QCOMPARE also fails
    // when the warnings come back in a different order.
    QStringList lines;
    for (const DictionaryWarning& warning : warnings)
        lines << QStringLiteral("page %1 row %2 column %3: %4")
                     .arg(warning.page)
                     .arg(warning.row)
                     .arg(warning.column)
                     .arg(warning.text);
    return lines;
}

} // namespace

// Runs once before any test function, so every data row of both tests checks against the same
// three dictionaries.
void DictionaryChecksTest::initTestCase()
{
    m_devices.insert(5, dictionaryOf("drive.eds"));
    m_devices.insert(3, dictionaryOf("io_module.eds"));
    m_devices.insert(9, dictionaryOf("pressure_regulator.eds"));
}

// The read table becomes page 0 and the write table becomes page 1; an empty expected list means
// the checker must stay silent.
void DictionaryChecksTest::sdoClientRows_data()
{
    QTest::addColumn<MappingTable>("read");
    QTest::addColumn<MappingTable>("write");
    QTest::addColumn<QStringList>("expected");

    // Every row names an existing object whose access suits its page and whose size equals NByte,
    // for example 0x6041 read with 2 bytes and 0x607A written with 4.
    QTest::newRow("rows that fit their objects")
        << MappingTable{sdoRow("5", "$6041", "$00", "2"), sdoRow("5", "$6064", "$00", "4"),
                        sdoRow("3", "$6000", "$01", "1"), sdoRow("5", "$1018", "$00", "1"),
                        sdoRow("5", "$6040", "$00", "2"), sdoRow("9", "$2104", "$00", "4")}
        << MappingTable{sdoRow("5", "$6040", "$00", "2"), sdoRow("5", "$607A", "$00", "4"),
                        sdoRow("9", "$2100", "$00", "2"), sdoRow("5", "$2000", "$02", "1"),
                        sdoRow("3", "$6200", "$02", "1")}
        << QStringList{};
    // Node, index, sub-index and size are read from hex with $ or 0x, from decimal, and with a
    // leading blank; for example 24641 = 6·4096 + 64 + 1 = 0x6041, and "x0" is accepted as
    // sub-index 0.
    QTest::newRow("numbers in any form of the integer text")
        << MappingTable{sdoRow("0x5", "24641", "0", "$2"), sdoRow(" 5", "0x6064", "x0", "4")}
        << MappingTable{}
        << QStringList{};
    // A missing object is reported at column 1 (the index) and a missing sub-object at column 2.
    // Row numbers restart on page 1, which is why the write row is "page 1 row 1".
    QTest::newRow("object or sub-object missing")
        << MappingTable{sdoRow("5", "$6042", "$00", "2"), sdoRow("5", "$6041", "$01", "2"),
                        sdoRow("3", "$6000", "$03", "1")}
        << MappingTable{sdoRow("9", "$1018", "$00", "4")}
        << QStringList{QStringLiteral("page 0 row 1 column 1: node 5 has no object 0x6042"),
                       QStringLiteral("page 0 row 2 column 2: node 5 has no object 0x6041 sub 0x01"),
                       QStringLiteral("page 0 row 3 column 2: node 3 has no object 0x6000 sub 0x03"),
                       QStringLiteral("page 1 row 1 column 1: node 9 has no object 0x1018")};
    // On the read page a wo object is flagged; on the write page both ro and const objects are
    // flagged. All of these are reported at column 1, and the object's name is quoted as it
    // stands, including "%1".
    QTest::newRow("access against the page's direction")
        << MappingTable{sdoRow("9", "$2100", "$00", "2")}
        << MappingTable{sdoRow("5", "$6041", "$00", "2"), sdoRow("3", "$6200", "$00", "1"),
                        sdoRow("5", "$1400", "$00", "1")}
        << QStringList{
               QStringLiteral("page 0 row 1 column 1: node 9 object 0x2100 sub 0x00 \"Reset counter %1\" cannot be read "
                              "(access wo)"),
               QStringLiteral("page 1 row 1 column 1: node 5 object 0x6041 sub 0x00 \"Statusword\" cannot be written "
                              "(access ro)"),
               QStringLiteral("page 1 row 2 column 1: node 3 object 0x6200 sub 0x00 \"Number of output 8-bit blocks\" "
                              "cannot be written (access ro)"),
               QStringLiteral("page 1 row 3 column 1: node 5 object 0x1400 sub 0x00 \"Highest sub-index supported\" "
                              "cannot be written (access const)")};
    // The size cell (column 3) is compared with the object's byte count. The wording switches
    // between "byte" and "bytes". Types without a fixed length are reported with their data type
    // number, and an 8-byte type against NByte 4 is reported like any other size mismatch.
    QTest::newRow("size against NByte")
        << MappingTable{sdoRow("5", "$6041", "$00", "4"), sdoRow("3", "$6000", "$02", "2"),
                        sdoRow("9", "$2101", "$00", "4"), sdoRow("9", "$2102", "$00", "4"),
                        sdoRow("9", "$2103", "$00", "1")}
        << MappingTable{sdoRow("5", "$607A", "$00", "3")}
        << QStringList{
               QStringLiteral("page 0 row 1 column 3: node 5 object 0x6041 sub 0x00 \"Statusword\" has 2 bytes, NByte is 4"),
               QStringLiteral("page 0 row 2 column 3: node 3 object 0x6000 sub 0x02 \"Read inputs 9 to 16\" has 1 byte, "
                              "NByte is 2"),
               QStringLiteral("page 0 row 3 column 3: node 9 object 0x2101 sub 0x00 \"Serial text\" has no fixed size "
                              "(data type 0x0009)"),
               QStringLiteral("page 0 row 4 column 3: node 9 object 0x2102 sub 0x00 \"Operating time\" has 8 bytes, "
                              "NByte is 4"),
               QStringLiteral("page 0 row 5 column 3: node 9 object 0x2103 sub 0x00 \"Pressure log\" has no fixed size "
                              "(data type 0x000F)"),
               QStringLiteral("page 1 row 1 column 3: node 5 object 0x607A sub 0x00 \"Target position\" has 4 bytes, "
                              "NByte is 3")};
    // A single row can raise two warnings; the access warning (column 1) comes before the size
    // warning (column 3).
    QTest::newRow("access and size both wrong")
        << MappingTable{}
        << MappingTable{sdoRow("5", "$1008", "$00", "4")}
        << QStringList{
               QStringLiteral("page 1 row 1 column 1: node 5 object 0x1008 sub 0x00 \"Manufacturer device name\" cannot "
                              "be written (access const)"),
               QStringLiteral("page 1 row 1 column 3: node 5 object 0x1008 sub 0x00 \"Manufacturer device name\" has no "
                              "fixed size (data type 0x0009)")};
    // Undefined devices, cells the editors reject themselves, and rows the
    // editors do not store (after the first empty device cell).
    QTest::newRow("rows left to the editors")
        << MappingTable{sdoRow("7", "$6042", "$00", "2"), sdoRow("", "$6042", "$00", "2"),
                        sdoRow("5", "$6042", "$00", "2")}
        << MappingTable{MappingRow{"5", "$6042"}, MappingRow{"5"}, sdoRow("5x", "$6042", "$00", "2"), sdoRow("128", "$6042", "$00", "2"),
                        sdoRow("5", "$6O42", "$00", "2"), sdoRow("5", "$10000", "$00", "2"),
                        sdoRow("5", "$6041", "$100", "2"), sdoRow("5", "$607A", "$00", ""),
                        sdoRow("5", "$607A", "$00", "four")}
        << QStringList{};
    // A first page holding only an empty row produces nothing, and it still counts as page 0, so
    // the next table is still checked and numbered as page 1.
    QTest::newRow("a page after an empty one")
        << MappingTable{sdoRow("", "", "", "")}
        << MappingTable{sdoRow("5", "$6041", "$00", "2")}
        << QStringList{QStringLiteral("page 1 row 1 column 1: node 5 object 0x6041 sub 0x00 \"Statusword\" cannot be "
                                      "written (access ro)")};
}

// Pages are passed as {read, write}; swapping them would flip which access types are flagged.
void DictionaryChecksTest::sdoClientRows()
{
    QFETCH(MappingTable, read);
    QFETCH(MappingTable, write);
    QFETCH(QStringList, expected);
    QCOMPARE(described(checkSdoClientRows({read, write}, m_devices)), expected);
}

// The transmit table becomes page 0 and the receive table becomes page 1.
void DictionaryChecksTest::pdoRows_data()
{
    QTest::addColumn<MappingTable>("transmit");
    QTest::addColumn<MappingTable>("receive");
    QTest::addColumn<QStringList>("expected");

    // Node 5 receives 0x205 and 0x305 and transmits 0x185 and 0x285 (its
    // TPDO3, 0x385, is not valid until configured); node 3 receives 0x203 and
    // transmits 0x183; node 9 transmits 0x189 and, with a 29-bit identifier, TPDO2.
    QTest::newRow("PDOs that pair with the devices' own")
        << MappingTable{pdoRow("$205", "2"), pdoRow("$305", "6"), pdoRow("$203", "2"), pdoRow("$385", "1"),
                        pdoRow("$201", "8")}
        << MappingTable{pdoRow("$185", "2"), pdoRow("$285", "6"), pdoRow("$183", "2"), pdoRow("$189", "5"),
                        pdoRow("$289", "8")}
        << QStringList{};
    // The gateway using a COB-ID in the same direction as a device is a clash, reported at column
    // 0 with the device's own PDO name. The "0x203" spelling is read just like "$203".
    QTest::newRow("the devices use the COB-ID the same way")
        << MappingTable{pdoRow("$185", "2"), pdoRow("$183", "2"), pdoRow("$189", "5")}
        << MappingTable{pdoRow("$205", "2"), pdoRow("0x203", "2"), pdoRow("$209", "8")}
        << QStringList{
               QStringLiteral("page 0 row 1 column 0: the gateway transmits COB-ID 0x185, which node 5 also transmits "
                              "(TPDO1)"),
               QStringLiteral("page 0 row 2 column 0: the gateway transmits COB-ID 0x183, which node 3 also transmits "
                              "(TPDO1)"),
               QStringLiteral("page 0 row 3 column 0: the gateway transmits COB-ID 0x189, which node 9 also transmits "
                              "(TPDO1)"),
               QStringLiteral("page 1 row 1 column 0: the gateway receives COB-ID 0x205, which node 5 also receives "
                              "(RPDO1)"),
               QStringLiteral("page 1 row 2 column 0: the gateway receives COB-ID 0x203, which node 3 also receives "
                              "(RPDO1)"),
               QStringLiteral("page 1 row 3 column 0: the gateway receives COB-ID 0x209, which node 9 also receives "
                              "(RPDO1)")};
    // Dimension (column 1) is compared with the byte count the device's matching PDO maps; for
    // example, node 5's RPDO2 at 0x305 carries 6 bytes, so Dimension 8 is flagged.
    QTest::newRow("Dimension against the mapped length")
        << MappingTable{pdoRow("$305", "8"), pdoRow("$203", "1")}
        << MappingTable{pdoRow("$285", "4"), pdoRow("$189", "4")}
        << QStringList{
               QStringLiteral("page 0 row 1 column 1: node 5 RPDO2 (COB-ID 0x305) carries 6 bytes, Dimension is 8"),
               QStringLiteral("page 0 row 2 column 1: node 3 RPDO1 (COB-ID 0x203) carries 2 bytes, Dimension is 1"),
               QStringLiteral("page 1 row 1 column 1: node 5 TPDO2 (COB-ID 0x285) carries 6 bytes, Dimension is 4"),
               QStringLiteral("page 1 row 2 column 1: node 9 TPDO1 (COB-ID 0x189) carries 5 bytes, Dimension is 4")};
    // Node 9's RPDO1 maps nothing by default: no length to compare with.
    QTest::newRow("rows left to the editors")
        << MappingTable{pdoRow("$209", "3"), pdoRow("$305", ""), pdoRow("$305", "six"), pdoRow("$G05", "2"),
                        pdoRow("$800", "2"), MappingRow{"$305"}, pdoRow("", "2"), pdoRow("$185", "2")}
        << MappingTable{pdoRow("-1", "2"), pdoRow("", "2"), pdoRow("$185", "8")}
        << QStringList{};
}

// Pages are passed as {transmit, receive}; their order decides which device PDO direction each row
// is paired with.
void DictionaryChecksTest::pdoRows()
{
    QFETCH(MappingTable, transmit);
    QFETCH(MappingTable, receive);
    QFETCH(QStringList, expected);
    QCOMPARE(described(checkPdoRows({transmit, receive}, m_devices)), expected);
}

// The two identical 0x6041 rows on the read page raise no warning, so duplicated rows are not
// flagged here. Row 3 still reports its missing object.
void DictionaryChecksTest::warningLines()
{
    // A third table is no page of the editor and is not read.
    const QList<DictionaryWarning> sdo = checkSdoClientRows(
        {{sdoRow("5", "$6041", "$00", "2"), sdoRow("5", "$6041", "$00", "2"), sdoRow("5", "$6042", "$00", "2")},
         {sdoRow("9", "$2100", "$00", "1")},
         {sdoRow("5", "$6042", "$00", "2")}},
        m_devices);
    // Each printed line names the editor's file, keeps the row number, and replaces the page
    // number with that page's bracketed title.
    QCOMPARE(dictionaryWarningLines(sdoClientEditor(), sdo),
             (QStringList{QStringLiteral("sdo_client.xml: warning: row 3: [SDO in Read (PROFIBUS OUT)] node 5 has no "
                                         "object 0x6042"),
                          QStringLiteral("sdo_client.xml: warning: row 1: [SDO in Write (PROFIBUS IN)] node 9 object "
                                         "0x2100 sub 0x00 \"Reset counter %1\" has 2 bytes, NByte is 1")}));

    // On the receive page, $201 matches no device PDO and is not flagged, while $185 pairs with
    // node 5's 2-byte TPDO1, so Dimension 8 is flagged on row 2.
    const QList<DictionaryWarning> pdo = checkPdoRows(
        {{pdoRow("$185", "2")}, {pdoRow("$201", "1"), pdoRow("$185", "8")}, {pdoRow("$185", "2")}}, m_devices);
    // The PDO editor prints its own file name and page titles in the same line format as the SDO
    // editor.
    QCOMPARE(dictionaryWarningLines(pdoEditor(), pdo),
             (QStringList{QStringLiteral("pdo.xml: warning: row 1: [Transmit PDO (PROFIBUS IN)] the gateway transmits "
                                         "COB-ID 0x185, which node 5 also transmits (TPDO1)"),
                          QStringLiteral("pdo.xml: warning: row 2: [Receive PDO (PROFIBUS OUT)] node 5 TPDO1 (COB-ID "
                                         "0x185) carries 2 bytes, Dimension is 8")}));
}

// Starts the test without a GUI application, since these checks need only Qt Core.
QTEST_GUILESS_MAIN(DictionaryChecksTest)
#include "tst_dictionary_checks.moc"

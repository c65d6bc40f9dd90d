/*
 * Checks the object sections that Add_Comm_Objects, Add_TPDO_Mapping_Objects and
 * Add_Profile_Objects append to a list of EDS lines for given receive and transmit PDO lists.
 * allObjects calls the three in turn, and the tests read the result back through sectionLines,
 * sectionValue and objectNames. Worked examples compare whole sections line for line. The
 * data-driven tests check how object indexes, names, sub-entry counts, mapping values, access
 * types and data-array prefixes follow the PDO position k and its dimension, with up to thirty
 * PDOs of each kind.
 */
#include "description/eds_objects.h"
#include "eds_sections.h"

#include <QTest>

using namespace tessaro;

// The object sections of the EDS: fixed objects and the six PDO families.
class EdsObjectsTest : public QObject {
    Q_OBJECT
private slots:
    void receiveMappingOfWorkedExample();
    void receiveDataArrayOfWorkedExample();
    void communicationParameters();
    void fixedObjectsLeaveOutBlankLines();
    void objectsFollowThePdoCounts_data();
    void objectsFollowThePdoCounts();
    void namesAndIndexes_data();
    void namesAndIndexes();
    void subEntriesFollowDimension_data();
    void subEntriesFollowDimension();
    void byteCountAccess_data();
    void byteCountAccess();
    void dataArrayPrefixes_data();
    void dataArrayPrefixes();
};

namespace {

// Appends communication objects, then transmit mapping objects, then profile objects, so the
// sections follow each other in that order.
QStringList allObjects(const EdsPdoLists& pdos)
{
    QStringList lines;
    Add_Comm_Objects(lines, pdos);
    Add_TPDO_Mapping_Objects(lines, pdos);
    Add_Profile_Objects(lines, pdos);
    return lines;
}

// One receive PDO with COB-ID 0x201 and dimension 2, and one transmit PDO with COB-ID 0x181 and
// dimension 3.
const EdsPdoLists kWorkedExample{{{0x201, 2}}, {{0x181, 3}}};
// Thirty PDOs of each kind, all of dimension 2, so k runs from 0 to 29 and every data array has
// sub1 and sub2.
const EdsPdoLists kThirtyEach{pdoRun(30, 0x201, 2), pdoRun(30, 0x181, 2)};

} // namespace

void EdsObjectsTest::receiveMappingOfWorkedExample()
{
    QStringList lines;
    // Only receive PDOs are given, so [1600] is the last object Add_Comm_Objects writes, and
    // lines.mid(start) runs to the end of the output.
    Add_Comm_Objects(lines, {{{0x201, 2}}, {}});
    const qsizetype start = lines.indexOf(QStringLiteral("[1600]"));
    QVERIFY(start >= 0);
    // SubNumber is dimension + 1 = 3: sub0 plus two entries. sub0 holds the count 0x02. Entry n
    // reads 6000, then sub-index n, then 08, in the CANopen mapping layout of index, sub-index and
    // a final length byte in bits.
    const QStringList expected = {
        "[1600]", "SubNumber=3", "ParameterName=Receive PDO Mapping Parameter", "ObjectType=0x09", "",
        "[1600sub0]", "ParameterName=Number of Entries", "ObjectType=0x07", "DataType=0x0005", "AccessType=ro",
        "DefaultValue=0x02", "PDOMapping=0", "",
        "[1600sub1]", "ParameterName=Mapping Entry 1", "ObjectType=0x07", "DataType=0x0007", "AccessType=ro",
        "DefaultValue=0x60000108", "PDOMapping=0", "",
        "[1600sub2]", "ParameterName=Mapping Entry 2", "ObjectType=0x07", "DataType=0x0007", "AccessType=ro",
        "DefaultValue=0x60000208", "PDOMapping=0", "",
    };
    QCOMPARE(lines.mid(start), expected);
}

void EdsObjectsTest::receiveDataArrayOfWorkedExample()
{
    QStringList lines;
    Add_Profile_Objects(lines, {{{0x201, 2}}, {}});
    const qsizetype start = lines.indexOf(QStringLiteral("[6000]"));
    QVERIFY(start >= 0);
    // The data array writes its counts unpadded (0x2, 0x0) and names each byte b plus its
    // sub-index. With no transmit PDOs, the next object is [6200] rather than [6050].
    const QStringList expected = {
        "[6000]", "SubNumber=3", "ParameterName=RPDO1", "ObjectType=0x08", "",
        "[6000sub0]", "ParameterName=Number of Entries", "ObjectType=0x07", "DataType=0x0005", "AccessType=ro",
        "DefaultValue=0x2", "PDOMapping=0", "",
        "[6000sub1]", "ParameterName=b1", "ObjectType=0x07", "DataType=0x0005", "AccessType=rww",
        "DefaultValue=0x0", "PDOMapping=1", "",
        "[6000sub2]", "ParameterName=b2", "ObjectType=0x07", "DataType=0x0005", "AccessType=rww",
        "DefaultValue=0x0", "PDOMapping=1", "",
        "[6200]",
    };
    QCOMPARE(lines.mid(start, expected.size()), expected);
}

void EdsObjectsTest::communicationParameters()
{
    const QStringList lines = allObjects(kWorkedExample);
    const qsizetype start = lines.indexOf(QStringLiteral("[1400]"));
    QVERIFY(start >= 0);
    // With one receive PDO, [1600] follows [1400] directly. The COB-ID is written with eight hex
    // digits, so 0x201 gives 0x00000201.
    const QStringList expected = {
        "[1400]", "SubNumber=4", "ParameterName=Receive PDO Communication Parameter", "ObjectType=0x09", "",
        "[1400sub0]", "ParameterName=Number of Entries", "ObjectType=0x07", "DataType=0x0005", "AccessType=ro",
        "DefaultValue=0x03", "PDOMapping=0", "",
        "[1400sub1]", "ParameterName=COB-ID", "ObjectType=0x07", "DataType=0x0007", "AccessType=rw",
        "DefaultValue=0x00000201", "PDOMapping=0", "",
        "[1400sub2]", "ParameterName=Transmission Type", "ObjectType=0x07", "DataType=0x0005", "AccessType=rw",
        "DefaultValue=0xFE", "PDOMapping=0", "",
        "[1400sub3]", "ParameterName=Inhibit Time", "ObjectType=0x07", "DataType=0x0006", "AccessType=rw",
        "DefaultValue=0x0", "PDOMapping=0", "",
        "[1600]",
    };
    QCOMPARE(lines.mid(start, expected.size()), expected);

    // A transmit COB-ID carries bit 30.
    QCOMPARE(sectionLines(lines, "1800sub1"),
             QStringList({"[1800sub1]", "ParameterName=COB-ID", "ObjectType=0x07", "DataType=0x0007",
                          "AccessType=rw", "DefaultValue=0x40000181", "PDOMapping=0", ""}));
    // 0x7FF is the largest 11-bit COB-ID. Bit 30 is added above it without changing its bits,
    // giving 0x400007FF, while the receive side stays 0x000007FF.
    const QStringList highest = allObjects({{{0x7FF, 1}}, {{0x7FF, 1}}});
    QCOMPARE(sectionValue(highest, "1400sub1", "DefaultValue"), QStringLiteral("0x000007FF"));
    QCOMPARE(sectionValue(highest, "1800sub1", "DefaultValue"), QStringLiteral("0x400007FF"));
}

void EdsObjectsTest::fixedObjectsLeaveOutBlankLines()
{
    // Empty PDO lists leave only the objects that do not depend on PDOs, and those must still
    // appear in full.
    const QStringList lines = allObjects({});
    QCOMPARE(lines.mid(0, 8), QStringList({"[1000]", "ParameterName=Device Type", "ObjectType=0x07",
                                           "DataType=0x0007", "AccessType=const", "DefaultValue=0x00020191",
                                           "PDOMapping=0", ""}));
    QCOMPARE(sectionLines(lines, "1008"),
             QStringList({"[1008]", "ParameterName=Manufacturer Device Name", "ObjectType=0x07", "DataType=0x0009",
                          "AccessType=const", "DefaultValue=s1", "PDOMapping=0", ""}));
    QCOMPARE(sectionLines(lines, "1018"),
             QStringList({"[1018]", "SubNumber=5", "ParameterName=Identity Object", "ObjectType=0x09", ""}));
    // Sections without a default value, such as 1018sub4 and 1280sub1, omit the DefaultValue line
    // entirely instead of writing it empty.
    QCOMPARE(sectionLines(lines, "1018sub4"),
             QStringList({"[1018sub4]", "ParameterName=Serial number", "ObjectType=0x07", "DataType=0x0007",
                          "AccessType=ro", "PDOMapping=0", ""}));
    QCOMPARE(sectionLines(lines, "1280sub1"),
             QStringList({"[1280sub1]", "ParameterName=COB-ID Client -> Server", "ObjectType=0x07",
                          "DataType=0x0007", "AccessType=rw", "PDOMapping=0", ""}));
    QCOMPARE(sectionLines(lines, "2000sub8"),
             QStringList({"[2000sub8]", "ParameterName=a8", "ObjectType=0x07", "DataType=0x0005", "AccessType=rw",
                          "DefaultValue=0x0", "PDOMapping=0", ""}));
    // The last section closes the object part with its empty line.
    QCOMPARE(lines.mid(lines.size() - 8),
             QStringList({"[6202sub2]", "ParameterName=Polarity for digital Outputs 9-16", "ObjectType=0x07",
                          "DataType=0x0005", "AccessType=rw", "DefaultValue=0x00", "PDOMapping=0", ""}));
}

void EdsObjectsTest::objectsFollowThePdoCounts_data()
{
    QTest::addColumn<int>("receiveCount");
    QTest::addColumn<int>("transmitCount");
    QTest::addColumn<QStringList>("communication");
    QTest::addColumn<QStringList>("transmitMapping");
    QTest::addColumn<QStringList>("profile");

    // In every row these eight objects open the communication part, and 2000, 6200 and 6202 frame
    // the profile part.
    const QStringList fixed = {"1000", "1001", "1005", "1006", "1008", "1017", "1018", "1280"};
    QTest::newRow("no PDOs") << 0 << 0 << fixed << QStringList() << QStringList({"2000", "6200", "6202"});
    QTest::newRow("three received") << 3 << 0
                                    << fixed + QStringList({"1400", "1401", "1402", "1600", "1601", "1602"})
                                    << QStringList() << QStringList({"2000", "6000", "6001", "6002", "6200", "6202"});
    QTest::newRow("three transmitted") << 0 << 3 << fixed + QStringList({"1800", "1801", "1802"})
                                       << QStringList({"1A00", "1A01", "1A02"})
                                       << QStringList({"2000", "6050", "6051", "6052", "6200", "6202"});
    QTest::newRow("two received, one transmitted")
        << 2 << 1 << fixed + QStringList({"1400", "1401", "1600", "1601", "1800"}) << QStringList({"1A00"})
        << QStringList({"2000", "6000", "6001", "6050", "6200", "6202"});
}

void EdsObjectsTest::objectsFollowThePdoCounts()
{
    QFETCH(int, receiveCount);
    QFETCH(int, transmitCount);
    QFETCH(QStringList, communication);
    QFETCH(QStringList, transmitMapping);
    QFETCH(QStringList, profile);

    // Dimension 1 is enough here, since only the object names are compared.
    const EdsPdoLists pdos{pdoRun(receiveCount, 0x201, 1), pdoRun(transmitCount, 0x181, 1)};
    QStringList lines;
    Add_Comm_Objects(lines, pdos);
    // objectNames keeps only four-character section names, so sub-entries such as 1400sub0 drop
    // out and just the order of the objects is compared.
    QCOMPARE(objectNames(lines), communication);
    // Each function runs on a cleared list, so each list of names belongs to one function alone.
    lines.clear();
    Add_TPDO_Mapping_Objects(lines, pdos);
    QCOMPARE(objectNames(lines), transmitMapping);
    lines.clear();
    Add_Profile_Objects(lines, pdos);
    QCOMPARE(objectNames(lines), profile);
}

void EdsObjectsTest::namesAndIndexes_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("parameterName");

    // Indexes are base + k in hex. The first receive communication and mapping objects carry no
    // number; all others end in k + 1, so k = 10 gives 140A and Parameter 11.
    QTest::newRow("first receive communication") << "1400" << "Receive PDO Communication Parameter";
    QTest::newRow("first receive mapping") << "1600" << "Receive PDO Mapping Parameter";
    QTest::newRow("first transmit communication") << "1800" << "Transmit PDO Communication Parameter 1";
    QTest::newRow("first transmit mapping") << "1A00" << "Transmit PDO Mapping Parameter 1";
    QTest::newRow("first receive data") << "6000" << "RPDO1";
    QTest::newRow("first transmit data") << "6050" << "TPDO1";
    QTest::newRow("second receive communication") << "1401" << "Receive PDO Communication Parameter 2";
    QTest::newRow("second receive mapping") << "1601" << "Receive PDO Mapping Parameter 2";
    QTest::newRow("k=10 receive communication") << "140A" << "Receive PDO Communication Parameter 11";
    QTest::newRow("k=10 receive mapping") << "160A" << "Receive PDO Mapping Parameter 11";
    QTest::newRow("k=10 transmit communication") << "180A" << "Transmit PDO Communication Parameter 11";
    QTest::newRow("k=10 transmit mapping") << "1A0A" << "Transmit PDO Mapping Parameter 11";
    QTest::newRow("k=10 receive data") << "600A" << "RPDO11";
    // Transmit data arrays start at 0x6050, so k = 10 gives 605A and k = 29 gives 606D.
    QTest::newRow("k=10 transmit data") << "605A" << "TPDO11";
    QTest::newRow("k=29 receive communication") << "141D" << "Receive PDO Communication Parameter 30";
    QTest::newRow("k=29 transmit mapping") << "1A1D" << "Transmit PDO Mapping Parameter 30";
    QTest::newRow("k=29 receive data") << "601D" << "RPDO30";
    QTest::newRow("k=29 transmit data") << "606D" << "TPDO30";
}

void EdsObjectsTest::namesAndIndexes()
{
    QFETCH(QString, section);
    QFETCH(QString, parameterName);
    const QStringList lines = allObjects(kThirtyEach);
    QCOMPARE(sectionValue(lines, section, "ParameterName"), parameterName);
}

void EdsObjectsTest::subEntriesFollowDimension_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("dimension");
    QTest::addColumn<QString>("mappingCount");
    QTest::addColumn<QString>("dataCount");
    QTest::addColumn<QString>("lastReceiveEntry");
    QTest::addColumn<QString>("lastTransmitEntry");

    // mappingCount is the mapping sub0 value with two hex digits, and dataCount is the data-array
    // sub0 value without padding. For D = 5, k = 10 the last receive entry is 600A, then sub-index
    // 05, then 08.
    QTest::newRow("D=1") << 0 << 1 << "0x01" << "0x1" << "0x60000108" << "0x60500108";
    QTest::newRow("D=8") << 0 << 8 << "0x08" << "0x8" << "0x60000808" << "0x60500808";
    QTest::newRow("D=8, k=29") << 29 << 8 << "0x08" << "0x8" << "0x601D0808" << "0x606D0808";
    QTest::newRow("D=5, k=10") << 10 << 5 << "0x05" << "0x5" << "0x600A0508" << "0x605A0508";
}

void EdsObjectsTest::subEntriesFollowDimension()
{
    QFETCH(int, k);
    QFETCH(int, dimension);
    QFETCH(QString, mappingCount);
    QFETCH(QString, dataCount);
    QFETCH(QString, lastReceiveEntry);
    QFETCH(QString, lastTransmitEntry);

    // All PDOs up to k are created so that index k exists. Only the PDO at k gets the tested
    // dimension; the others keep dimension 1.
    EdsPdoLists pdos{pdoRun(k + 1, 0x201, 1), pdoRun(k + 1, 0x181, 1)};
    pdos.RX_PDO[k].dimension = quint8(dimension);
    pdos.TX_PDO[k].dimension = quint8(dimension);
    const QStringList lines = allObjects(pdos);

    // No zero padding is added, which is fine because every base here already has four hex digits:
    // 0x1600 + 10 gives 160A.
    const auto hex4 = [](int value) { return QString::number(value, 16).toUpper(); };
    const QString subNumber = QString::number(dimension + 1);
    for (int base : {0x1600, 0x1A00, 0x6000, 0x6050}) {
        const QString object = hex4(base + k);
        QCOMPARE(sectionValue(lines, object, "SubNumber"), subNumber);
        // Mapping objects lie below 0x6000 and use the two-digit count; data arrays use the
        // unpadded one.
        QCOMPARE(sectionValue(lines, object + "sub0", "DefaultValue"), base < 0x6000 ? mappingCount : dataCount);
        // The sub-entry numbered dimension must exist and the next one must not, so exactly
        // dimension entries follow sub0.
        QVERIFY(!sectionLines(lines, object + "sub" + QString::number(dimension)).isEmpty());
        QVERIFY(sectionLines(lines, object + "sub" + QString::number(dimension + 1)).isEmpty());
    }
    const QString last = "sub" + QString::number(dimension);
    QCOMPARE(sectionValue(lines, hex4(0x1600 + k) + last, "DefaultValue"), lastReceiveEntry);
    QCOMPARE(sectionValue(lines, hex4(0x1A00 + k) + last, "DefaultValue"), lastTransmitEntry);
    QCOMPARE(sectionValue(lines, hex4(0x1A00 + k) + last, "ParameterName"), "Mapping Entry " + QString::number(dimension));
}

void EdsObjectsTest::byteCountAccess_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("accessType");

    // According to these rows, the sub0 byte count is read-only in the first two receive arrays.
    // It is read-write from the third receive array on and in both transmit arrays listed.
    QTest::newRow("6000") << "6000sub0" << "ro";
    QTest::newRow("6001") << "6001sub0" << "ro";
    QTest::newRow("6002") << "6002sub0" << "rw";
    QTest::newRow("601D") << "601Dsub0" << "rw";
    QTest::newRow("6050") << "6050sub0" << "rw";
    QTest::newRow("6051") << "6051sub0" << "rw";
    // The bytes themselves differ by direction: receive bytes are rww and transmit bytes are rwr.
    QTest::newRow("receive byte") << "6002sub1" << "rww";
    QTest::newRow("transmit byte") << "6050sub2" << "rwr";
}

void EdsObjectsTest::byteCountAccess()
{
    QFETCH(QString, section);
    QFETCH(QString, accessType);
    const QStringList lines = allObjects(kThirtyEach);
    QCOMPARE(sectionValue(lines, section, "AccessType"), accessType);
}

void EdsObjectsTest::dataArrayPrefixes_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("receivePrefix");
    QTest::addColumn<QString>("transmitPrefix");

    // The expected ParameterName prefix of the data-array bytes for each k, receive first and
    // transmit second. A byte's name is its prefix followed by its sub-index.
    const char* const table[][2] = {
        {"b", "l"},   {"c", "m"},   {"d", "n"},   {"e", "o"},   {"f", "p"},   {"g", "q"},
        {"h", "r"},   {"j", "s"},   {"k", "t"},   {"i", "u"},   {"aa", "ca"}, {"ab", "cb"},
        {"ac", "cc"}, {"ad", "cd"}, {"ae", "ce"}, {"af", "cf"}, {"ag", "cg"}, {"ah", "ch"},
        {"ai", "ci"}, {"al", "cl"}, {"am", "cm"}, {"an", "cn"}, {"ao", "co"}, {"ap", "cp"},
        {"aq", "cq"}, {"ar", "cr"}, {"as", "cs"}, {"at", "ct"}, {"au", "cu"}, {"av", "cv"},
    };
    // One data row per k from 0 to 29, matching the thirty PDOs of kThirtyEach.
    for (int k = 0; k < 30; ++k)
        QTest::addRow("k=%d", k) << k << QString::fromLatin1(table[k][0]) << QString::fromLatin1(table[k][1]);
}

void EdsObjectsTest::dataArrayPrefixes()
{
    QFETCH(int, k);
    QFETCH(QString, receivePrefix);
    QFETCH(QString, transmitPrefix);
    const QStringList lines = allObjects(kThirtyEach);
    // QString::number gives the bare hex form, which matches the section names because 0x6000 + k
    // and 0x6050 + k stay four digits for k up to 29.
    const QString receive = QString::number(0x6000 + k, 16).toUpper();
    const QString transmit = QString::number(0x6050 + k, 16).toUpper();
    // Both sub-entries are checked, since kThirtyEach gives each array dimension 2.
    QCOMPARE(sectionValue(lines, receive + "sub1", "ParameterName"), receivePrefix + "1");
    QCOMPARE(sectionValue(lines, receive + "sub2", "ParameterName"), receivePrefix + "2");
    QCOMPARE(sectionValue(lines, transmit + "sub1", "ParameterName"), transmitPrefix + "1");
    QCOMPARE(sectionValue(lines, transmit + "sub2", "ParameterName"), transmitPrefix + "2");
}

QTEST_APPLESS_MAIN(EdsObjectsTest)
#include "tst_eds_objects.moc"

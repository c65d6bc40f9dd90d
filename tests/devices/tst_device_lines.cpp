/*
 * Checks that deviceObjectLines and devicePdoLines turn dictionary entries and PDOs into
 * tab-separated text. One test compares a drive read from an EDS fixture, at node ID 5, against
 * golden fixture files. The others are data-driven and format one entry or one PDO per row. The
 * helpers build a fixed entry, and a PDO whose valid flag and byte length are derived the way the
 * device code would.
 */
#include "devices/device_description.h"
#include "devices/device_lines.h"
#include "devices/device_pdos.h"
#include "device_files.h"
#include "support/test_files.h"

#include <QTest>

using namespace tessaro;

// QTest columns and QFETCH can only carry types registered with the meta-type system.
Q_DECLARE_METATYPE(DictionaryEntry)
Q_DECLARE_METATYPE(DevicePdo)

// The tab-separated lines of a device's objects and default PDOs.
class DeviceLinesTest : public QObject {
    Q_OBJECT
private slots:
    void driveMatchesGoldenLines();
    void objectLine_data();
    void objectLine();
    void pdoLine_data();
    void pdoLine();
};

namespace {

QStringList goldenLines(const QString& name)
{
    QStringList lines = QString::fromUtf8(readBytes(deviceFixture(name))).split(QLatin1Char('\n'));
    // The fixture ends with a line feed, so the split leaves an empty final element that no
    // generated line matches.
    lines.removeLast(); // after the last line feed
    return lines;
}

// Only name and default value vary, so every expected object line shares the same prefix of index,
// subindex, type, access and mapping fields.
DictionaryEntry entry(const QString& name, const QString& defaultValue)
{
    DictionaryEntry e;
    e.index = 0x2A0B;
    e.subIndex = 0x1C;
    e.name = name;
    e.dataType = 0x0007;
    e.accessType = AccessType::Rwr;
    e.pdoMapping = true;
    e.defaultValue = defaultValue;
    e.size = 4;
    return e;
}

DevicePdo pdo(PdoDirection direction, int number, quint32 cobId, QList<PdoMappedObject> mapped)
{
    DevicePdo p;
    p.direction = direction;
    p.number = number;
    p.cobId = cobId;
    // A PDO counts as valid only while the not-valid bit of its COB-ID is clear, as in the "not
    // valid" row's 0x80000381.
    p.valid = (cobId & kPdoNotValidBit) == 0;
    int bits = 0;
    for (const PdoMappedObject& object : mapped)
        bits += object.bits;
    // Rounds the mapped bits up to whole bytes: 1 + 8 = 9 bits gives (9 + 7) / 8 = 2, and 16 + 32
    // = 48 bits gives 6.
    p.length = (bits + 7) / 8;
    p.mapped = mapped;
    return p;
}

} // namespace

void DeviceLinesTest::driveMatchesGoldenLines()
{
    const Result<DeviceDescription> read = readDeviceDescription(deviceFixture(QStringLiteral("drive.eds")));
    QVERIFY(read.ok());
    QCOMPARE(deviceObjectLines(read->dictionary, 5), goldenLines(QStringLiteral("drive_node5.objects")));
    QCOMPARE(devicePdoLines(defaultPdos(read->dictionary, 5)), goldenLines(QStringLiteral("drive_node5.pdos")));
}

void DeviceLinesTest::objectLine_data()
{
    QTest::addColumn<DictionaryEntry>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << entry("Speed", "0x10") << "0x2A0B\t0x1C\tSpeed\t0x0007\trwr\t1\t0x10";
    QTest::newRow("no default") << entry("Speed", "") << "0x2A0B\t0x1C\tSpeed\t0x0007\trwr\t1\t";
    // With node 5, $NODEID+0x600 becomes 0x605, written in decimal as 1541. The lowercase $nodeid
    // row gives 0x80 + 5 = 133, while multiplication is left unresolved as written.
    QTest::newRow("node ID resolved in decimal")
        << entry("COB-ID", "$NODEID+0x600") << "0x2A0B\t0x1C\tCOB-ID\t0x0007\trwr\t1\t1541";
    QTest::newRow("node ID last") << entry("COB-ID", "0x80+$nodeid") << "0x2A0B\t0x1C\tCOB-ID\t0x0007\trwr\t1\t133";
    QTest::newRow("node ID that does not resolve")
        << entry("COB-ID", "$NODEID*2") << "0x2A0B\t0x1C\tCOB-ID\t0x0007\trwr\t1\t$NODEID*2";
    QTest::newRow("octal kept as written") << entry("Time", "0764") << "0x2A0B\t0x1C\tTime\t0x0007\trwr\t1\t0764";
    // Tab, line feed and backslash are escaped as \t, \n and \\, so a field can never split a line
    // or a column.
    QTest::newRow("tab, line feed, backslash")
        << entry("A\tB\\C\nD", "x\\ty") << "0x2A0B\t0x1C\tA\\tB\\\\C\\nD\t0x0007\trwr\t1\tx\\\\ty";
    DictionaryEntry small = entry("Flag", "1");
    small.index = 0x0002;
    small.subIndex = 0;
    small.dataType = 0x0001;
    small.accessType = AccessType::Const;
    small.pdoMapping = false;
    // Index and data type are padded to four hex digits and subindex to two, and a cleared
    // PDO-mapping flag prints as 0.
    QTest::newRow("leading zeros") << small << "0x0002\t0x00\tFlag\t0x0001\tconst\t0\t1";
}

void DeviceLinesTest::objectLine()
{
    QFETCH(DictionaryEntry, value);
    QFETCH(QString, expected);
    DeviceDictionary dictionary;
    // Wrapping the entry as the only subentry of one record yields exactly one line.
    dictionary.objects.append({value.index, QStringLiteral("Object"), ObjectType::Record, {value}});
    QCOMPARE(deviceObjectLines(dictionary, 5), QStringList{expected});
}

void DeviceLinesTest::pdoLine_data()
{
    QTest::addColumn<DevicePdo>("value");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("transmit") << pdo(PdoDirection::Transmit, 2, 0x285, {{0x6041, 0, 16}, {0x6064, 0, 32}})
                              << QStringList{"TPDO2\t0x285\t6\t0x6041:0x00/16 0x6064:0x00/32"};
    QTest::newRow("receive, bits rounded up")
        << pdo(PdoDirection::Receive, 12, 0x20C, {{0x6200, 0x1A, 1}, {0x6200, 0x1B, 8}})
        << QStringList{"RPDO12\t0x20C\t2\t0x6200:0x1A/1 0x6200:0x1B/8"};
    QTest::newRow("nothing mapped") << pdo(PdoDirection::Receive, 3, 0x405, {}) << QStringList{"RPDO3\t0x405\t0\t"};
    // The COB-ID is padded to three hex digits.
    QTest::newRow("identifier below 0x100")
        << pdo(PdoDirection::Transmit, 1, 0x7F, {{0x6000, 1, 8}}) << QStringList{"TPDO1\t0x07F\t1\t0x6000:0x01/8"};
    // The remote-request bit is dropped from the printed identifier, but the line is still
    // written.
    QTest::newRow("remote requests refused") << pdo(PdoDirection::Transmit, 1, 0x40000181, {{0x6000, 1, 8}})
                                             << QStringList{"TPDO1\t0x181\t1\t0x6000:0x01/8"};
    QTest::newRow("not valid") << pdo(PdoDirection::Transmit, 3, 0x80000381, {{0x6000, 1, 8}}) << QStringList();
    // Both this 29-bit identifier and the not-valid PDO produce no line at all.
    QTest::newRow("29-bit identifier") << pdo(PdoDirection::Transmit, 1, 0x20000181, {{0x6000, 1, 8}}) << QStringList();
}

void DeviceLinesTest::pdoLine()
{
    QFETCH(DevicePdo, value);
    QFETCH(QStringList, expected);
    QCOMPARE(devicePdoLines({value}), expected);
}

QTEST_GUILESS_MAIN(DeviceLinesTest)
#include "tst_device_lines.moc"

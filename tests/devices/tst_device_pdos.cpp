/*
 * Tests two things: how $NODEID default values resolve, and which default PDOs a parsed device
 * dictionary yields at a given node ID. Helpers build small EDS texts in memory, parse them into a
 * dictionary and render each PDO as one line of text, so a whole PDO list is compared in a single
 * QCOMPARE. resolveDefaultValue checks which spellings resolve and which are refused. defaultPdos
 * compares the rendered lists for fixture files and for hand-built devices. pdosLeftOut checks
 * that the reader gives exactly one warning for a malformed PDO. It then checks that the PDO is
 * dropped at kMaxNodeId and, for the one node-dependent case, only above a threshold node.
 */
#include "devices/default_value.h"
#include "devices/device_description.h"
#include "devices/device_pdos.h"
#include "device_files.h"
#include "support/test_files.h"

#include <QTest>

using namespace tessaro;

// Lets std::optional<quint64> serve as the type of a test data column, so rows can hold "no value"
// as the expected result of a refused text.
Q_DECLARE_METATYPE(std::optional<quint64>)

// Default values with $NODEID, and the default PDOs of a device at a node:
// COB-IDs, validity, mapped objects, lengths, and the PDOs left out.
class DevicePdosTest : public QObject {
    Q_OBJECT
private slots:
    void resolveDefaultValue_data();
    void resolveDefaultValue();
    void defaultPdos_data();
    void defaultPdos();
    void pdosLeftOut_data();
    void pdosLeftOut();
};

namespace {

// Reads the bytes of a fixture from the device fixtures folder.
QByteArray fixture(const char* name)
{
    return readBytes(deviceFixture(QLatin1String(name)));
}

// Builds one EDS variable section of data type 0x0007, read-write. The section name doubles as the
// parameter name.
QByteArray variable(const QByteArray& section, const QByteArray& defaultValue)
{
    QByteArray text = "[" + section + "]\nParameterName=" + section + "\nDataType=0x0007\nAccessType=rw\n";
    // A null array writes no DefaultValue line at all, while an empty but non-null array writes
    // "DefaultValue=" with nothing after it; the "entry without default" row relies on the null
    // case.
    if (!defaultValue.isNull())
        text += "DefaultValue=" + defaultValue + "\n";
    return text;
}

// A device with transmit PDO 1: the COB-ID default and the default values of
// the mapping object's sub-indexes from 0 (an empty list: no mapping object).
QByteArray transmitPdo(const QByteArray& cobId, const QList<QByteArray>& mapping)
{
    // The [MandatoryObjects] list names 0x1A00 only when a mapping object is written. The listing
    // and the sections stay in step, so the reader raises no extra warning, which pdosLeftOut's
    // exact warning list would catch.
    QByteArray text = edsText({"[DeviceInfo]", "[MandatoryObjects]"})
        + (mapping.isEmpty() ? edsText({"SupportedObjects=1", "1=0x1800"})
                             : edsText({"SupportedObjects=2", "1=0x1800", "2=0x1A00"}))
        + edsText({"[1800]", "ParameterName=TPDO1", "ObjectType=0x9"}) + variable("1800sub1", cobId);
    if (mapping.isEmpty())
        return text;
    text += edsText({"[1A00]", "ParameterName=TPDO1 mapping", "ObjectType=0x9"});
    // Sub-index names are hexadecimal: entry k=10 becomes section "1A00suba". Entry 0 is the count
    // and later entries are packed mapping values; 0x60000108 renders as 0x6000:1/8 (index 0x6000,
    // sub-index 0x01, 8 bits).
    for (int k = 0; k < mapping.size(); ++k)
        text += variable("1A00sub" + QByteArray::number(k, 16), mapping[k]);
    return text;
}

// On a parse failure it logs the reader's error and returns an empty dictionary, so a broken
// fixture shows up as a PDO list mismatch rather than a crash.
DeviceDictionary dictionaryOf(const QByteArray& bytes)
{
    const Result<DeviceDescription> read = parseDeviceDescription(bytes, QStringLiteral("dev.eds"));
    if (!read) {
        qWarning("%s", qPrintable(read.error().text()));
        return {};
    }
    return read->dictionary;
}

// "TPDO2 0x40000285 valid 6: 0x6041:0/16 0x6064:0/32"
QString described(const DevicePdo& pdo)
{
    QStringList mapped;
    // Index padded to four lowercase hex digits, sub-index and bit count in decimal.
    for (const PdoMappedObject& object : pdo.mapped)
        mapped << QStringLiteral("0x%1:%2/%3")
                      .arg(object.index, 4, 16, QLatin1Char('0'))
                      .arg(object.subIndex)
                      .arg(object.bits);
    // COB-ID in unpadded lowercase hex; a PDO that maps nothing still ends in ": ", as the TPDO3
    // rows expect.
    return QStringLiteral("%1%2 0x%3 %4 %5: %6")
        .arg(pdo.direction == PdoDirection::Receive ? QStringLiteral("RPDO") : QStringLiteral("TPDO"))
        .arg(pdo.number)
        .arg(pdo.cobId, 0, 16)
        .arg(pdo.valid ? QStringLiteral("valid") : QStringLiteral("not-valid"))
        .arg(pdo.length)
        .arg(mapped.join(QLatin1Char(' ')));
}

} // namespace

void DevicePdosTest::resolveDefaultValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("nodeId");
    QTest::addColumn<std::optional<quint64>>("expected");
    using V = std::optional<quint64>;
    // $NODEID adds the node ID to the constant: 0x180 + 5 = 0x185.
    QTest::newRow("node ID first") << "$NODEID+0x180" << 5 << V(0x185);
    QTest::newRow("node ID last") << "0x180+$NODEID" << 5 << V(0x185);
    // Case of $NODEID and surrounding blanks do not matter: 0x200 + 127 = 0x27F.
    QTest::newRow("any case, blanks") << " $NodeId + 0x200 " << 127 << V(0x27F);
    QTest::newRow("node ID alone") << "$NODEID" << 7 << V(7);
    QTest::newRow("decimal with node ID") << "$NODEID+1536" << 1 << V(1537);
    // Flag bits above the COB-ID survive the sum: 0x80000380 + 3 = 0x80000383.
    QTest::newRow("flags with node ID") << "$NODEID+0x80000380" << 3 << V(0x80000383);
    QTest::newRow("hexadecimal") << "0X1A" << 5 << V(26);
    QTest::newRow("decimal") << "1000" << 5 << V(1000);
    // A leading zero means octal, so 017 is 15, and "08" below is refused.
    QTest::newRow("octal") << "017" << 5 << V(15);
    QTest::newRow("zero") << "0" << 5 << V(0);
    // 2^64-1 is accepted and one more is refused; a sum that passes 64 bits is refused too, rather
    // than wrapping.
    QTest::newRow("largest") << "18446744073709551615" << 5 << V(18446744073709551615ull);
    QTest::newRow("beyond 64 bits") << "18446744073709551616" << 5 << V();
    QTest::newRow("sum beyond 64 bits") << "0xFFFFFFFFFFFFFFFF+$NODEID" << 1 << V();
    QTest::newRow("8 is no octal digit") << "08" << 5 << V();
    QTest::newRow("prefix alone") << "0x" << 5 << V();
    QTest::newRow("negative") << "-1" << 5 << V();
    QTest::newRow("plus sign") << "+1" << 5 << V();
    QTest::newRow("empty") << "" << 5 << V();
    QTest::newRow("string") << "SD-200" << 5 << V();
    // Only one $NODEID, only one "+" and no other operator or trailing text are accepted.
    QTest::newRow("node ID twice") << "$NODEID+$NODEID" << 5 << V();
    QTest::newRow("difference") << "0x180-$NODEID" << 5 << V();
    QTest::newRow("two sums") << "0x180+$NODEID+1" << 5 << V();
    QTest::newRow("text after node ID") << "$NODEID0x180" << 5 << V();
}

void DevicePdosTest::resolveDefaultValue()
{
    QFETCH(QString, text);
    QFETCH(int, nodeId);
    QFETCH(std::optional<quint64>, expected);
    QCOMPARE(tessaro::resolveDefaultValue(text, nodeId), expected);
}

void DevicePdosTest::defaultPdos_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("nodeId");
    QTest::addColumn<QStringList>("expected");

    // TPDO3 is not valid until configured and has no default count: it maps nothing.
    QTest::newRow("drive") << fixture("drive.eds") << 5
                           << QStringList{"RPDO1 0x205 valid 2: 0x6040:0/16",
                                          "RPDO2 0x305 valid 6: 0x6040:0/16 0x607a:0/32",
                                          "TPDO1 0x185 valid 2: 0x6041:0/16",
                                          "TPDO2 0x40000285 valid 6: 0x6041:0/16 0x6064:0/32",
                                          "TPDO3 0x80000385 not-valid 0: "};
    // At node 127 every node-relative COB-ID gains 0x7F (0x200 becomes 0x27f), and the flag bits
    // stay set.
    QTest::newRow("drive at the largest node ID")
        << fixture("drive.eds") << 127
        << QStringList{"RPDO1 0x27f valid 2: 0x6040:0/16", "RPDO2 0x37f valid 6: 0x6040:0/16 0x607a:0/32",
                       "TPDO1 0x1ff valid 2: 0x6041:0/16", "TPDO2 0x400002ff valid 6: 0x6041:0/16 0x6064:0/32",
                       "TPDO3 0x800003ff not-valid 0: "};
    QTest::newRow("I/O module") << fixture("io_module.eds") << 1
                                << QStringList{"RPDO1 0x201 valid 2: 0x6200:1/8 0x6200:2/8",
                                               "TPDO1 0x181 valid 2: 0x6000:1/8 0x6000:2/8"};
    QTest::newRow("compact mapping objects")
        << fixture("compact.eds") << 33
        << QStringList{"RPDO1 0x221 valid 4: 0x6200:1/8 0x6200:2/8 0x6200:3/8 0x6200:4/8",
                       "TPDO1 0x1a1 valid 2: 0x6000:1/8 0x6000:2/8", "TPDO2 0x2a1 valid 4: 0x6401:1/16 0x6401:2/16"};
    QTest::newRow("hand-edited") << fixture("sloppy.eds") << 3 << QStringList{"TPDO1 0x183 valid 4: 0x6130:1/32"};
    // Without a mapping object the PDO is still listed as valid, with length 0 and nothing mapped.
    QTest::newRow("no mapping object") << transmitPdo("0x181", {}) << 1 << QStringList{"TPDO1 0x181 valid 0: "};
    // A count of 0 leaves later sub-indexes unread, though sub-index 1 holds a mapping.
    QTest::newRow("count of zero") << transmitPdo("0x181", {"0", "0x60000108"}) << 1
                                   << QStringList{"TPDO1 0x181 valid 0: "};
    // 1 + 1 + 7 = 9 bits rounds up to a length of 2 bytes.
    QTest::newRow("bits rounded up to bytes")
        << transmitPdo("0x181", {"3", "0x60000101", "0x60000201", "0x60000307"}) << 1
        << QStringList{"TPDO1 0x181 valid 2: 0x6000:1/1 0x6000:2/1 0x6000:3/7"};
    // 32 + 32 = 64 bits, 8 bytes, the most a PDO takes; the 72-bit row in pdosLeftOut is refused.
    QTest::newRow("eight bytes") << transmitPdo("0x181", {"2", "0x60640020", "0x607A0020"}) << 1
                                 << QStringList{"TPDO1 0x181 valid 8: 0x6064:0/32 0x607a:0/32"};
}

void DevicePdosTest::defaultPdos()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, nodeId);
    QFETCH(QStringList, expected);
    QStringList pdos;
    // Descriptions keep the order defaultPdos returns; the expected lists put receive PDOs first,
    // each in ascending number.
    for (const DevicePdo& pdo : tessaro::defaultPdos(dictionaryOf(bytes), nodeId))
        pdos << described(pdo);
    QCOMPARE(pdos, expected);
}

void DevicePdosTest::pdosLeftOut_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("warning");
    // At a node where the PDO can be read after all; -1 where it never can.
    QTest::addColumn<int>("readableAt");

    QTest::newRow("COB-ID not a number") << transmitPdo("0x18G", {})
                                         << "object 0x1800: the COB-ID default value \"0x18G\" is not a 32-bit number"
                                         << -1;
    QTest::newRow("COB-ID beyond 32 bits")
        << transmitPdo("0x100000000", {})
        << "object 0x1800: the COB-ID default value \"0x100000000\" is not a 32-bit number" << -1;
    // 0xFFFFFF90 + 111 = 0xFFFFFFFF still fits 32 bits, while 112 overflows. The reader warns
    // anyway, and only node 111 and below yield the PDO.
    QTest::newRow("COB-ID beyond 32 bits at high node IDs")
        << transmitPdo("$NODEID+0xFFFFFF90", {})
        << "object 0x1800: the COB-ID default value \"$NODEID+0xFFFFFF90\" is not a 32-bit number" << 111;
    QTest::newRow("count not a number") << transmitPdo(
        "0x181", {"two"}) << "object 0x1A00: the number of mapped objects \"two\" at sub-index 0 is not a number"
                                        << -1;
    // Unlike a COB-ID, a mapping count may not use $NODEID.
    QTest::newRow("count with node ID") << transmitPdo(
        "0x181",
        {"$NODEID"}) << "object 0x1A00: the number of mapped objects \"$NODEID\" at sub-index 0 is not a number"
                                        << -1;
    QTest::newRow("count beyond 64") << transmitPdo("0x181", {"65"})
                                     << "object 0x1A00: sub-index 0 counts 65 mapped objects; a PDO maps at most 64"
                                     << -1;
    // The count claims two entries but only sub-index 1 is written.
    QTest::newRow("entry missing") << transmitPdo("0x181", {"2", "0x60000108"})
                                   << "object 0x1A00: sub-index 0 counts 2 mapped objects but sub-index 2 is missing"
                                   << -1;
    QTest::newRow("entry without default")
        << transmitPdo("0x181", {"1", QByteArray()})
        << "object 0x1A00: the default value \"\" of sub-index 1 is not a 32-bit number" << -1;
    // 0x160000108 needs 33 bits.
    QTest::newRow("entry beyond 32 bits")
        << transmitPdo("0x181", {"1", "0x160000108"})
        << "object 0x1A00: the default value \"0x160000108\" of sub-index 1 is not a 32-bit number" << -1;
    // A mapping value whose low byte (the bit length) is zero.
    QTest::newRow("entry of 0 bits") << transmitPdo("0x181", {"1", "0x60000100"})
                                     << "object 0x1A00: sub-index 1 maps an object of 0 bits" << -1;
    // 32 + 32 + 8 = 72 bits.
    QTest::newRow("more than 8 bytes") << transmitPdo("0x181", {"3", "0x60640020", "0x607A0020", "0x60000108"})
                                       << "object 0x1A00: the mapped objects take 72 bits; a PDO carries at most 64"
                                       << -1;
}

void DevicePdosTest::pdosLeftOut()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, warning);
    QFETCH(int, readableAt);
    const Result<DeviceDescription> read = parseDeviceDescription(bytes, QStringLiteral("dev.eds"));
    // The description still parses: a bad PDO only produces a warning.
    QVERIFY2(read.ok(), qPrintable(read.ok() ? QString() : read.error().text()));
    // Exactly one warning: the file name, the row's text and the fixed suffix.
    QCOMPARE(read->warnings,
             QStringList{QStringLiteral("dev.eds: ") + warning + QStringLiteral("; the PDO has no default")});
    // At the largest node ID the PDO never appears.
    QCOMPARE(tessaro::defaultPdos(read->dictionary, kMaxNodeId).size(), 0);
    // Checks node readableAt and the next node up, pinning the threshold exactly.
    if (readableAt > 0) {
        QCOMPARE(tessaro::defaultPdos(read->dictionary, readableAt).size(), 1);
        QCOMPARE(tessaro::defaultPdos(read->dictionary, readableAt + 1).size(), 0);
    }
}

// Runs without a GUI application, since these tests create no widgets.
QTEST_GUILESS_MAIN(DevicePdosTest)
#include "tst_device_pdos.moc"

/*
 * Checks serialPortEntries, which turns found serial ports into the list of entries offered for a
 * host system. Each port is given as a short name and a system location. entries_data fills a
 * table of rows (ports, host, expected list), and entries runs the call once per row and compares
 * the result. On Windows the entries are short COM names in numeric order, with other names and
 * repeats dropped. On POSIX the entries are full device paths, with ttyS ports after the rest and
 * each group in natural order.
 */
#include "update/port_lister.h"

#include <QTest>

using namespace tessaro;

// HostSystem must be registered as a metatype to serve as a QTest data column; QList and
// QStringList already are.
Q_DECLARE_METATYPE(HostSystem)

class TestPortList : public QObject {
    Q_OBJECT
private slots:
    void entries_data();
    void entries();
};

void TestPortList::entries_data()
{
    QTest::addColumn<QList<SerialPortName>>("ports");
    QTest::addColumn<HostSystem>("host");
    QTest::addColumn<QStringList>("expected");

    // Numeric order, not text order: text order would give COM1, COM10, COM2, COM256, COM3, while
    // the expected list reads 1, 2, 3, 10, 256.
    QTest::newRow("Windows: ascending by number")
        << QList<SerialPortName>{{QStringLiteral("COM10"), QStringLiteral("\\\\.\\COM10")},
                                 {QStringLiteral("COM3"), QStringLiteral("\\\\.\\COM3")},
                                 {QStringLiteral("COM1"), QStringLiteral("\\\\.\\COM1")},
                                 {QStringLiteral("COM256"), QStringLiteral("\\\\.\\COM256")},
                                 {QStringLiteral("COM2"), QStringLiteral("\\\\.\\COM2")}}
        << HostSystem::Windows
        << QStringList{QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM10"),
                       QStringLiteral("COM256")};
    // Only COM4 remains: CNCA0 is not a COM name, and COM04 and COM0 are dropped even though they
    // start with COM.
    QTest::newRow("Windows: other names and repeats left out")
        << QList<SerialPortName>{{QStringLiteral("CNCA0"), QStringLiteral("\\\\.\\CNCA0")},
                                 {QStringLiteral("COM4"), QStringLiteral("\\\\.\\COM4")},
                                 {QStringLiteral("COM04"), QStringLiteral("\\\\.\\COM04")},
                                 {QStringLiteral("COM0"), QStringLiteral("\\\\.\\COM0")}}
        << HostSystem::Windows << QStringList{QStringLiteral("COM4")};
    // The repeated ttyUSB2 yields one entry, ttyUSB10 follows ttyUSB9, ttyACM0 leads the list and
    // ttyS0 comes last.
    QTest::newRow("POSIX: USB adapters first, each group in natural order")
        << QList<SerialPortName>{{QStringLiteral("ttyUSB10"), QStringLiteral("/dev/ttyUSB10")},
                                 {QStringLiteral("ttyUSB2"), QStringLiteral("/dev/ttyUSB2")},
                                 {QStringLiteral("ttyS0"), QStringLiteral("/dev/ttyS0")},
                                 {QStringLiteral("ttyACM0"), QStringLiteral("/dev/ttyACM0")},
                                 {QStringLiteral("ttyUSB9"), QStringLiteral("/dev/ttyUSB9")},
                                 {QStringLiteral("ttyUSB2"), QStringLiteral("/dev/ttyUSB2")}}
        << HostSystem::Posix
        << QStringList{QStringLiteral("/dev/ttyACM0"), QStringLiteral("/dev/ttyUSB2"), QStringLiteral("/dev/ttyUSB9"),
                       QStringLiteral("/dev/ttyUSB10"), QStringLiteral("/dev/ttyS0")};
    QTest::newRow("POSIX: built-in ports before a USB adapter in the list")
        << QList<SerialPortName>{{QStringLiteral("ttyS1"), QStringLiteral("/dev/ttyS1")},
                                 {QStringLiteral("ttyS0"), QStringLiteral("/dev/ttyS0")},
                                 {QStringLiteral("ttyACM1"), QStringLiteral("/dev/ttyACM1")},
                                 {QStringLiteral("rfcomm0"), QStringLiteral("/dev/rfcomm0")}}
        << HostSystem::Posix
        << QStringList{QStringLiteral("/dev/ttyACM1"), QStringLiteral("/dev/rfcomm0"), QStringLiteral("/dev/ttyS0"),
                       QStringLiteral("/dev/ttyS1")};
    // Digit runs inside a name compare as numbers, so 14 comes before 14a, which comes before 110,
    // where text order would put 110 first.
    QTest::newRow("POSIX: numbers inside names")
        << QList<SerialPortName>{{QStringLiteral("cu.usbserial-110"), QStringLiteral("/dev/cu.usbserial-110")},
                                 {QStringLiteral("cu.usbserial-14"), QStringLiteral("/dev/cu.usbserial-14")},
                                 {QStringLiteral("cu.usbserial-14a"), QStringLiteral("/dev/cu.usbserial-14a")}}
        << HostSystem::Posix
        << QStringList{QStringLiteral("/dev/cu.usbserial-14"), QStringLiteral("/dev/cu.usbserial-14a"),
                       QStringLiteral("/dev/cu.usbserial-110")};
    // An empty port list gives an empty entry list, not an error.
    QTest::newRow("no port") << QList<SerialPortName>{} << HostSystem::Windows << QStringList{};
}

void TestPortList::entries()
{
    QFETCH(QList<SerialPortName>, ports);
    QFETCH(HostSystem, host);
    QFETCH(QStringList, expected);

    QCOMPARE(serialPortEntries(ports, host), expected);
}

QTEST_APPLESS_MAIN(TestPortList)
#include "tst_port_list.moc"

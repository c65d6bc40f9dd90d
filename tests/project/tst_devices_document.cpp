/*
 * Checks that reading devices.xml gives the right device list or the right error, that writing
 * gives exact bytes, and that a written list reads back unchanged. It also checks that names are
 * turned into file names the reader accepts. Each `_data` slot builds a table of rows, and its
 * slot of the same name runs once per row, taking the columns with QFETCH. Every test writes into
 * its own QTemporaryDir, so no file outlives the test. Refusal texts are always checked as
 * `shownPath(path) + ": "` followed by the message the row gives.
 */
#include "project/devices_document.h"
#include "support/test_files.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tessaro;

// devices.xml: what the reader accepts and refuses, and the bytes the writer gives.
class DevicesDocumentTest : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void refuses_data();
    void refuses();
    void writesExactBytes();
    void roundTripKeepsTexts();
    void plainFileNames_data();
    void plainFileNames();
};

// Each row pairs the bytes of devices.xml with the list the reader must return. In the "rows" case
// the reader sorts by node ID, so `$1` gives 1 and comes first, `3` comes next, and `0x7F` gives
// 127 and comes last. The `&#9;` character reference reads as a real tab.
void DevicesDocumentTest::reads_data()
{
    QTest::addColumn<QByteArray>("document"); // empty: no file
    QTest::addColumn<QList<DeviceEntry>>("devices");

    // An empty byte array tells reads() to write no file at all, so a missing devices.xml must
    // read as an empty list and not as an error.
    QTest::newRow("no file") << QByteArray() << QList<DeviceEntry>();
    QTest::newRow("empty root") << QByteArray("<CANopen_Devices/>") << QList<DeviceEntry>();
    // Sorted by node ID; the node ID by the integer text rule; a missing Name is empty.
    QTest::newRow("rows")
        << QByteArray("<CANopen_Devices><device NodeID=\"0x7F\" Name=\"Last\" File=\"io.eds\"/>"
                      "<device NodeID=\"3\" File=\"drive.eds\"/>"
                      "<device NodeID=\"$1\" Name=\"Tab&#9;and \xC3\xBC\" File=\"drive.eds\"/></CANopen_Devices>")
        << QList<DeviceEntry>{
               {1, QString::fromUtf8("Tab\tand \xC3\xBC"), "drive.eds"}, {3, "", "drive.eds"}, {127, "Last", "io.eds"}};
}

// Reads each `reads_data` document and compares the whole list, so order, node IDs, names and file
// names must all match.
void DevicesDocumentTest::reads()
{
    QFETCH(QByteArray, document);
    QFETCH(QList<DeviceEntry>, devices);
    const QTemporaryDir dir;
    const QString path = dir.filePath("devices.xml");
    // Without this check an empty row would leave an empty file, which is not the same case as a
    // missing document.
    if (!document.isEmpty())
        writeBytes(path, document);

    const Result<QList<DeviceEntry>> read = readDevicesDocument(path);
    // The failure text is built only when the read failed, so error() is never called on a
    // successful Result.
    QVERIFY2(read.ok(), qPrintable(read ? QString() : read.error().text()));
    QCOMPARE(*read, devices);
}

// Each row holds only `device` elements; refuses() wraps them in the root element. Row numbers in
// the messages count devices from 1, so a bad second device reports "row 2" even though the first
// device is valid.
void DevicesDocumentTest::refuses_data()
{
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QString>("message"); // after "devices.xml: "

    QTest::newRow("node ID missing") << QByteArray("<device File=\"a.eds\"/>")
                                     << "row 1, attribute NodeID: the attribute is missing";
    QTest::newRow("node ID 0") << QByteArray("<device NodeID=\"0\" File=\"a.eds\"/>")
                               << "row 1, attribute NodeID: \"0\" is not a node ID from 1 to 127";
    QTest::newRow("node ID 128")
        << QByteArray("<device NodeID=\"1\" File=\"a.eds\"/><device NodeID=\"128\" File=\"a.eds\"/>")
        << "row 2, attribute NodeID: \"128\" is not a node ID from 1 to 127";
    QTest::newRow("node ID not a number") << QByteArray("<device NodeID=\"five\" File=\"a.eds\"/>")
                                          << "row 1, attribute NodeID: \"five\" is not a node ID from 1 to 127";
    // The duplicate check compares parsed values rather than texts, so "5" and "0x5" both give
    // node ID 5 and are refused.
    QTest::newRow("node ID twice")
        << QByteArray("<device NodeID=\"5\" File=\"a.eds\"/><device NodeID=\"0x5\" File=\"b.eds\"/>")
        << "row 2, attribute NodeID: node ID 5 is given twice";
    QTest::newRow("file missing") << QByteArray("<device NodeID=\"5\"/>")
                                  << "row 1, attribute File: the attribute is missing";
    QTest::newRow("file empty") << QByteArray("<device NodeID=\"5\" File=\"\"/>")
                                << "row 1, attribute File: the file name is empty";
    // A relative path, a drive-style colon and a backslash all get the same "not a plain file
    // name" message. A bare ".." and a trailing dot get their own messages.
    QTest::newRow("file outside the folder")
        << QByteArray("<device NodeID=\"5\" File=\"../ParGen.xml\"/>")
        << "row 1, attribute File: \"../ParGen.xml\" is not a plain file name inside devices/";
    QTest::newRow("Windows path") << QByteArray("<device NodeID=\"5\" File=\"C:drive.eds\"/>")
                                  << "row 1, attribute File: \"C:drive.eds\" is not a plain file name inside devices/";
    QTest::newRow("backslash") << QByteArray("<device NodeID=\"5\" File=\"..\\a.eds\"/>")
                               << "row 1, attribute File: \"..\\a.eds\" is not a plain file name inside devices/";
    QTest::newRow("parent folder") << QByteArray("<device NodeID=\"5\" File=\"..\"/>")
                                   << "row 1, attribute File: \"..\" is not a file name";
    QTest::newRow("trailing dot") << QByteArray("<device NodeID=\"5\" File=\"a.eds.\"/>")
                                  << "row 1, attribute File: \"a.eds.\" ends with a dot or a blank";
}

void DevicesDocumentTest::refuses()
{
    QFETCH(QByteArray, rows);
    QFETCH(QString, message);
    const QTemporaryDir dir;
    const QString path = dir.filePath("devices.xml");
    // Wraps the row bytes in `<CANopen_Devices>` so that each case differs only in its devices.
    writeBytes(path, "<CANopen_Devices>" + rows + "</CANopen_Devices>");

    const Result<QList<DeviceEntry>> read = readDevicesDocument(path);
    QVERIFY(!read.ok());
    // The path prefix comes from `shownPath`, so the expected text does not depend on where the
    // temporary folder was made.
    QCOMPARE(read.error().text(), shownPath(path) + ": " + message);
}

// Fixes the writer's exact output. There is no XML declaration and no whitespace, and the
// attributes always come in the order NodeID, Name, File. Name is written even when it is empty.
// Quote, ampersand and angle brackets in a name become `&quot;`, `&amp;`, `&lt;` and `&gt;`.
void DevicesDocumentTest::writesExactBytes()
{
    const QList<DeviceEntry> devices{{3, "Drive \"3\" & <co>", "drive.eds"}, {12, "", "io_2.eds"}};
    const Result<QByteArray> bytes = devicesDocumentBytes(devices, "devices.xml");
    QVERIFY(bytes.ok());
    QCOMPARE(*bytes,
             QByteArray("<CANopen_Devices><device NodeID=\"3\" Name=\"Drive &quot;3&quot; &amp; &lt;co&gt;\" "
                        "File=\"drive.eds\"/><device NodeID=\"12\" Name=\"\" File=\"io_2.eds\"/></CANopen_Devices>"));
    // An empty list still gives a document: the self-closing root element.
    QCOMPARE(*devicesDocumentBytes({}, "devices.xml"), QByteArray("<CANopen_Devices/>"));

    // A name holding the control character `\x07` makes the writer fail. Only the failure is
    // checked, not its text.
    const Result<QByteArray> refused = devicesDocumentBytes({{3, QString("bell\x07"), "a.eds"}}, "devices.xml");
    QVERIFY(!refused.ok());
}

// Newline, carriage return, tab, a non-ASCII character and leading or trailing blanks in a name
// must survive a write followed by a read. XML attribute normalisation would otherwise turn the
// first three into blanks. A file name with a blank and an upper-case extension must pass the
// file-name checks unchanged.
void DevicesDocumentTest::roundTripKeepsTexts()
{
    const QTemporaryDir dir;
    const QString path = dir.filePath("devices.xml");
    const QList<DeviceEntry> devices{{1, QString::fromUtf8("Zeile 1\nZeile 2\r\tEnde \xE2\x82\xAC"), "a b.eds"},
                                     {127, "  blanks  ", "x.EDS"}};
    // The bytes are written with `writeBytes` rather than through a project save, so only
    // devicesDocumentBytes and readDevicesDocument are tested.
    writeBytes(path, *devicesDocumentBytes(devices, path));
    const Result<QList<DeviceEntry>> read = readDevicesDocument(path);
    QVERIFY(read.ok());
    QCOMPARE(*read, devices);
}

// Cases for plainDeviceFileName. Each of `: * ? " < > |` becomes an underscore, so
// `a:b*c?d"e<f>g|h.eds` gives `a_b_c_d_e_f_g_h.eds`. Trailing dots and blanks are stripped, so
// `drive.eds. .` gives `drive.eds`. A name left empty, or made only of dots, falls back to
// `device.eds`.
void DevicesDocumentTest::plainFileNames_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("plain");

    QTest::newRow("plain") << "drive.eds"
                           << "drive.eds";
    QTest::newRow("forbidden characters") << "a:b*c?d\"e<f>g|h.eds"
                                          << "a_b_c_d_e_f_g_h.eds";
    QTest::newRow("trailing dots and blanks") << "drive.eds. ."
                                              << "drive.eds";
    QTest::newRow("only dots") << ".."
                               << "device.eds";
    QTest::newRow("empty") << ""
                           << "device.eds";
}

// The second check ties the two functions together: whatever plainDeviceFileName returns must get
// no problem from deviceFileNameProblem.
void DevicesDocumentTest::plainFileNames()
{
    QFETCH(QString, given);
    QFETCH(QString, plain);
    QCOMPARE(plainDeviceFileName(given), plain);
    QCOMPARE(deviceFileNameProblem(plain), std::nullopt);
}

// QTEST_GUILESS_MAIN gives the test a QCoreApplication, and the `.moc` include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(DevicesDocumentTest)
#include "tst_devices_document.moc"

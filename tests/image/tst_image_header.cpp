/*
 * Builds images from temporary projects and checks the 2048-byte header that ParGen.xml fills.
 * Each data row changes a few ParGen attributes, builds, and compares the bytes at one offset.
 * Fields are little-endian, and most values are cut to their low 8 or 16 bits before any scaling.
 * Every build also has its last four header bytes compared with expectedChecksum. A missing or
 * non-integer required element must fail the build with the path, the element and the reason. A
 * build must never carry values over from an earlier project.
 */
#include "support/test_files.h"
#include "image_test_project.h"

#include <QTest>

using namespace tessaro;

// The header from ParGen.xml: every field at its offset, the bit-rate table, the
// factors, the low-bit cuts, the flags and the checksum; errors name the element.
class ImageHeaderTest : public QObject {
    Q_OBJECT
private slots:
    void emptyProject();
    void headerField_data();
    void headerField();
    void requiredElement_data();
    void requiredElement();
    void everyBuildStartsFromDefaults();
    void checksumCoversHeaderOnly();
};

void ImageHeaderTest::emptyProject()
{
    TestProject project;
    const Result<QByteArray> image = project.build();
    QVERIFY2(image.ok(), errorText(image).constData());

    // Nothing is written to the project, so the header holds only defaults and the image ends at
    // 2048 bytes, with no table records.
    QByteArray expected(2048, '\0');
    const auto put = [&expected](int offset, const char* hex) { expected.replace(offset, 4, bytesFromHex(hex)); };
    put(0, "90 D0 03 00");
    put(4, "90 D0 03 00");
    put(8, "80 25 00 00");
    put(28, "E8 03 00 00");
    put(32, "64 00 00 00");
    // All four table addresses are the same, 0x68800, because no table has rows to move the next
    // address on.
    for (int offset : {68, 80, 92, 104})
        put(offset, "00 88 06 00");
    // 1778 is the sum of the bytes put above: 2 × 355 + 165 + 235 + 100 + 4 × 142.
    put(2044, "F2 06 00 00");  // 1778
    QCOMPARE(*image, expected);
}

void ImageHeaderTest::headerField_data()
{
    QTest::addColumn<Attributes>("changes");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("expected");

    const auto rate = [](const char* row, const char* code, const char* bytes) {
        // The rate is written twice, at offsets 0 and 4, so the expected bytes are repeated. Code
        // 255 gives the same 250000 as code 9.
        QTest::newRow(row) << Attributes{{"Can_Baud", code}} << 0 << bytesFromHex(bytes).repeated(2);
    };
    rate("Can_Baud 6: 500000 twice", "6", "20 A1 07 00");
    rate("Can_Baud 9: 250000", "9", "90 D0 03 00");
    rate("Can_Baud 255: 250000", "255", "90 D0 03 00");
    rate("Can_Baud 0: 100000, not 10000", "0", "A0 86 01 00");
    rate("Can_Baud 1: 20000", "1", "20 4E 00 00");
    rate("Can_Baud 8: 1000000", "8", "40 42 0F 00");
    // 0x106 keeps only 0x06, so it reads as code 6 and gives 500000, 0x0007A120.
    rate("Can_Baud 0x106: low 8 bits, 500000", "0x106", "20 A1 07 00");

    const auto flags = [](const char* row, Attributes changes, const char* bytes) {
        // In these rows the flag word at 56 has bit 7 set unless TPDO_Send reads as 1, which sets
        // bit 8 instead. A flag counts as on only when its low 8 bits equal exactly 1.
        QTest::newRow(row) << changes << 56 << bytesFromHex(bytes);
    };
    flags("TPDO_Send missing: bit 7", {}, "80 00 00 00");
    flags("TPDO_Send 1: bit 8, bit 7 clear", {{"TPDO_Send", "1"}}, "00 01 00 00");
    flags("TPDO_Send 0: bit 7", {{"TPDO_Send", "0"}}, "80 00 00 00");
    flags("TPDO_Send not an integer: bit 7", {{"TPDO_Send", "on"}}, "80 00 00 00");
    flags("TPDO_Send 257: low 8 bits are 1", {{"TPDO_Send", "257"}}, "00 01 00 00");
    // All nine flags on give 0x37F: bits 0 to 6 for the first seven, bit 8 for TPDO_Send and bit 9
    // for En_SDO_CHANGE_ID, with bit 7 clear.
    flags("every flag on",
          {{"Can_Set_Ope", "1"}, {"Can_Net_Start", "1"}, {"En_Start_Up", "1"}, {"Node_Guard", "1"},
           {"Enable_Sync", "1"}, {"TSDO_Enable", "1"}, {"RPDO_TimeOut", "1"}, {"TPDO_Send", "1"},
           {"En_SDO_CHANGE_ID", "1"}},
          "7F 03 00 00");
    flags("Can_Set_Ope 1 only", {{"Can_Set_Ope", "1"}}, "81 00 00 00");
    // $ marks a hexadecimal value. $101 is 257, whose low 8 bits are 1, so Node_Guard sets bit 3
    // (0x08).
    flags("Node_Guard $101 counts as 1", {{"Node_Guard", "$101"}}, "88 00 00 00");
    flags("Enable_Sync 2 is not on", {{"Enable_Sync", "2"}}, "80 00 00 00");
    flags("Enable_Sync 3: odd, low 8 bits 3, off", {{"Enable_Sync", "3"}}, "80 00 00 00");
    flags("Enable_Sync 257: low 8 bits are 1, on", {{"Enable_Sync", "257"}}, "90 00 00 00");
    flags("Can_Set_Ope 3: odd, low 8 bits 3, off", {{"Can_Set_Ope", "3"}}, "80 00 00 00");
    flags("En_SDO_CHANGE_ID 1", {{"En_SDO_CHANGE_ID", "1"}}, "80 02 00 00");

    // Can_Del_Net is cut to 8 bits and multiplied by 1000. So 30 gives 30000 (0x7530), and 0x1FF
    // gives 255 × 1000 = 255000 (0x3E418).
    QTest::newRow("Can_Del_Net 30: 30000 ms") << Attributes{{"Can_Del_Net", "30"}} << 60 << bytesFromHex("30 75 00 00");
    QTest::newRow("Can_Del_Net 0x1FF: low 8 bits, 255000 ms")
        << Attributes{{"Can_Del_Net", "0x1FF"}} << 60 << bytesFromHex("18 E4 03 00");
    // Sync_Time keeps its low 16 bits and is multiplied by 1000, so 65537 becomes 1 and then 1000.
    // A trailing space makes the text no integer, and the field is then 0.
    QTest::newRow("Sync_Time 20: 20000") << Attributes{{"Sync_Time", "20"}} << 128 << bytesFromHex("20 4E 00 00");
    QTest::newRow("Sync_Time missing: 0") << Attributes{} << 128 << bytesFromHex("00 00 00 00");
    QTest::newRow("Sync_Time not an integer: 0") << Attributes{{"Sync_Time", "20 "}} << 128 << bytesFromHex("00 00 00 00");
    QTest::newRow("Sync_Time 65537: low 16 bits, then 1000")
        << Attributes{{"Sync_Time", "65537"}} << 128 << bytesFromHex("E8 03 00 00");
    QTest::newRow("Profi_ID 260: 4") << Attributes{{"Profi_ID", "260"}} << 40 << bytesFromHex("04 00 00 00");
    QTest::newRow("Can_Dev_Id $7F") << Attributes{{"Can_Dev_Id", "$7F"}} << 52 << bytesFromHex("7F 00 00 00");
    QTest::newRow("Time_Out_SDO 70000: low 16 bits")
        << Attributes{{"Time_Out_SDO", "70000"}} << 64 << bytesFromHex("70 11 00 00");
    QTest::newRow("area sizes 32 and 0x1F0: low 8 bits")
        << Attributes{{"Profi_NB_IN", "32"}, {"Profi_NB_OUT", "0x1F0"}} << 44 << bytesFromHex("20 00 00 00 F0 00 00 00");
    // Com_Start_Up 300 keeps 0x2C in its two bytes, and Status_Start_Up 7 takes the next two. With
    // GDS_PDO not 1, both are written as given.
    QTest::newRow("start-up positions: low 8 bits, objects map off")
        << Attributes{{"Com_Start_Up", "300"}, {"Status_Start_Up", "7"}} << 112 << bytesFromHex("2C 00 07 00");
    // Delay_Polls fills offset 116. Write_on_Change and SDO_CancData together give 3 at offset
    // 120, and the cancel count 3 sits at 122.
    QTest::newRow("Delay_Polls 100, SDO flags, cancel after 3")
        << Attributes{{"Delay_Polls", "100"}, {"Write_on_Change", "1"}, {"SDO_CancData", "1"}, {"SDO_CancData_Times", "3"}}
        << 116 << bytesFromHex("64 00 00 00 03 00 03 00");
    QTest::newRow("heartbeat 70000: low 16 bits")
        << Attributes{{"Can_HB_Time", "70000"}} << 124 << bytesFromHex("70 11 00 00");
    // The nine triggered-SDO values take one byte each from offset 132, in the order listed.
    // TSDO_Status 0x109 keeps only 0x09.
    QTest::newRow("triggered SDO positions in order")
        << Attributes{{"TSDO_ID", "1"}, {"TSDO_Index", "2"}, {"TSDO_Sub", "3"}, {"TSDO_WByte", "4"}, {"TSDO_NByte", "5"},
                      {"TSDO_R_W", "6"}, {"TSDO_Trig", "7"}, {"TSDO_RByte", "8"}, {"TSDO_Status", "0x109"}}
        << 132 << bytesFromHex("01 02 03 04 05 06 07 08 09 00 00 00");
    QTest::newRow("RPDO time-out, TPDO_Num_Sync 0x102, change-ID index 0x5FFF")
        << Attributes{{"RPDO_TimeOut_Time", "1000"}, {"TPDO_Num_Sync", "0x102"}, {"Index_SDO_CHANGE_ID", "0x5FFF"}}
        << 144 << bytesFromHex("E8 03 00 00 02 00 00 00 FF 5F 00 00");
    // With GDS_PDO 2 the area sizes at 44 and 48 are the ParGen values 10 and 20, not sizes
    // counted from the rows.
    QTest::newRow("GDS_PDO 2: stored, objects map off")
        << Attributes{{"GDS_PDO", "2"}, {"Profi_NB_IN", "10"}, {"Profi_NB_OUT", "20"}, {"Com_Start_Up", "5"}}
        << 44 << bytesFromHex("0A 00 00 00 14 00 00 00");
    QTest::newRow("GDS_PDO 2 at offset 156") << Attributes{{"GDS_PDO", "2"}} << 156 << bytesFromHex("02 00 00 00");
    QTest::newRow("Profi_Baud is not read") << Attributes{{"Profi_Baud", "3"}} << 8 << bytesFromHex("80 25 00 00");
}

void ImageHeaderTest::headerField()
{
    QFETCH(Attributes, changes);
    QFETCH(int, offset);
    QFETCH(QByteArray, expected);

    TestProject project;
    project.write("ParGen.xml", parGenXml(changes));
    const Result<QByteArray> image = project.build();
    QVERIFY2(image.ok(), errorText(image).constData());
    QCOMPARE(image->size(), 2048);
    QCOMPARE(image->mid(offset, expected.size()).toHex(' '), expected.toHex(' '));
    // Checking the checksum on every row makes sure each field change also reaches the sum at
    // 2044.
    QCOMPARE(image->mid(2044, 4).toHex(' '), expectedChecksum(*image).toHex(' '));
}

void ImageHeaderTest::requiredElement_data()
{
    QTest::addColumn<Attributes>("changes");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("reason");

    for (const char* element : {"Can_Dev_Id", "Can_Baud", "Can_Set_Ope", "Can_Net_Start", "Can_Del_Net",
                                "Time_Out_SDO", "Profi_ID", "Profi_NB_IN", "Profi_NB_OUT"}) {
        // A null QString removes the element from the written ParGen.xml. An empty string, as in
        // the Can_Dev_Id row, writes an empty value instead.
        QTest::addRow("%s missing", element)
            << Attributes{{element, QString()}} << QStringLiteral("element ") + element << "the element is missing";
    }
    QTest::newRow("Can_Baud not an integer")
        << Attributes{{"Can_Baud", "250K"}} << "element Can_Baud" << "\"250K\" is not an integer";
    QTest::newRow("Can_Dev_Id empty") << Attributes{{"Can_Dev_Id", ""}} << "element Can_Dev_Id" << "\"\" is not an integer";
    // Profi_ID is invalid too, yet Can_Del_Net is reported, so the elements are checked in a fixed
    // order with Can_Del_Net before Profi_ID.
    QTest::newRow("the first failing element is named")
        << Attributes{{"Profi_ID", "x"}, {"Can_Del_Net", QString()}} << "element Can_Del_Net" << "the element is missing";
}

void ImageHeaderTest::requiredElement()
{
    QFETCH(Attributes, changes);
    QFETCH(QString, where);
    QFETCH(QString, reason);

    TestProject project;
    project.write("ParGen.xml", parGenXml(changes));
    const Result<QByteArray> image = project.build();
    QVERIFY(!image.ok());
    QCOMPARE(image.error().text(), shownPath(project.path("ParGen.xml")) + ": " + where + ": " + reason);
}

void ImageHeaderTest::everyBuildStartsFromDefaults()
{
    TestProject configured;
    // The first build uses rate code 8, two flags and a PDO row. The empty project built after it
    // must still get the emptyProject bytes at offsets 0, 56 and 2044, and no table records.
    configured.write("ParGen.xml", parGenXml({{"Can_Set_Ope", "1"}, {"Can_Baud", "8"}, {"TPDO_Send", "1"}}));
    configured.write("pdo.xml", pdoXml(rowXml(pdoRow("0x181", "8", "0")), {}));
    QVERIFY(configured.build().ok());

    TestProject empty;
    const Result<QByteArray> image = empty.build();
    QVERIFY(image.ok());
    QCOMPARE(image->size(), 2048);
    QCOMPARE(image->mid(0, 4).toHex(' '), QByteArray("90 d0 03 00"));
    QCOMPARE(image->mid(56, 4).toHex(' '), QByteArray("00 00 00 00"));
    QCOMPARE(image->mid(2044, 4).toHex(' '), QByteArray("f2 06 00 00"));
}

void ImageHeaderTest::checksumCoversHeaderOnly()
{
    TestProject project;
    project.write("ParGen.xml", parGenXml({{"Can_Dev_Id", "1"}}));
    project.write("sdo.xml", sdoXml(rowXml(sdoRow("8192", "2", "0")), {}));
    const QByteArray before = project.build().value();

    // One header byte raised by 2 raises the checksum by 2.
    project.write("ParGen.xml", parGenXml({{"Can_Dev_Id", "3"}}));
    const QByteArray raised = project.build().value();
    // Can_Dev_Id sits at offset 52, so changing it from 1 to 3 raises that byte by 2.
    QCOMPARE(raised[52] - before[52], 2);
    const auto checksum = [](const QByteArray& image) { return QByteArray(image.mid(2044, 4)).toHex(); };
    // The low checksum byte moves by 2 and the upper three stay the same, as for a byte sum with
    // no carry.
    QCOMPARE(quint8(raised[2044]) - quint8(before[2044]), 2);
    QCOMPARE(raised.mid(2045, 3), before.mid(2045, 3));

    // A changed table row leaves it as it was.
    project.write("sdo.xml", sdoXml(rowXml(sdoRow("8193", "2", "0")), {}));
    const QByteArray rowChanged = project.build().value();
    // The table area differs after the index changes from 8192 to 8193, yet the checksum does not,
    // so bytes from offset 2048 on are outside the sum.
    QVERIFY(rowChanged.mid(2048) != raised.mid(2048));
    QCOMPARE(checksum(rowChanged), checksum(raised));
}

QTEST_GUILESS_MAIN(ImageHeaderTest)
#include "tst_image_header.moc"

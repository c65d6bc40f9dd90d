/*
 * Tests areaMapFromFiles on small projects written into a fresh TestProject. For each data row it
 * checks the conflict texts in order, the used-byte counts of both areas, and that a byte is
 * flagged claimedTwice exactly where a shared-bytes conflict covers it. Further tests list the
 * example project's input occupants in address order and compare occupant positions with the
 * position bytes in the configuration image that project.build() produces, with the objects map on
 * and off. A last test checks the error text for documents that cannot be read. Small helpers
 * build the rows by overriding one attribute of the shared row builders.
 */
#include "image/image_test_project.h"

#include "areamap/area_map.h"
#include "support/test_files.h"

#include <QTest>

using namespace tessaro;

// Who occupies each byte of the PROFIBUS areas, from small fixture projects:
// shared bytes within and across tables, occupants outside their area, the
// start-up and triggered SDO bytes, and with the objects map on the positions
// of the configuration image itself.
using Documents = QList<QPair<QString, QByteArray>>;

class AreaMapTest : public QObject {
    Q_OBJECT
private slots:
    void conflicts_data();
    void conflicts();
    void occupantsAndCounts();
    void positionsMatchImage_data();
    void positionsMatchImage();
    void unreadableDocuments_data();
    void unreadableDocuments();
};

namespace {

// ParGen.xml is written first, then each document in list order; a later document with the same
// file name overwrites an earlier one.
Result<AreaMap> mapOf(const Attributes& parGen, const Documents& documents, TestProject& project)
{
    project.write("ParGen.xml", parGenXml(parGen));
    for (const auto& [fileName, xml] : documents)
        project.write(fileName, xml);
    return areaMapFromFiles(ProjectDocumentPaths::inFolder(project.folder()));
}

// The mnemonic goes into the row's last attribute; namedPdoRow does the same for PDO rows.
Attributes namedSdoRow(const QString& nByte, const QString& address, const QString& mnemonic)
{
    Attributes row = sdoRow("0x2000", nByte, address);
    row.last().second = mnemonic;
    return row;
}

Attributes namedPdoRow(const QString& dimension, const QString& position, const QString& mnemonic)
{
    Attributes row = pdoRow("0x181", dimension, position);
    row.last().second = mnemonic;
    return row;
}

// A client row for node 3, object 0x6041/0, where only the size and the address vary.
Attributes clientRow(const QString& nByte, const QString& address)
{
    return {{"IdDev", "3"}, {"Index", "0x6041"}, {"SubIndex", "0"}, {"NByte", nByte}, {"Add_Profi", address},
            {"Swap", "0"}, {"Mnemonic", ""}};
}

// Texts keep the map's conflict order, so the expected lists check that order as well.
QStringList conflictTexts(const AreaMap& map)
{
    QStringList texts;
    for (const AreaConflict& conflict : map.conflicts)
        texts << conflictText(map, conflict);
    return texts;
}

// Stored positions of the ten triggered SDO fields; as the data rows show, they cover 11 input and
// 5 output bytes when enabled.
const Attributes kTriggeredSdoAt = {
    {"TSDO_Enable", "1"}, {"TSDO_ID", "0"}, {"TSDO_Index", "1"}, {"TSDO_Sub", "3"}, {"TSDO_WByte", "4"},
    {"TSDO_NByte", "8"}, {"TSDO_R_W", "9"}, {"TSDO_Trig", "10"}, {"TSDO_RByte", "0"}, {"TSDO_Status", "4"},
};

// Existing keys keep their place and take the new value; unknown keys are appended at the end.
Attributes with(Attributes base, const Attributes& changes)
{
    for (const auto& change : changes) {
        auto it = std::find_if(base.begin(), base.end(), [&](const auto& e) { return e.first == change.first; });
        if (it != base.end())
            it->second = change.second;
        else
            base.append(change);
    }
    return base;
}

} // namespace

void AreaMapTest::conflicts_data()
{
    QTest::addColumn<Attributes>("parGen");
    QTest::addColumn<Documents>("documents");
    QTest::addColumn<QStringList>("conflicts");
    QTest::addColumn<qint64>("inputUsed");
    QTest::addColumn<qint64>("outputUsed");

    // Rows at bytes 0–1 and 1–4 share byte 1; the bytes used are 0 to 4, which makes 5.
    QTest::newRow("overlap within one table")
        << Attributes{}
        << Documents{{"sdo.xml", sdoXml(rowXml(namedSdoRow("2", "0", "Pump speed")) + rowXml(namedSdoRow("4", "1", "Valve")),
                                        {})}}
        << QStringList{"Input area, byte 1: claimed by SDO Server IN row 1 (Pump speed) and SDO Server IN row 2 (Valve)."}
        << qint64(5) << qint64(0);
    // Output area: server row at 4–5, client row at 5, PDO row at 0–7. Byte 4 has two claimants
    // and byte 5 three, and 8 distinct bytes are used.
    QTest::newRow("overlap across tables, three on one byte")
        << Attributes{}
        << Documents{{"sdo.xml", sdoXml({}, rowXml(namedSdoRow("2", "4", "")))},
                     {"sdo_client.xml", sdoXml(rowXml(clientRow("1", "5")), {})},
                     {"pdo.xml", pdoXml({}, rowXml(namedPdoRow("8", "0", "Drive status")))}}
        << QStringList{"Output area, byte 4: claimed by SDO Server OUT row 1 and PDO OUT row 1 (Drive status).",
                       "Output area, byte 5: claimed by SDO Server OUT row 1, SDO Client OUT row 1 and PDO OUT row 1 "
                       "(Drive status)."}
        << qint64(0) << qint64(8);
    // The client row sits in the second list but counts in the input area. In client documents the
    // lists map to the areas the other way round from server documents. Here 0–3, 4–5 and 6–9 fill
    // the 10 input bytes exactly.
    QTest::newRow("exact fit")
        << Attributes{{"Profi_NB_IN", "10"}, {"Profi_NB_OUT", "0"}}
        << Documents{{"sdo.xml", sdoXml(rowXml(namedSdoRow("4", "0", "")), {})},
                     {"sdo_client.xml", sdoXml({}, rowXml(clientRow("2", "4")))},
                     {"pdo.xml", pdoXml(rowXml(namedPdoRow("4", "6", "")), {})}}
        << QStringList{} << qint64(10) << qint64(0);
    // The input area is 244 bytes by default. Only bytes inside an area count as used: byte 0 of
    // the row at -1..0, and bytes 4–7 of the PDO row at 4–11.
    QTest::newRow("rows outside their area, as only a hand-edited document holds them")
        << Attributes{{"Profi_NB_OUT", "8"}}
        << Documents{{"sdo_client.xml", sdoXml(rowXml(clientRow("2", "20")), rowXml(clientRow("2", "-1")))},
                     {"pdo.xml", pdoXml({}, rowXml(namedPdoRow("8", "4", "Encoder")))}}
        << QStringList{"Input area (244 bytes): SDO Client IN row 1 at bytes -1 to 0 lies partly outside the area.",
                       "Output area (8 bytes): PDO OUT row 1 (Encoder) at bytes 4 to 11 lies partly outside the area.",
                       "Output area (8 bytes): SDO Client OUT row 1 at bytes 20 to 21 lies wholly outside the area."}
        << qint64(1) << qint64(4);
    // Input: the 1-byte row and the status byte share byte 5, which counts once. Output: the row
    // at 0–1 plus the write byte at 3 make 3 bytes.
    QTest::newRow("start-up bytes: status in the input area, write byte in the output area")
        << Attributes{{"En_Start_Up", "1"}, {"Com_Start_Up", "3"}, {"Status_Start_Up", "5"}}
        << Documents{{"sdo.xml", sdoXml(rowXml(namedSdoRow("1", "5", "")), rowXml(namedSdoRow("2", "0", "")))}}
        << QStringList{"Input area, byte 5: claimed by SDO Server IN row 1 and Read Status Start-Up (Status_Start_Up)."}
        << qint64(1) << qint64(3);
    // The same positions as the row above, but with start-up off only the 1-byte row counts.
    QTest::newRow("start-up off: its stored positions take no bytes")
        << Attributes{{"En_Start_Up", "0"}, {"Com_Start_Up", "3"}, {"Status_Start_Up", "5"}}
        << Documents{{"sdo.xml", sdoXml(rowXml(namedSdoRow("1", "5", "")), {})}} << QStringList{} << qint64(1)
        << qint64(0);
    QTest::newRow("triggered SDO fields fill 11 input and 5 output bytes")
        << kTriggeredSdoAt << Documents{} << QStringList{} << qint64(11) << qint64(5);
    // Trigger moved onto R/W's byte 9 and ID moved from byte 0 to byte 16, just past a 16-byte
    // area. Two of the 11 input bytes drop out, leaving 9.
    QTest::newRow("triggered SDO fields on one byte, and one at the area's size")
        << with(kTriggeredSdoAt, {{"TSDO_Trig", "9"}, {"TSDO_ID", "16"}, {"Profi_NB_IN", "16"}}) << Documents{}
        << QStringList{"Input area, byte 9: claimed by Triggered SDO R/W (TSDO_R_W) and Triggered SDO Trigger (TSDO_Trig).",
                       "Input area (16 bytes): Triggered SDO ID (TSDO_ID) at byte 16 lies wholly outside the area."}
        << qint64(9) << qint64(5);
    // With triggered SDO disabled the same stored positions occupy nothing in either area.
    QTest::newRow("triggered SDO off: its stored positions take no bytes")
        << with(kTriggeredSdoAt, {{"TSDO_Enable", "0"}}) << Documents{} << QStringList{} << qint64(0) << qint64(0);
    // Thirty-one 1-byte PDO rows at byte 40. Only the first 30 claim it, so the conflict names 30
    // rows and one byte is used.
    QTest::newRow("rows beyond the 30 the image takes occupy nothing")
        << Attributes{}
        << Documents{{"pdo.xml", pdoXml(repeatedRows(namedPdoRow("1", "40", ""), 31), {})}}
        << QStringList{"Input area, byte 40: claimed by " + [] {
               // Joins rows 1 to 29 with commas and adds "and PDO IN row 30".
               QStringList rows;
               for (int r = 1; r <= 30; ++r)
                   rows << QStringLiteral("PDO IN row %1").arg(r);
               return QStringList(rows.mid(0, 29)).join(", ") + " and " + rows.last();
           }() + "."}
        << qint64(1) << qint64(0);
    // 300 is reported and clamped to 244. The 4-byte row at 242 then covers 242–245, of which 242
    // and 243 lie inside, giving 2 used.
    QTest::newRow("area size beyond what PROFIBUS carries")
        << Attributes{{"Profi_NB_IN", "300"}, {"Profi_NB_OUT", "abc"}}
        << Documents{{"sdo.xml", sdoXml(rowXml(namedSdoRow("4", "242", "")), {})}}
        << QStringList{"ParGen.xml gives Profi_NB_IN as 300, but a PROFIBUS area holds 0 to 244 bytes: the input area "
                       "is drawn with 244 bytes.",
                       "Input area (244 bytes): SDO Server IN row 1 at bytes 242 to 245 lies partly outside the area."}
        << qint64(2) << qint64(0);

    // With the objects map on, the stored addresses (all 0 here) are not used.
    QTest::newRow("objects map: rows one after the other, whatever their stored address")
        << Attributes{{"GDS_PDO", "1"}}
        << Documents{{"sdo.xml", sdoXml(rowXml(namedSdoRow("2", "0", "")) + rowXml(namedSdoRow("4", "0", "")), {})},
                     {"pdo.xml", pdoXml(rowXml(namedPdoRow("8", "0", "")), rowXml(namedPdoRow("2", "0", "")))}}
        << QStringList{} << qint64(14) << qint64(2);
    // The rows are packed from byte 0 whatever their stored address: the 4-byte row lands on 2–5,
    // past a 4-byte area. Only bytes 0–3 count as used.
    QTest::newRow("objects map: rows beyond a small area")
        << Attributes{{"GDS_PDO", "1"}, {"Profi_NB_IN", "4"}}
        << Documents{{"sdo.xml", sdoXml(rowXml(namedSdoRow("2", "0", "")) + rowXml(namedSdoRow("4", "0", "")), {})}}
        << QStringList{"Input area (4 bytes): SDO Server IN row 2 at bytes 2 to 5 lies partly outside the area."}
        << qint64(4) << qint64(0);
    // The 2-byte row takes 0–1 and the fields are moved to 2–12, so 13 input bytes are used
    // without conflict.
    QTest::newRow("objects map: triggered SDO fields inside the room kept for them")
        << with(kTriggeredSdoAt, {{"GDS_PDO", "1"}, {"TSDO_ID", "2"}, {"TSDO_Index", "3"}, {"TSDO_Sub", "5"},
                                  {"TSDO_WByte", "6"}, {"TSDO_NByte", "10"}, {"TSDO_R_W", "11"}, {"TSDO_Trig", "12"}})
        << Documents{{"sdo.xml", sdoXml(rowXml(namedSdoRow("2", "0", "")), {})}} << QStringList{} << qint64(13)
        << qint64(5);
    // The same layout with the ID moved back to byte 0, onto the row's first byte.
    QTest::newRow("objects map: a triggered SDO field on a row")
        << with(kTriggeredSdoAt, {{"GDS_PDO", "1"}, {"TSDO_ID", "0"}, {"TSDO_Index", "3"}, {"TSDO_Sub", "5"},
                                  {"TSDO_WByte", "6"}, {"TSDO_NByte", "10"}, {"TSDO_R_W", "11"}, {"TSDO_Trig", "12"}})
        << Documents{{"sdo.xml", sdoXml(rowXml(namedSdoRow("2", "0", "")), {})}}
        << QStringList{"Input area, byte 0: claimed by SDO Server IN row 1 and Triggered SDO ID (TSDO_ID)."}
        << qint64(13) << qint64(5);
    // Output: the row at byte 0, a start-up byte at 1, and status bits for nine guarded rows at
    // 2–3. Byte 3 is past the 3-byte area, so 3 bytes are used. The input holds only the other
    // start-up byte.
    QTest::newRow("objects map: start-up and node guarding bytes after the rows")
        << Attributes{{"GDS_PDO", "1"}, {"En_Start_Up", "1"}, {"Node_Guard", "1"}, {"Profi_NB_OUT", "3"}}
        << Documents{{"sdo.xml", sdoXml({}, rowXml(namedSdoRow("1", "0", "")))},
                     {"NodeGuard.xml", nodeGuardXml(repeatedRows(nodeGuardRow("1"), 9))}}
        << QStringList{"Output area (3 bytes): Node guarding status bits at bytes 2 to 3 lies partly outside the area."}
        << qint64(1) << qint64(3);
}

void AreaMapTest::conflicts()
{
    QFETCH(Attributes, parGen);
    QFETCH(Documents, documents);
    QFETCH(QStringList, conflicts);
    QFETCH(qint64, inputUsed);
    QFETCH(qint64, outputUsed);

    TestProject project;
    const Result<AreaMap> map = mapOf(parGen, documents, project);
    QVERIFY2(map.ok(), errorText(map).constData());
    QCOMPARE(conflictTexts(*map), conflicts);
    QCOMPARE(map->hasConflicts(), !conflicts.isEmpty());
    QCOMPARE(map->input.used, inputUsed);
    QCOMPARE(map->output.used, outputUsed);
    // free() must equal size minus used for the input area.
    QCOMPARE(map->input.free(), map->input.size - inputUsed);

    // A byte is red exactly where a shared-bytes conflict lies.
    for (const AreaBytes* bytes : {&map->input, &map->output}) {
        // Checks every byte of both areas, so a flag outside any conflict range fails as well as a
        // missing one.
        for (qint64 b = 0; b < bytes->size; ++b) {
            const bool inConflict = std::any_of(map->conflicts.begin(), map->conflicts.end(), [&](const AreaConflict& c) {
                return c.kind == AreaConflict::Kind::SharedBytes && c.area == bytes->area && c.first <= b && b <= c.last;
            });
            QVERIFY2(bytes->bytes[b].claimedTwice == inConflict, qPrintable(QStringLiteral("byte %1").arg(b)));
        }
    }
}

void AreaMapTest::occupantsAndCounts()
{
    // The example project: every row at its stored address, the start-up bytes from ParGen.xml.
    const Result<AreaMap> map =
        areaMapFromFiles(ProjectDocumentPaths::inFolder(exampleProjectPath()));
    QVERIFY2(map.ok(), errorText(map).constData());
    QVERIFY(!map->objectsMap);
    // 21 of 32 input bytes are used; the occupant list below adds 2+4+2+8+4+1 = 21.
    QCOMPARE(areaCountsText(map->input), QStringLiteral("Input area: 32 bytes, 21 used, 11 free"));
    QCOMPARE(areaCountsText(map->output), QStringLiteral("Output area: 24 bytes, 18 used, 6 free"));

    QStringList input;
    // The returned values are indices into occupants, ordered by first byte.
    for (int i : map->occupantsInAddressOrder(ProfibusArea::Input)) {
        const AreaOccupant& o = map->occupants[i];
        // Each line is first byte, size, name, CANopen object and swap code.
        input << QStringLiteral("%1+%2 %3 | %4 | %5").arg(o.first).arg(o.size).arg(o.name(), o.canOpenObject, o.swapCode);
    }
    // The start-up occupant has no object and no swap code, so both of its fields are empty.
    QCOMPARE(input, (QStringList{
                        "0+2 SDO Server IN row 1 (Setpoint speed) | 0x2000/0x01 | 0x02",
                        "2+4 SDO Server IN row 2 (Target position) | 0x2001/0x00 | 0x0E",
                        "6+2 SDO Client IN row 1 (Drive 3 control word) | node 3, 0x6040/0x00 | 0x02",
                        "8+8 PDO IN row 1 (Valve block outputs) | COB-ID 0x201 | 0x00",
                        "16+4 PDO IN row 2 (Drive 2 setpoints) | COB-ID 0x202 | 0xA0",
                        "30+1 Read Status Start-Up (Status_Start_Up) |  | ",
                    }));
    QCOMPARE(map->conflicts.size(), 0);
}

void AreaMapTest::positionsMatchImage_data()
{
    QTest::addColumn<QString>("gdsPdo");
    QTest::newRow("objects map on") << "1";
    QTest::newRow("objects map off") << "0";
}

void AreaMapTest::positionsMatchImage()
{
    // Every row's first byte and the start-up bytes as the image carries them.
    QFETCH(QString, gdsPdo);
    TestProject project;
    // Stored addresses 30 to 80 differ from the packed positions, so the objects-map case only
    // passes if the image uses the map's positions.
    const Result<AreaMap> map = mapOf(
        {{"GDS_PDO", gdsPdo}, {"En_Start_Up", "1"}, {"Com_Start_Up", "30"}, {"Status_Start_Up", "31"},
         {"TSDO_Enable", "1"}, {"Node_Guard", "1"}},
        {{"sdo.xml", sdoXml(rowXml(namedSdoRow("2", "40", "")) + rowXml(namedSdoRow("4", "42", "")),
                            rowXml(namedSdoRow("1", "50", "")))},
         {"sdo_client.xml", sdoXml(rowXml(clientRow("4", "60")), rowXml(clientRow("2", "62")) + rowXml(clientRow("1", "64")))},
         {"pdo.xml", pdoXml(rowXml(namedPdoRow("8", "70", "")), rowXml(namedPdoRow("3", "80", "")))},
         {"NodeGuard.xml", nodeGuardXml(repeatedRows(nodeGuardRow("1"), 3))}},
        project);
    QVERIFY2(map.ok(), errorText(map).constData());
    const Result<QByteArray> image = project.build();
    QVERIFY2(image.ok(), errorText(image).constData());

    // The position byte of each record: SDO server byte 4, SDO client byte 5, PDO byte 3.
    struct Table {
        OccupantTable table;
        int positionByte;
        QList<ProfibusArea> areas;  // of the rows, in the order of the table area
    };
    // Image records are numbered straight through all tables: server 0–2, client 3–5, PDO 6–7.
    // Each list gives the area of each record in table order.
    const QList<Table> tables = {
        {OccupantTable::SdoServer, 4, {ProfibusArea::Input, ProfibusArea::Input, ProfibusArea::Output}},
        {OccupantTable::SdoClient, 5, {ProfibusArea::Output, ProfibusArea::Input, ProfibusArea::Input}},
        {OccupantTable::Pdo, 3, {ProfibusArea::Input, ProfibusArea::Output}},
    };
    QStringList fromImage;
    QStringList fromMap;
    int record = 0;
    for (const Table& table : tables) {
        for (ProfibusArea area : table.areas) {
            fromImage << QStringLiteral("%1 %2 %3")
                             .arg(occupantTableName(table.table), areaName(area))
                             .arg(quint8(image->at(2048 + 8 * record + table.positionByte)));
            ++record;
        }
    }
    for (const AreaOccupant& o : map->occupants) {
        // Occupants with row 0, such as the start-up bytes, have no image record and are left out.
        // The rest must come in record order.
        if (o.row > 0)
            fromMap << QStringLiteral("%1 %2 %3").arg(occupantTableName(o.table), areaName(o.area)).arg(o.first);
    }
    QCOMPARE(fromMap, fromImage);

    // Header offset 112 holds the write byte's position, 114 the status byte's.
    const auto headerU16 = [&image](int offset) { return quint8(image->at(offset)) | quint8(image->at(offset + 1)) << 8; };
    // Returns the first occupant whose label starts with the given text, or -1 when none does.
    const auto startUpByte = [&map](const QString& label) {
        for (const AreaOccupant& o : map->occupants) {
            if (o.label.startsWith(label))
                return o.first;
        }
        return qint64(-1);
    };
    QCOMPARE(startUpByte("Write Start-Up"), qint64(headerU16(112)));
    QCOMPARE(startUpByte("Read Status Start-Up"), qint64(headerU16(114)));
    if (gdsPdo == "1") {
        // Rows 2+4+2+1+8 = 17 input bytes, then the write byte and the 11-byte request room;
        // rows 1+4+3 = 8 output bytes, the status byte, the 5-byte answer room and one node guarding byte.
        QCOMPARE(startUpByte("Triggered SDO request room"), qint64(18));
        // Output rows fill 0–7 and the status byte takes 8, so the answer room starts at 9 and the
        // node guarding byte follows at 14.
        QCOMPARE(startUpByte("Triggered SDO answer room"), qint64(9));
        QCOMPARE(startUpByte("Node guarding status bits"), qint64(14));
        QCOMPARE(map->input.used, qint64(17 + 1 + 11));
        QCOMPARE(map->output.used, qint64(8 + 1 + 5 + 1));
    } else {
        // With the objects map off, the rooms and the node guarding bits are not placed at all,
        // even though they are enabled.
        QCOMPARE(startUpByte("Triggered SDO request room"), qint64(-1));
        QCOMPARE(startUpByte("Node guarding status bits"), qint64(-1));
    }
}

void AreaMapTest::unreadableDocuments_data()
{
    QTest::addColumn<Attributes>("parGen");
    QTest::addColumn<Documents>("documents");
    // The expected text follows the project folder and is passed through shownPath before it is
    // compared.
    QTest::addColumn<QString>("error");  // after the project folder

    // The document ends after its 17th character, and that is where the reader reports the error.
    QTest::newRow("not XML") << Attributes{} << Documents{{"pdo.xml", "<Profibus_to_PDO>"}}
                             << "/pdo.xml: line 1, column 17: Premature end of document.";
    QTest::newRow("list missing") << Attributes{} << Documents{{"sdo.xml", "<CanOpen_to_ProfiBus><ProfiBUS_IN/></CanOpen_to_ProfiBus>"}}
                                  << "/sdo.xml: list ProfiBUS_OUT: the list is missing";
    QTest::newRow("address missing")
        << Attributes{} << Documents{{"sdo_client.xml", sdoXml({}, rowXml({{"IdDev", "3"}, {"NByte", "2"}}))}}
        << "/sdo_client.xml: list ProfiBUS_OUT, row 1, attribute Add_Profi: the attribute is missing";
    // The error names the list, the row counted from 1, and the attribute whose value is not an
    // integer.
    QTest::newRow("objects map on: size not an integer")
        << Attributes{{"GDS_PDO", "1"}} << Documents{{"pdo.xml", pdoXml(rowXml(namedPdoRow("eight", "0", "")), {})}}
        << "/pdo.xml: list Profi_IN_to_TPDO, row 1, attribute Dimension: \"eight\" is not an integer";
}

void AreaMapTest::unreadableDocuments()
{
    QFETCH(Attributes, parGen);
    QFETCH(Documents, documents);
    QFETCH(QString, error);

    TestProject project;
    const Result<AreaMap> map = mapOf(parGen, documents, project);
    QVERIFY(!map.ok());
    // Only the first error is reported, prefixed with the shown path of the failing document.
    QCOMPARE(map.error().text(), shownPath(project.folder() + error));
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(AreaMapTest)
#include "tst_area_map.moc"

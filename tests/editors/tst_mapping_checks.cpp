/*
 * Exercises checkMappingTables with the SDO server, SDO client and PDO editor descriptions through
 * Qt Test data tables, then drives the editor dialogs through EditorHarness. Each one-row case
 * puts a row at row 1 of one of two pages, passes the area sizes, and compares the formatted first
 * failure, or an empty string, with an exact expected text. The walking cases pass whole tables
 * with default area sizes. They pin which rows are read, where a table ends and which failure
 * comes first. The dialog cases may write the area sizes, fill a row and press OK, then check
 * either the saved XML or the shown error, focus and kept edits.
 */
#include "mapping_editor_harness.h"

#include "editors/mapping_checks.h"
#include "editors/mapping_editor_descriptions.h"
#include "project/xml_element.h"

#include <QFile>

using namespace tessaro;

// The checks of the three mapping editors: the boundary pairs of every check
// with their exact messages and the cell each failure points at, and how the
// rows and tables are walked, on the check alone; then a few rows through the
// real dialogs, which read the area sizes, show the message and the failing
// cell, and save nothing.
class MappingChecksTest : public QObject {
    Q_OBJECT
private slots:
    void checksOneRow_data();
    void checksOneRow();
    void walksRowsAndTables_data();
    void walksRowsAndTables();
    void dialogShowsFailure_data();
    void dialogShowsFailure();
};

namespace {

// Maps an editor name in the data tables to its description. Any name other than "server" or
// "client", including a misspelt one, selects the PDO description.
const MappingEditorDescription& editorNamed(const QString& name)
{
    if (name == QLatin1String("server"))
        return sdoServerEditor();
    if (name == QLatin1String("client"))
        return sdoClientEditor();
    return pdoEditor();
}

// A failure as "page,row,column: text"; empty when the tables pass.
QString failureText(const std::optional<MappingCheckFailure>& failure)
{
    // With no failure the result is a null QString, which compares equal to the QString() that
    // passes() stores as its expectation.
    if (!failure)
        return QString();
    // Page is the 0-based table index and column the 0-based data column. The row is printed as
    // the check reports it, counting from 1, so page 1, row 244, column 2 gives "1,244,2: ...".
    return QStringLiteral("%1,%2,%3: %4").arg(failure->page).arg(failure->row).arg(failure->column).arg(failure->text);
}

// Builds an SDO server row: index, subindex, byte count, address and swap, plus a sixth "label"
// cell that no case varies. Expected columns count from the index cell as 0.
QStringList row(const char* index, const char* sub, const char* bytes, const char* address, const char* swap)
{
    return {QString::fromLatin1(index), QString::fromLatin1(sub),     QString::fromLatin1(bytes),
            QString::fromLatin1(address), QString::fromLatin1(swap), QStringLiteral("label")};
}

// Builds a seven-cell SDO client row: device ID, index, a fixed "0", byte count, address, swap and
// an empty last cell. This puts the byte count at column 3, the address at 4 and the swap at 5 in
// the expected failures.
QStringList crow(const char* device, const char* index, const char* bytes, const char* address, const char* swap)
{
    return {QString::fromLatin1(device), QString::fromLatin1(index), QStringLiteral("0"),
            QString::fromLatin1(bytes),  QString::fromLatin1(address), QString::fromLatin1(swap),
            QString()};
}

// Builds a PDO row: cob-id, dimension, address, swap and a fixed "pdo" cell, giving columns 0 to 3
// for the checked values.
QStringList prow(const char* cobId, const char* dimension, const char* address, const char* swap)
{
    return {QString::fromLatin1(cobId), QString::fromLatin1(dimension), QString::fromLatin1(address),
            QString::fromLatin1(swap), QStringLiteral("pdo")};
}

// Adds a case that expects a failure. The row in the expected text is fixed at 1 because
// checksOneRow puts the cells in the first row of the page.
void fails(const char* name, const char* editor, int page, int in, int out, const QStringList& cells, int column,
           const char* message)
{
    QTest::newRow(name) << QString::fromLatin1(editor) << page << in << out << cells
                        << QStringLiteral("%1,1,%2: %3").arg(page).arg(column).arg(QString::fromLatin1(message));
}

// Adds a case that expects no failure, stored as an empty QString.
void passes(const char* name, const char* editor, int page, int in, int out, const QStringList& cells)
{
    QTest::newRow(name) << QString::fromLatin1(editor) << page << in << out << cells << QString();
}

} // namespace

void MappingChecksTest::checksOneRow_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("page");
    // areaIn and areaOut are the input and output area sizes in bytes, handed to the check as
    // AreaSizes.
    QTest::addColumn<int>("areaIn");
    QTest::addColumn<int>("areaOut");
    QTest::addColumn<QStringList>("cells");  // row 1 of the page; every other row empty
    QTest::addColumn<QString>("failure");

    // SDO server, areas of 244 bytes unless a row says otherwise.
    fails("server index 0x1FFF", "server", 0, 244, 244, row("0x1FFF", "0", "1", "0", "0"), 0,
          "Error row 1!! [SDO in Read (PROFIBUS IN)] CANOpen Index must be between 0x2000 and 0x5FFF. ");
    // 0x2000 and 0x5FFF are the inclusive ends of the server index range; one step past either end
    // fails on column 0.
    passes("server index 0x2000", "server", 0, 244, 244, row("0x2000", "0", "1", "0", "0"));
    passes("server index 0x5FFF", "server", 0, 244, 244, row("0x5FFF", "0", "1", "0", "0"));
    fails("server index 0x6000", "server", 0, 244, 244, row("0x6000", "0", "1", "0", "0"), 0,
          "Error row 1!! [SDO in Read (PROFIBUS IN)] CANOpen Index must be between 0x2000 and 0x5FFF. ");
    // Decimal 8192 and "$2000" both pass, so plain decimal and the 0x and $ hex forms are read,
    // while "2000h" and a lone space fail.
    passes("server index 8192", "server", 0, 244, 244, row("8192", "0", "1", "0", "0"));
    passes("server index $2000", "server", 0, 244, 244, row("$2000", "0", "1", "0", "0"));
    fails("server index blank", "server", 0, 244, 244, row(" ", "0", "1", "0", "0"), 0,
          "Error row 1!! [SDO in Read (PROFIBUS IN)] CANOpen Index must be between 0x2000 and 0x5FFF. ");
    fails("server index not a number", "server", 0, 244, 244, row("2000h", "0", "1", "0", "0"), 0,
          "Error row 1!! [SDO in Read (PROFIBUS IN)] CANOpen Index must be between 0x2000 and 0x5FFF. ");
    fails("server subindex -1", "server", 0, 244, 244, row("0x2000", "-1", "1", "0", "0"), 1,
          "Error row 1!! [SDO in Read (PROFIBUS IN)] CANOpen SubIndex must be between 0 and 0xFF. ");
    // Subindex 255 passes and "$100", which is 256, fails, so the $ form is read in other cells
    // too, not only the index.
    passes("server subindex 255", "server", 0, 244, 244, row("0x2000", "255", "1", "0", "0"));
    fails("server subindex 256", "server", 0, 244, 244, row("0x2000", "$100", "1", "0", "0"), 1,
          "Error row 1!! [SDO in Read (PROFIBUS IN)] CANOpen SubIndex must be between 0 and 0xFF. ");
    // Only 1, 2 and 4 are accepted byte counts, and an empty cell fails the same way.
    fails("server nByte 3", "server", 0, 244, 244, row("0x2000", "0", "3", "0", "0"), 2,
          "Error row 1!! [SDO in Read (PROFIBUS IN)] CANOpen SDO NByte must be 1 or 2 or 4. ");
    fails("server nByte empty", "server", 0, 244, 244, row("0x2000", "0", "", "0", "0"), 2,
          "Error row 1!! [SDO in Read (PROFIBUS IN)] CANOpen SDO NByte must be 1 or 2 or 4. ");
    // Address 240 plus 4 bytes ends exactly at 244, the size of the input area, and passes.
    passes("server nByte 4", "server", 0, 244, 244, row("0x2000", "0", "4", "240", "0"));
    passes("server address 243 nByte 1 in 244", "server", 0, 244, 244, row("0x2000", "0", "1", "243", "0"));
    // In a 244-byte area the last byte is 243. Address 243 with 1 byte ends at 244 and passes, but
    // with 2 bytes it ends at 245 and gets the sum message, which quotes 243.
    fails("server address 243 nByte 2 in 244", "server", 0, 244, 244, row("0x2000", "0", "2", "243", "0"), 3,
          "Error row 1!! [SDO in Read (PROFIBUS IN)] Address PROFIBUS plus NByte is major of N BYTE IN (243). ");
    // Address 244 is reported with the range message 0..243 rather than the sum message.
    fails("server address 244 in 244", "server", 0, 244, 244, row("0x2000", "0", "1", "244", "0"), 3,
          "Error row 1!! [SDO in Read (PROFIBUS IN)] Address PROFIBUS must be between 0 and 243. ");
    fails("server address -1", "server", 0, 244, 244, row("0x2000", "0", "1", "-1", "0"), 3,
          "Error row 1!! [SDO in Read (PROFIBUS IN)] Address PROFIBUS must be between 0 and 243. ");
    // A 10-byte input area narrows the page-0 range to 0..9.
    fails("server address equal to IN 10", "server", 0, 10, 244, row("0x2000", "0", "1", "10", "0"), 3,
          "Error row 1!! [SDO in Read (PROFIBUS IN)] Address PROFIBUS must be between 0 and 9. ");
    // On page 1 the output area bounds the address. 8 + 2 = 10 fits OUT 10, but 9 + 2 = 11 does
    // not, and that message names N BYTE OUT (9).
    passes("server address 8 nByte 2 in OUT 10", "server", 1, 244, 10, row("0x2000", "0", "2", "8", "0"));
    fails("server address 9 nByte 2 in OUT 10", "server", 1, 244, 10, row("0x2000", "0", "2", "9", "0"), 3,
          "Error row 1!! [SDO in Write (PROFIBUS OUT)] Address PROFIBUS plus NByte is major of N BYTE OUT (9). ");
    fails("server address 10 in OUT 10", "server", 1, 244, 10, row("0x2000", "0", "1", "10", "0"), 3,
          "Error row 1!! [SDO in Write (PROFIBUS OUT)] Address PROFIBUS must be between 0 and 9. ");
    // Page 1 ignores the input size: address 100 passes with IN 10 because OUT is 244.
    passes("server IN 10 does not bound the second table", "server", 1, 10, 244, row("0x2000", "0", "1", "100", "0"));
    // The allowed swap values depend on the byte count. With 1 byte only 0 passes, and 1 or an
    // empty cell fail. With 2 bytes 0x02 and 1 pass but 0x04 fails. With 4 bytes 14 passes and 15
    // fails.
    passes("server nByte 1 swap 0", "server", 0, 244, 244, row("0x2000", "0", "1", "0", "0"));
    fails("server nByte 1 swap 1", "server", 0, 244, 244, row("0x2000", "0", "1", "0", "1"), 4,
          "Error row 1!! [SDO in Read (PROFIBUS IN)] Swap is not correct ");
    fails("server nByte 1 swap empty", "server", 0, 244, 244, row("0x2000", "0", "1", "0", ""), 4,
          "Error row 1!! [SDO in Read (PROFIBUS IN)] Swap is not correct ");
    passes("server nByte 2 swap 0x02", "server", 0, 244, 244, row("0x2000", "0", "2", "0", "0x02"));
    passes("server nByte 2 swap 1", "server", 0, 244, 244, row("0x2000", "0", "2", "0", "1"));
    fails("server nByte 2 swap 0x04", "server", 0, 244, 244, row("0x2000", "0", "2", "0", "0x04"), 4,
          "Error row 1!! [SDO in Read (PROFIBUS IN)] Swap is not correct ");
    passes("server nByte 4 swap 14", "server", 0, 244, 244, row("0x2000", "0", "4", "0", "14"));
    fails("server nByte 4 swap 15", "server", 0, 244, 244, row("0x2000", "0", "4", "0", "15"), 4,
          "Error row 1!! [SDO in Read (PROFIBUS IN)] Swap is not correct ");
    // Page 1 runs the same checks, with the "[SDO in Write (PROFIBUS OUT)]" prefix in place of the
    // page-0 one.
    fails("server nByte 4 swap 15 second table", "server", 1, 244, 244, row("0x2000", "0", "4", "0", "15"), 4,
          "Error row 1!! [SDO in Write (PROFIBUS OUT)] Swap is not correct ");
    fails("server index second table", "server", 1, 244, 244, row("0x1000", "0", "1", "0", "0"), 0,
          "Error row 1!! [SDO in Write (PROFIBUS OUT)] CANOpen Index must be between 0x2000 and 0x5FFF. ");
    fails("server subindex second table", "server", 1, 244, 244, row("0x2000", "x", "1", "0", "0"), 1,
          "Error row 1!! [SDO in Write (PROFIBUS OUT)] CANOpen SubIndex must be between 0 and 0xFF. ");
    fails("server nByte second table", "server", 1, 244, 244, row("0x2000", "0", "8", "0", "0"), 2,
          "Error row 1!! [SDO in Write (PROFIBUS OUT)] CANOpen SDO NByte must be 1 or 2 or 4. ");

    // SDO client: the first table is bounded by the output area, the second by the input area.
    fails("client device 0", "client", 0, 244, 244, crow("0", "0x1000", "1", "0", "0"), 0,
          "Error row 1!! [SDO in Read (PROFIBUS OUT)] CANOpen Device ID must be between 1 and 127. ");
    // Device IDs 1 and 127 are the inclusive ends; 0 and 128 fail on column 0 on either page.
    passes("client device 1", "client", 0, 244, 244, crow("1", "0x1000", "1", "0", "0"));
    passes("client device 127", "client", 0, 244, 244, crow("127", "0x1000", "1", "0", "0"));
    fails("client device 128", "client", 0, 244, 244, crow("128", "0x1000", "1", "0", "0"), 0,
          "Error row 1!! [SDO in Read (PROFIBUS OUT)] CANOpen Device ID must be between 1 and 127. ");
    fails("client device 128 second table", "client", 1, 244, 244, crow("128", "0x1000", "1", "0", "0"), 0,
          "Error row 1!! [SDO in Write (PROFIBUS IN)] CANOpen Device ID must be between 1 and 127. ");
    // The index range differs per page. Page 0 needs 0x1000..0xFFFF, while page 1 accepts 0x0FFF
    // and 0 and fails only below 0. On page 0 the device failure and the later checks carry
    // different prefixes, and both are pinned exactly.
    fails("client index 0x0FFF first table", "client", 0, 244, 244, crow("1", "0x0FFF", "1", "0", "0"), 1,
          "Error row 1!! [ProfiBus IN (PROFIBUS OUT)] CANOpen Index must be between 0x1000 and 0xFFFF. ");
    passes("client index 0x0FFF second table", "client", 1, 244, 244, crow("1", "0x0FFF", "1", "0", "0"));
    passes("client index 0 second table", "client", 1, 244, 244, crow("1", "0", "1", "0", "0"));
    fails("client index -1 second table", "client", 1, 244, 244, crow("1", "-1", "1", "0", "0"), 1,
          "Error row 1!! [SDO in Write (PROFIBUS IN)] CANOpen Index must be between 0 and 0xFFFF. ");
    passes("client index 0xFFFF", "client", 0, 244, 244, crow("1", "0xFFFF", "1", "0", "0"));
    fails("client index 0x10000", "client", 0, 244, 244, crow("1", "0x10000", "1", "0", "0"), 1,
          "Error row 1!! [ProfiBus IN (PROFIBUS OUT)] CANOpen Index must be between 0x1000 and 0xFFFF. ");
    fails("client nByte 3", "client", 0, 244, 244, crow("1", "0x1000", "3", "0", "0"), 3,
          "Error row 1!! [ProfiBus IN (PROFIBUS OUT)] CANOpen SDO NByte must be 1 or 2 or 4. ");
    // Page 0 of the client is bounded by the output area. With OUT 20, address 19 passes, 20 gets
    // the sum message quoting 19, and 21 gets the range message 0..19.
    passes("client address 19 in OUT 20", "client", 0, 244, 20, crow("1", "0x1000", "1", "19", "0"));
    fails("client address 20 in OUT 20", "client", 0, 244, 20, crow("1", "0x1000", "1", "20", "0"), 4,
          "Error row 1!! [ProfiBus IN (PROFIBUS OUT)] Address PROFIBUS plus NByte is major of N BYTE IN (19). ");
    fails("client address 21 in OUT 20", "client", 0, 244, 20, crow("1", "0x1000", "1", "21", "0"), 4,
          "Error row 1!! [ProfiBus IN (PROFIBUS OUT)] Address PROFIBUS must be between 0 and 19. ");
    fails("client address 30 second table in IN 20", "client", 1, 20, 244, crow("1", "0x1000", "1", "30", "0"), 4,
          "Error row 1!! [SDO in Write (PROFIBUS IN)] Address PROFIBUS must be between 0 and 19. ");
    // IN 20 leaves page 0 unaffected, so address 30 passes there, while the same address on page 1
    // fails against IN 20.
    passes("client address 30 first table with IN 20", "client", 0, 20, 244, crow("1", "0x1000", "1", "30", "0"));
    // 19 + 2 = 21 overruns a 20-byte input area on page 1.
    fails("client address 19 nByte 2 second table in IN 20", "client", 1, 20, 244,
          crow("1", "0x1000", "2", "19", "0"), 4,
          "Error row 1!! [SDO in Write (PROFIBUS IN)] Address PROFIBUS plus NByte is major of N BYTE OUT (19). ");
    // Swap follows the byte count as on the server: 15 fails with 4 bytes, and on page 1 with 2
    // bytes 0x02 passes while 0x03 fails.
    fails("client swap 15 nByte 4", "client", 0, 244, 244, crow("1", "0x1000", "4", "0", "15"), 5,
          "Error row 1!! [ProfiBus IN (PROFIBUS OUT)] Swap is not correct ");
    passes("client swap 0x02 nByte 2 second table", "client", 1, 244, 244, crow("1", "0x1000", "2", "0", "0x02"));
    fails("client swap 0x03 nByte 2 second table", "client", 1, 244, 244, crow("1", "0x1000", "2", "0", "0x03"), 5,
          "Error row 1!! [SDO in Write (PROFIBUS IN)] Swap is not correct ");

    // PDO access.
    fails("pdo cob-id 0", "pdo", 0, 244, 244, prow("0", "1", "0", "0"), 0,
          "Error row 1!! [Transmit PDO (PROFIBUS IN)] CANOpen Cob-Id must be between 0x001 and 0x7FF. ");
    // Cob-ids 0x001 and 0x7FF are the inclusive ends; 0 and 0x800 fail on column 0.
    passes("pdo cob-id 0x001", "pdo", 0, 244, 244, prow("0x001", "1", "0", "0"));
    passes("pdo cob-id 0x7FF", "pdo", 0, 244, 244, prow("0x7FF", "1", "0", "0"));
    fails("pdo cob-id 0x800", "pdo", 0, 244, 244, prow("0x800", "1", "0", "0"), 0,
          "Error row 1!! [Transmit PDO (PROFIBUS IN)] CANOpen Cob-Id must be between 0x001 and 0x7FF. ");
    // The receive page's cob-id text has two spaces before "must", and since the comparison is
    // exact that spacing is pinned.
    fails("pdo cob-id 0 receive", "pdo", 1, 244, 244, prow("0", "1", "0", "0"), 0,
          "Error row 1!! [Receive PDO (PROFIBUS OUT)] CANOpen Cob-Id  must be between 0x001 and 0x7FF. ");
    // 385 and "$181" are the same value, 0x181, in decimal and dollar-hex form.
    passes("pdo cob-id 385", "pdo", 0, 244, 244, prow("385", "1", "0", "0"));
    passes("pdo cob-id $181", "pdo", 0, 244, 244, prow("$181", "1", "0", "0"));
    // Dimension must lie in 1..8 on either page, and an empty cell fails like 0.
    fails("pdo dimension 0", "pdo", 0, 244, 244, prow("0x181", "0", "0", "0"), 1,
          "Error row 1!! [Transmit PDO (PROFIBUS IN)] CANOpen Dimension must be between 1 and 8. ");
    fails("pdo dimension 9", "pdo", 1, 244, 244, prow("0x181", "9", "0", "0"), 1,
          "Error row 1!! [Receive PDO (PROFIBUS OUT)] CANOpen Dimension must be between 1 and 8. ");
    fails("pdo dimension empty", "pdo", 0, 244, 244, prow("0x181", "", "0", "0"), 1,
          "Error row 1!! [Transmit PDO (PROFIBUS IN)] CANOpen Dimension must be between 1 and 8. ");
    // Dimension takes the place of the byte count: 236 + 8 = 244 fits a 244-byte input area, while
    // 237 + 8 = 245 does not.
    passes("pdo address 236 dimension 8 in 244", "pdo", 0, 244, 244, prow("0x181", "8", "236", "0"));
    fails("pdo address 237 dimension 8 in 244", "pdo", 0, 244, 244, prow("0x181", "8", "237", "0"), 2,
          "Error row 1!! [Transmit PDO (PROFIBUS IN)] Address PROFIBUS plus Dimension is major of N BYTE IN (243). ");
    // Here address 244 with dimension 1 gets the sum message, and only 245 gets the range message
    // 0..243.
    fails("pdo address 244 in 244", "pdo", 0, 244, 244, prow("0x181", "1", "244", "0"), 2,
          "Error row 1!! [Transmit PDO (PROFIBUS IN)] Address PROFIBUS plus Dimension is major of N BYTE IN (243). ");
    fails("pdo address 245 in 244", "pdo", 0, 244, 244, prow("0x181", "1", "245", "0"), 2,
          "Error row 1!! [Transmit PDO (PROFIBUS IN)] Address PROFIBUS must be between 0 and 243. ");
    // On the receive page OUT 10 bounds the address: 3 + 8 = 11 overruns, and address 11 lies
    // outside the range 0..9.
    fails("pdo address 3 dimension 8 in OUT 10", "pdo", 1, 244, 10, prow("0x181", "8", "3", "0"), 2,
          "Error row 1!! [Receive PDO (PROFIBUS OUT)] Address PROFIBUS plus Dimension is major of N BYTE OUT (9). ");
    fails("pdo address 11 in OUT 10", "pdo", 1, 244, 10, prow("0x181", "1", "11", "0"), 2,
          "Error row 1!! [Receive PDO (PROFIBUS OUT)] Address PROFIBUS must be between 0 and 9. ");
    // PDO swap is checked against the range 0x00..0xFE: an empty cell and 0xFF fail on both pages,
    // while 0xFE passes with dimension 2.
    fails("pdo swap empty", "pdo", 0, 244, 244, prow("0x181", "1", "0", ""), 3,
          "Error row 1!! [Transmit PDO (PROFIBUS IN)] Swap must be between 0x00 and 0xFE. ");
    passes("pdo swap 0xFE dimension 2", "pdo", 0, 244, 244, prow("0x181", "2", "0", "0xFE"));
    fails("pdo swap 0xFF", "pdo", 0, 244, 244, prow("0x181", "8", "0", "0xFF"), 3,
          "Error row 1!! [Transmit PDO (PROFIBUS IN)] Swap must be between 0x00 and 0xFE. ");
    fails("pdo swap 0xFF receive", "pdo", 1, 244, 244, prow("0x181", "8", "0", "0xFF"), 3,
          "Error row 1!! [Receive PDO (PROFIBUS OUT)] Swap must be between 0x00 and 0xFE. ");
}

void MappingChecksTest::checksOneRow()
{
    QFETCH(QString, editor);
    QFETCH(int, page);
    QFETCH(int, areaIn);
    QFETCH(int, areaOut);
    QFETCH(QStringList, cells);
    QFETCH(QString, failure);

    // Two empty tables, one per page, so any failure comes from the single filled row.
    QList<MappingTable> tables(2);
    // The cells become row 1 of the chosen page, matching the fixed row 1 in the text built by
    // fails().
    tables[page] = {cells};
    QCOMPARE(failureText(checkMappingTables(editorNamed(editor), tables, AreaSizes{areaIn, areaOut})), failure);
}

void MappingChecksTest::walksRowsAndTables_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QList<MappingTable>>("tables");
    QTest::addColumn<QString>("failure");

    const QStringList server = row("0x2000", "0", "1", "0", "0");
    // badServer fails every server check, so the reported failure shows which check runs first.
    const QStringList badServer = row("0x1000", "-1", "3", "999", "7");
    const QStringList client = crow("1", "0x1000", "1", "0", "0");
    const QStringList pdo = prow("0x181", "1", "0", "0");
    // badPdo likewise fails every PDO check.
    const QStringList badPdo = prow("0x800", "9", "999", "0xFF");

    // Row 3 has an empty index, so the walk stops there: neither its own bad cells nor badServer
    // in row 4 are reported.
    QTest::newRow("an empty index ends the table")
        << "server" << QList<MappingTable>{{server, server, row("", "x", "3", "-5", "99"), badServer}, {}}
        << QString();
    // A single space is not empty, so that row is checked and fails on its index.
    QTest::newRow("a blank index does not")
        << "server" << QList<MappingTable>{{server, row(" ", "1", "1", "0", "0")}, {}}
        << "0,2,0: Error row 2!! [SDO in Read (PROFIBUS IN)] CANOpen Index must be between 0x2000 and 0x5FFF. ";
    // On client page 1 the row with an empty device ID ends the table though its index is filled,
    // and the bad row after it is never reached. The empty page 0 passes.
    QTest::newRow("an empty device ID ends the table, whatever else the row holds")
        << "client" << QList<MappingTable>{{}, {client, crow("", "0x2000", "1", "0", "0"), crow("0", "x", "", "", "")}}
        << QString();
    QTest::newRow("an empty cob-id ends the table")
        << "pdo" << QList<MappingTable>{{pdo, prow("", "9", "0", "0"), badPdo}, {}} << QString();
    // With every cell bad, the index check on column 0 is the one reported.
    QTest::newRow("the checks of a row in their order")
        << "server" << QList<MappingTable>{{badServer}, {}}
        << "0,1,0: Error row 1!! [SDO in Read (PROFIBUS IN)] CANOpen Index must be between 0x2000 and 0x5FFF. ";
    // Rows are checked in order, and row 3 is reported while badPdo after it is not.
    QTest::newRow("the first failing row")
        << "pdo" << QList<MappingTable>{{pdo, pdo, prow("0x181", "1", "0", "0xFF"), badPdo}, {}}
        << "0,3,3: Error row 3!! [Transmit PDO (PROFIBUS IN)] Swap must be between 0x00 and 0xFE. ";
    // Page 0 is checked first, so its row-3 failure is reported and badServer on page 1 is not.
    QTest::newRow("the first table before the second")
        << "server" << QList<MappingTable>{{server, server, row("0x2000", "0", "2", "0", "0x04")}, {badServer}}
        << "0,3,4: Error row 3!! [SDO in Read (PROFIBUS IN)] Swap is not correct ";
    // A page-1 failure is reported once page 0 passes, with page 1 and its own prefix.
    QTest::newRow("the second table once the first passes")
        << "client" << QList<MappingTable>{{client}, {client, crow("1", "0x1000", "2", "0", "0x03")}}
        << "1,2,5: Error row 2!! [SDO in Write (PROFIBUS IN)] Swap is not correct ";
    // A three-cell row lacks address and swap. The missing address counts as empty and fails the
    // range check bounded at 243.
    QTest::newRow("missing cells count as empty")
        << "server" << QList<MappingTable>{{{"0x2000", "0", "1"}}, {}}
        << "0,1,3: Error row 1!! [SDO in Read (PROFIBUS IN)] Address PROFIBUS must be between 0 and 243. ";
    // A list holding only one table passes, so an absent second table is not an error.
    QTest::newRow("a missing second table passes") << "pdo" << QList<MappingTable>{{pdo}} << QString();

    // 244 copies of a valid server row, the most rows the server check reads.
    MappingTable fullServer(244, server);
    MappingTable lastServerFails = fullServer;
    // Index 243 is the 244th row, and byte count 8 there yields the failure at row 244, column 2.
    lastServerFails[243][2] = QStringLiteral("8");
    QTest::newRow("row 244 is checked")
        << "server" << QList<MappingTable>{{}, lastServerFails}
        << "1,244,2: Error row 244!! [SDO in Write (PROFIBUS OUT)] CANOpen SDO NByte must be 1 or 2 or 4. ";
    // A fully invalid 245th row changes nothing, because only 244 server rows are read.
    QTest::newRow("a row beyond the 244 is not")
        << "server" << QList<MappingTable>{fullServer + MappingTable{badServer}, {}} << QString();
    // PDO tables are read for 30 rows, so the same pattern is repeated with 30.
    MappingTable fullPdo(30, pdo);
    MappingTable lastPdoFails = fullPdo;
    // Dimension 9 in the 30th row, at index 29.
    lastPdoFails[29][1] = QStringLiteral("9");
    QTest::newRow("PDO row 30 is checked")
        << "pdo" << QList<MappingTable>{lastPdoFails, {}}
        << "0,30,1: Error row 30!! [Transmit PDO (PROFIBUS IN)] CANOpen Dimension must be between 1 and 8. ";
    // A 31st invalid row is not read.
    QTest::newRow("a PDO row beyond the 30 is not")
        << "pdo" << QList<MappingTable>{fullPdo + MappingTable{badPdo}, {}} << QString();
}

void MappingChecksTest::walksRowsAndTables()
{
    QFETCH(QString, editor);
    QFETCH(QList<MappingTable>, tables);
    QFETCH(QString, failure);

    // AreaSizes{} is passed. The "0 and 243" text in the missing-cells case shows these defaults
    // bound addresses like 244-byte areas.
    QCOMPARE(failureText(checkMappingTables(editorNamed(editor), tables, AreaSizes{})), failure);
}

void MappingChecksTest::dialogShowsFailure_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("areaIn");   // Profi_NB_IN; empty: no ParGen.xml
    QTest::addColumn<QString>("areaOut");  // Profi_NB_OUT
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<int>("column");       // data column of the failing value
    QTest::addColumn<QString>("message");  // empty: the row passes and is saved

    // none marks both an area size that is not written and a row expected to pass.
    const QString none;
    // IN 10 read back from the written file bounds page 0 of the server editor, so address 10
    // fails with the range 0..9.
    QTest::newRow("server, address bounded by the IN size read")
        << "server" << 0 << "10" << "244" << row("0x2000", "0", "1", "10", "0") << 3
        << "Error row 1!! [SDO in Read (PROFIBUS IN)] Address PROFIBUS must be between 0 and 9. ";
    // No area sizes are written, and the device ID failure on page 1 does not depend on them.
    QTest::newRow("client, second page") << "client" << 1 << none << none << crow("128", "0x1000", "1", "0", "0") << 0
                                         << "Error row 1!! [SDO in Write (PROFIBUS IN)] CANOpen Device ID must be "
                                            "between 1 and 127. ";
    // OUT 10 read from the file bounds the PDO receive page.
    QTest::newRow("pdo, receive page bounded by the OUT size read")
        << "pdo" << 1 << "244" << "10" << prow("0x181", "1", "11", "0") << 2
        << "Error row 1!! [Receive PDO (PROFIBUS OUT)] Address PROFIBUS must be between 0 and 9. ";
    // Sizes that do not parse fall back to 244, so address 243 passes where a smaller area would
    // reject it. Column 0 is unused for a passing row.
    QTest::newRow("server, an invalid area size counts as 244")
        << "server" << 0 << "abc" << "abc" << row("0x2000", "0", "1", "243", "0") << 0 << none;
    // The "$181" cob-id must be saved exactly as typed, which the comparison of saved attributes
    // checks.
    QTest::newRow("pdo, saved as typed") << "pdo" << 0 << none << none << prow("$181", "8", "0", "0xFE") << 0 << none;
}

void MappingChecksTest::dialogShowsFailure()
{
    QFETCH(QString, editor);
    QFETCH(int, page);
    QFETCH(QString, areaIn);
    QFETCH(QString, areaOut);
    QFETCH(QStringList, cells);
    QFETCH(int, column);
    QFETCH(QString, message);

    // The harness builds the named editor, and its recording collects the error messages the
    // dialog shows.
    EditorHarness h(editor);
    // Area sizes are written only when the case gives them, so the other cases run without that
    // file.
    if (!areaIn.isEmpty())
        h.writeAreaSizes(areaIn, areaOut);
    h.show();
    // The cells go into data row 1 of the page, as in checksOneRow.
    h.fillRow(page, 1, cells);
    // Pressing OK runs the checks; the row is then either saved or its first failure is shown.
    h.click("Btn_OK");

    if (message.isEmpty()) {
        // A passing row shows no error and the dialog is accepted.
        QCOMPARE(h.recording.messages.errors, QStringList());
        QVERIFY(h.accepted());
        // Saved as typed: the row's attributes after any fixed ones are the cells.
        const auto root = readXmlFile(h.documentPath, Links::Refused);
        QVERIFY(root.ok());
        // The saved root holds one list per page, two in all.
        QCOMPARE(root->children().size(), size_t(2));
        const XmlElement& list = root->children()[page];
        // The page's list holds exactly one row element, the filled row.
        QCOMPARE(list.children().size(), size_t(1));
        QStringList saved;
        for (const auto& [name, value] : list.children()[0].attributes())
            saved << value;
        // Compares only the trailing attributes, as many as the row has cells, so any fixed
        // leading attributes are skipped.
        QCOMPARE(saved.mid(saved.size() - cells.size()), cells);
        // 1 - page picks the other page, whose list must be empty.
        QCOMPARE(root->children()[1 - page].children().size(), size_t(0));
    } else {
        // Exactly one error message is shown, equal to the text the check builds.
        QCOMPARE(h.recording.messages.errors, QStringList{message});
        // The dialog stays open and nothing is written to the document path.
        QVERIFY(h.editor->isVisible());
        QVERIFY(!QFile::exists(h.documentPath));
        // The failing cell is shown and has the keyboard, and the user's edits stay.
        QCOMPARE(h.visiblePage(), page);
        // Keyboard focus goes to the grid of the failing page.
        QCOMPARE(h.editor->focusWidget(), &h.grid(page));
        QCOMPARE(h.grid(page).currentDataRow(), 1);
        // Grid columns are one more than data columns, so data column 2 is grid column 3.
        QCOMPARE(h.grid(page).currentIndex().column(), column + 1);
        // The cells read back unchanged, so a rejected OK keeps the user's input.
        QCOMPARE(h.rowCells(page, 1), cells);
    }
}

// QTEST_MAIN supplies main(), which runs each private test slot, with each _data slot feeding its
// test one row at a time.
QTEST_MAIN(MappingChecksTest)
#include "tst_mapping_checks.moc"

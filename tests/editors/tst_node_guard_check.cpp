/*
 * Table-driven tests of controlla_Dati, which reads a MappingTable whose rows hold a node ID, a
 * guard time, a life time factor and a label, and returns messages, each with a row, a column and
 * a text. checksRows_data builds each table together with the messages it should produce.
 * checksRows runs the check and turns every result into the same "row,column: text" form, so a
 * whole list, with its order, compares in one QCOMPARE. The cases cover each value's limits in
 * decimal and hexadecimal, rows the check skips, a node ID that stops the check, and the limit of
 * 32 rows.
 */
#include "editors/node_guard_check.h"

#include <QTest>

using namespace tessaro;

// The node guarding check on its own: the limits of every value, which rows
// it skips, the order of its messages and the cell each one points at.
class NodeGuardCheckTest : public QObject {
    Q_OBJECT
private slots:
    void checksRows_data();
    void checksRows();
};

namespace {

// A message as "row,column: text", so that a whole list compares at once.
using Messages = QStringList;

// Rows count from 1 and columns from 0, as the check reports them: a bad node ID in the first row
// is expected at 1,0.
QString message(int row, int column, const QString& text)
{
    return QStringLiteral("%1,%2: %3").arg(row).arg(column).arg(text);
}

// A row that passes every limit, for example node(5) gives {"5", "100", "3", "n5"}, so tests can
// fill tables with rows that add no messages.
QStringList node(int id)
{
    return {QString::number(id), QStringLiteral("100"), QStringLiteral("3"), QStringLiteral("n%1").arg(id)};
}

} // namespace

void NodeGuardCheckTest::checksRows_data()
{
    QTest::addColumn<MappingTable>("table");
    QTest::addColumn<Messages>("messages");

    // Row-1 texts shared by the case where every value fails; each ends in a blank that the
    // expected messages keep.
    const QString nodeId = QStringLiteral("Error row 1!! Node ID must be between 1 and 127 ");
    const QString guardTime = QStringLiteral("Error row 1!! Guard Time must be between 1 and 65535 ms ");
    const QString factor = QStringLiteral("Error row 1!! Life Time Factor must be between 1 and 255 ");

    QTest::newRow("empty table") << MappingTable{} << Messages{};
    QTest::newRow("lowest values") << MappingTable{{"1", "1", "1", ""}} << Messages{};
    QTest::newRow("highest values") << MappingTable{{"127", "65535", "255", ""}} << Messages{};
    // The 0x, $ and x prefixes are all read as hexadecimal here.
    QTest::newRow("highest values in hexadecimal") << MappingTable{{"0x7F", "$FFFF", "x0FF", ""}} << Messages{};
    QTest::newRow("node ID 0") << MappingTable{{"0", "100", "3", ""}}
                               << Messages{message(1, 0, "Error row 1!! Node ID must be between 1 and 127 ")};
    QTest::newRow("node ID 128") << MappingTable{{"128", "100", "3", ""}}
                                 << Messages{message(1, 0, "Error row 1!! Node ID must be between 1 and 127 ")};
    QTest::newRow("guard time 0") << MappingTable{{"5", "0", "3", ""}}
                                  << Messages{message(1, 1, "Error row 1!! Guard Time must be between 1 and 65535 ms ")};
    QTest::newRow("guard time 65536")
        << MappingTable{{"5", "65536", "3", ""}}
        << Messages{message(1, 1, "Error row 1!! Guard Time must be between 1 and 65535 ms ")};
    // An empty guard time is reported like an out-of-range one, whereas an empty node ID, below,
    // makes the check skip the row.
    QTest::newRow("guard time empty")
        << MappingTable{{"5", "", "3", ""}}
        << Messages{message(1, 1, "Error row 1!! Guard Time must be between 1 and 65535 ms ")};
    QTest::newRow("life time factor 0")
        << MappingTable{{"5", "100", "0", ""}}
        << Messages{message(1, 2, "Error row 1!! Life Time Factor must be between 1 and 255 ")};
    QTest::newRow("life time factor 256")
        << MappingTable{{"5", "100", "256", ""}}
        << Messages{message(1, 2, "Error row 1!! Life Time Factor must be between 1 and 255 ")};
    QTest::newRow("life time factor not a number")
        << MappingTable{{"5", "100", "x", ""}}
        << Messages{message(1, 2, "Error row 1!! Life Time Factor must be between 1 and 255 ")};
    QTest::newRow("every value of a row fails, and the next row too")
        << MappingTable{{"128", "65536", "x", ""}, {"0", "", "256", ""}}
        << Messages{message(1, 0, nodeId), message(1, 1, guardTime), message(1, 2, factor),
                    message(2, 0, "Error row 2!! Node ID must be between 1 and 127 "),
                    message(2, 1, "Error row 2!! Guard Time must be between 1 and 65535 ms "),
                    message(2, 2, "Error row 2!! Life Time Factor must be between 1 and 255 ")};
    QTest::newRow("the label is not checked") << MappingTable{{"5", "100", "3", QString(QChar(0x07))}} << Messages{};
    // Row 2's guard time and factor of 0 draw no message because its node ID is empty, yet row 3
    // is still checked.
    QTest::newRow("an empty node ID skips the row, not the rows below")
        << MappingTable{node(1), {"", "0", "0", "ignored"}, {"3", "0", "3", "three"}}
        << Messages{message(3, 1, "Error row 3!! Guard Time must be between 1 and 65535 ms ")};
    QTest::newRow("a negative node ID skips the row")
        << MappingTable{{"-3", "0", "300", ""}, {"2", "100", "0", ""}}
        << Messages{message(2, 2, "Error row 2!! Life Time Factor must be between 1 and 255 ")};
    QTest::newRow("a negative node ID in hexadecimal") << MappingTable{{"$FFFFFFFF", "0", "0", ""}} << Messages{};
    // Row 1's message comes first; the check then stops at row 2 with a message that has no row
    // prefix, so row 3's node ID of 200 is never reported.
    QTest::newRow("a node ID that is no number ends the check")
        << MappingTable{{"5", "0", "3", ""}, {"abc", "0", "0", ""}, {"200", "1", "1", ""}}
        << Messages{message(1, 1, guardTime), message(2, 0, "''abc'' is not a valid integer value")};
    // The node ID is not trimmed: a lone blank and a trailing blank both make it no integer.
    QTest::newRow("a blank node ID is not empty")
        << MappingTable{node(1), {" ", "100", "3", ""}} << Messages{message(2, 0, "'' '' is not a valid integer value")};
    QTest::newRow("a trailing blank in the node ID")
        << MappingTable{{"5 ", "100", "3", ""}} << Messages{message(1, 0, "''5 '' is not a valid integer value")};

    // Thirty-two valid rows with node IDs 1 to 32; row 32 sits at index 31.
    MappingTable full;
    for (int r = 1; r <= 32; ++r)
        full << node(r);
    MappingTable lastFails = full;
    lastFails[31] = {"32", "100", "0", "n32"};
    QTest::newRow("row 32 is checked")
        << lastFails << Messages{message(32, 2, "Error row 32!! Life Time Factor must be between 1 and 255 ")};
    MappingTable beyond = full;
    // A 33rd row with every value 0 draws no message, so only the first 32 rows are read.
    beyond << MappingRow{"0", "0", "0", ""};
    QTest::newRow("a row beyond the 32 is not") << beyond << Messages{};
}

void NodeGuardCheckTest::checksRows()
{
    QFETCH(MappingTable, table);
    QFETCH(Messages, messages);

    Messages got;
    for (const NodeGuardMessage& m : controlla_Dati(table))
        got << message(m.row, m.column, m.text);
    QCOMPARE(got, messages);
}

// The check needs no application object, so the test runs without one.
QTEST_APPLESS_MAIN(NodeGuardCheckTest)
#include "tst_node_guard_check.moc"

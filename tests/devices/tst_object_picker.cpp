/*
 * Exercises the object pickers. sdoObjectCandidates lists a node's sub-objects that suit the read
 * or write page, and filterObjectCandidates narrows that list by a search text. sdoChoiceCells
 * returns the SDO cells that choosing a candidate writes into an existing row. pdoCandidates lists
 * the devices' PDOs the gateway can pair with, and pdoChoiceCells returns the cells that choosing
 * one of them fills. Every test uses the same three dictionaries loaded once in initTestCase and
 * compares the results as formatted text lines.
 */
#include "devices/device_description.h"
#include "devices/object_picker.h"
#include "device_files.h"

#include <QTest>

#include <algorithm>

using namespace tessaro;

// What the pickers offer for the devices of a drive (node 5), an I/O module
// (node 3) and a pressure regulator (node 9), and the cells a choice fills.
class ObjectPickerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sdoCandidates_data();
    void sdoCandidates();
    void filter_data();
    void filter();
    void sdoChoice_data();
    void sdoChoice();
    void pdoCandidates_data();
    void pdoCandidates();
    void pdoChoice_data();
    void pdoChoice();

private:
    // Dictionaries keyed by node id (5, 3 and 9), filled once and read by every data row.
    DeviceDictionaries m_devices;
};

namespace {

// "0x2105:01 Lower limit (Pressure limits) rw 2"
QStringList described(const QList<ObjectCandidate>& candidates)
{
    // The index is padded to 4 lower-case hex digits and the sub-index to 2, followed by the
    // sub-object name, the object name in parentheses, the access text and the byte size, for
    // example "0x2105:01 Lower limit (Pressure limits) rw 2".
    QStringList lines;
    for (const ObjectCandidate& candidate : candidates)
        lines << QStringLiteral("0x%1:%2 %3 (%4) %5 %6")
                     .arg(candidate.index, 4, 16, QLatin1Char('0'))
                     .arg(candidate.subIndex, 2, 16, QLatin1Char('0'))
                     .arg(candidate.name, candidate.objectName, accessTypeText(candidate.accessType),
                          QString::number(candidate.size));
    return lines;
}

// "3=$6041"
QStringList described(const QList<CellText>& cells)
{
    // Lists only the cells a choice changes, as "column=text", so a column missing from an
    // expectation means that cell is left as it was.
    QStringList lines;
    for (const CellText& cell : cells)
        lines << QString::number(cell.column) + u'=' + cell.text;
    return lines;
}

// Searches the list linearly for one sub-object. qFatal does not return, so a missing candidate
// aborts the whole test run instead of producing a default candidate.
ObjectCandidate candidateAt(const QList<ObjectCandidate>& candidates, int index, int subIndex)
{
    for (const ObjectCandidate& candidate : candidates) {
        if (candidate.index == index && candidate.subIndex == subIndex)
            return candidate;
    }
    qFatal("no candidate %x:%x", index, subIndex);
}

} // namespace

// Runs once before any test function, so every data row sees the same three dictionaries.
void ObjectPickerTest::initTestCase()
{
    m_devices.insert(5, dictionaryOf("drive.eds"));
    m_devices.insert(3, dictionaryOf("io_module.eds"));
    m_devices.insert(9, dictionaryOf("pressure_regulator.eds"));
}

// Page 0 offers objects for reading and page 1 offers objects for writing, each for one node's
// dictionary.
void ObjectPickerTest::sdoCandidates_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("expected");

    // Left out: the wo counter from reading; the dummy variable 0x0002, the
    // string, the 8-byte time and the domain everywhere; ro and const values
    // from writing.
    QTest::newRow("regulator, read") << 9 << 0
                                     << QStringList{
                                            QStringLiteral("0x1000:00 Device type (Device type) ro 4"),
                                            QStringLiteral("0x1001:00 Error register (Error register) ro 1"),
                                            QStringLiteral("0x1400:00 Highest sub-index supported (RPDO1 communication "
                                                           "parameter) const 1"),
                                            QStringLiteral("0x1400:01 COB-ID used by PDO (RPDO1 communication "
                                                           "parameter) rw 4"),
                                            QStringLiteral("0x1800:00 Highest sub-index supported (TPDO1 communication "
                                                           "parameter) const 1"),
                                            QStringLiteral("0x1800:01 COB-ID used by PDO (TPDO1 communication "
                                                           "parameter) rw 4"),
                                            QStringLiteral("0x1801:00 Highest sub-index supported (TPDO2 communication "
                                                           "parameter) const 1"),
                                            QStringLiteral("0x1801:01 COB-ID used by PDO (TPDO2 communication "
                                                           "parameter) rw 4"),
                                            QStringLiteral("0x1a00:00 Number of mapped objects (TPDO1 mapping "
                                                           "parameter) rw 1"),
                                            QStringLiteral("0x1a00:01 Mapped object 1 (TPDO1 mapping parameter) rw 4"),
                                            QStringLiteral("0x1a00:02 Mapped object 2 (TPDO1 mapping parameter) rw 4"),
                                            QStringLiteral("0x2104:00 Actual flow (Actual flow) rw 4"),
                                            QStringLiteral("0x2105:00 Number of limits (Pressure limits) ro 1"),
                                            QStringLiteral("0x2105:01 Lower limit (Pressure limits) rw 2"),
                                            QStringLiteral("0x2105:02 Upper limit (Pressure limits) rw 2"),
                                        };
    // The write page drops ro and const entries such as 0x2105:00 and 0x1400:00, keeps rw entries,
    // and adds the wo counter that the read page leaves out.
    QTest::newRow("regulator, write") << 9 << 1
                                      << QStringList{
                                             QStringLiteral("0x1400:01 COB-ID used by PDO (RPDO1 communication "
                                                            "parameter) rw 4"),
                                             QStringLiteral("0x1800:01 COB-ID used by PDO (TPDO1 communication "
                                                            "parameter) rw 4"),
                                             QStringLiteral("0x1801:01 COB-ID used by PDO (TPDO2 communication "
                                                            "parameter) rw 4"),
                                             QStringLiteral("0x1a00:00 Number of mapped objects (TPDO1 mapping "
                                                            "parameter) rw 1"),
                                             QStringLiteral("0x1a00:01 Mapped object 1 (TPDO1 mapping parameter) rw 4"),
                                             QStringLiteral("0x1a00:02 Mapped object 2 (TPDO1 mapping parameter) rw 4"),
                                             QStringLiteral("0x2100:00 Reset counter %1 (Reset counter %1) wo 2"),
                                             QStringLiteral("0x2104:00 Actual flow (Actual flow) rw 4"),
                                             QStringLiteral("0x2105:01 Lower limit (Pressure limits) rw 2"),
                                             QStringLiteral("0x2105:02 Upper limit (Pressure limits) rw 2"),
                                         };
    // rww access counts as writable, so the output sub-objects of 0x6200 are offered on the write
    // page.
    QTest::newRow("I/O module, write") << 3 << 1
                                       << QStringList{
                                              QStringLiteral("0x1400:01 COB-ID used by RPDO (RPDO1 communication "
                                                             "parameter) rw 4"),
                                              QStringLiteral("0x1400:02 Transmission type (RPDO1 communication "
                                                             "parameter) rw 1"),
                                              QStringLiteral("0x1800:01 COB-ID used by TPDO (TPDO1 communication "
                                                             "parameter) rw 4"),
                                              QStringLiteral("0x1800:02 Transmission type (TPDO1 communication "
                                                             "parameter) rw 1"),
                                              QStringLiteral("0x1800:03 Inhibit time (TPDO1 communication parameter) rw 2"),
                                              QStringLiteral("0x6200:01 Write outputs 1 to 8 (Write output 8-bit) rww 1"),
                                              QStringLiteral("0x6200:02 Write outputs 9 to 16 (Write output 8-bit) rww 1"),
                                          };
}

void ObjectPickerTest::sdoCandidates()
{
    QFETCH(int, node);
    QFETCH(int, page);
    QFETCH(QStringList, expected);
    QCOMPARE(described(sdoObjectCandidates(m_devices[node], page)), expected);
}

// Every search runs over node 5's read-page candidates; only the "0xIIII:SS" part of each match is
// compared.
void ObjectPickerTest::filter_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("expected");

    // Turns a list of C strings into a QStringList so each expected list fits on one line.
    const auto names = [](std::initializer_list<const char*> list) {
        QStringList result;
        for (const char* name : list)
            result << QLatin1String(name);
        return result;
    };
    QTest::newRow("index") << "6041" << names({"0x6041:00"});
    // Hex digits in the search match regardless of case, and the 0x prefix is dropped before
    // matching.
    QTest::newRow("index with 0x, in lower case") << "0x607a" << names({"0x607a:00"});
    // A partial index after $ matches every index that begins with it, here all five 0x60xx
    // entries.
    QTest::newRow("index prefix with $") << "$60" << names({"0x6040:00", "0x6041:00", "0x6060:00", "0x6064:00",
                                                            "0x607a:00"});
    // Surrounding blanks are trimmed and names match regardless of case.
    QTest::newRow("name in any case, blanks around") << "  statusWORD " << names({"0x6041:00"});
    QTest::newRow("part of names") << "position" << names({"0x6064:00", "0x607a:00"});
    // Matching the object's name returns all of its sub-objects, not just one.
    QTest::newRow("the object's name") << "motor data" << names({"0x2000:00", "0x2000:01", "0x2000:02"});
    // "1A01" could be read as a hex index or as a name fragment; either way all three sub-objects
    // of 0x1A01 are returned.
    QTest::newRow("index or name") << "1A01" << names({"0x1a01:00", "0x1a01:01", "0x1a01:02"});
    // Five digits are not taken as an index, and since no name contains them, nothing matches.
    QTest::newRow("five digits are no index") << "60410" << QStringList{};
    QTest::newRow("no match") << "torque" << QStringList{};
    // A bare prefix with no digits matches no index, rather than every index.
    QTest::newRow("0x alone matches no index") << "0x" << QStringList{};
}

void ObjectPickerTest::filter()
{
    QFETCH(QString, search);
    QFETCH(QStringList, expected);
    QStringList found;
    // Keeps only the first blank-separated field, the index and sub-index, so names and access do
    // not affect the comparison.
    for (const QString& line : described(filterObjectCandidates(sdoObjectCandidates(m_devices[5], 0), search)))
        found << line.section(u' ', 0, 0);
    QCOMPARE(found, expected);
}

void ObjectPickerTest::sdoChoice_data()
{
    QTest::addColumn<MappingRow>("row");
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("subIndex");
    QTest::addColumn<QStringList>("expected");

    // All seven cells are empty, so the choice has to fill the device, index, sub-index, size and
    // label.
    const MappingRow empty{"", "", "", "", "", "", ""};
    // Size cell 3 is the object's byte count (2 for Statusword), and label cell 6 takes the
    // sub-object's name.
    QTest::newRow("empty row") << empty << 5 << 0x6041 << 0
                               << QStringList{"0=5", "1=$6041", "2=$00", "3=2", "6=Statusword"};
    // "$5" is the same node as 5, so the device cell is not rewritten, and the existing label is
    // kept; cells 4 and 5 are unchanged in every case.
    QTest::newRow("same device, label kept")
        << MappingRow{"$5", "$1000", "$00", "4", "12", "1", "Axis 1 status"} << 5 << 0x6041 << 0
        << QStringList{"1=$6041", "2=$00", "3=2"};
    // A different device rewrites cell 0, and a label of blanks counts as empty, so it is replaced
    // by the name "Pole pairs".
    QTest::newRow("other device, blank label")
        << MappingRow{"3", "$6000", "$01", "1", "0", "0", "  "} << 5 << 0x2000 << 2
        << QStringList{"0=5", "1=$2000", "2=$02", "3=1", "6=Pole pairs"};
    // A 4-byte object puts 4 into the size cell.
    QTest::newRow("four bytes") << empty << 5 << 0x6064 << 0
                                << QStringList{"0=5", "1=$6064", "2=$00", "3=4", "6=Position actual value"};
}

void ObjectPickerTest::sdoChoice()
{
    QFETCH(MappingRow, row);
    QFETCH(int, node);
    QFETCH(int, index);
    QFETCH(int, subIndex);
    QFETCH(QStringList, expected);
    // The candidate is taken from the node's read-page list; candidateAt aborts if that list lacks
    // it.
    const ObjectCandidate candidate = candidateAt(sdoObjectCandidates(m_devices[node], 0), index, subIndex);
    QCOMPARE(described(sdoChoiceCells(row, node, candidate)), expected);
}

// Page 0 (the gateway transmits) offers the devices' RPDOs, and page 1 (the gateway receives)
// offers their TPDOs. In the expected lists node 3 comes before node 5, which comes before node 9.
void ObjectPickerTest::pdoCandidates_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("expected");

    // The gateway transmits to the devices' receive PDOs; node 9's RPDO1 maps
    // nothing by default and is not offered.
    QTest::newRow("gateway transmits")
        << 0
        << QStringList{
               QStringLiteral("Node 3 RPDO1 COB-ID 0x203, 2 bytes: 0x6200 sub 0x01 Write outputs 1 to 8, 0x6200 sub "
                              "0x02 Write outputs 9 to 16 | $203 2 Write outputs 1 to 8, Write outputs 9 to 16"),
               QStringLiteral("Node 5 RPDO1 COB-ID 0x205, 2 bytes: 0x6040 Controlword | $205 2 Controlword"),
               QStringLiteral("Node 5 RPDO2 COB-ID 0x305, 6 bytes: 0x6040 Controlword, 0x607A Target position | $305 "
                              "6 Controlword, Target position"),
           };
    // Node 5's TPDO3 is not valid until configured and node 9's TPDO2 uses a
    // 29-bit identifier; node 9's TPDO1 maps a dummy byte after its flow value.
    QTest::newRow("gateway receives")
        << 1
        << QStringList{
               QStringLiteral("Node 3 TPDO1 COB-ID 0x183, 2 bytes: 0x6000 sub 0x01 Read inputs 1 to 8, 0x6000 sub 0x02 "
                              "Read inputs 9 to 16 | $183 2 Read inputs 1 to 8, Read inputs 9 to 16"),
               QStringLiteral("Node 5 TPDO1 COB-ID 0x185, 2 bytes: 0x6041 Statusword | $185 2 Statusword"),
               QStringLiteral("Node 5 TPDO2 COB-ID 0x285, 6 bytes: 0x6041 Statusword, 0x6064 Position actual value | "
                              "$285 6 Statusword, Position actual value"),
               QStringLiteral("Node 9 TPDO1 COB-ID 0x189, 5 bytes: 0x2104 Actual flow, 0x0005 sub 0x00 | $189 5 "
                              "Actual flow, 0x0005 sub 0x00"),
           };
}

// Each line joins the candidate's own text with the cells its choice would write into an empty
// row, so both parts are checked in a single comparison.
void ObjectPickerTest::pdoCandidates()
{
    QFETCH(int, page);
    QFETCH(QStringList, expected);
    // An empty five-cell PDO row, so every cell a choice can fill appears in the output.
    const MappingRow empty{"", "", "", "", ""};
    QStringList found;
    // Qualified because the slot pdoCandidates in this class would otherwise hide the free
    // function of the same name.
    for (const PdoCandidate& candidate : tessaro::pdoCandidates(m_devices, page)) {
        QStringList cells;
        for (const CellText& cell : pdoChoiceCells(empty, candidate))
            cells << cell.text;
        found << candidate.line + QStringLiteral(" | ") + cells.join(u' ');
    }
    QCOMPARE(found, expected);
}

void ObjectPickerTest::pdoChoice_data()
{
    QTest::addColumn<MappingRow>("row");
    QTest::addColumn<QStringList>("expected");

    // An empty row gets the COB-ID, the Dimension (6 bytes for node 5's TPDO2), and a label made
    // of the mapped objects' names joined with commas.
    QTest::newRow("empty row") << MappingRow{"", "", "", "", ""}
                               << QStringList{"0=$285", "1=6", "4=Statusword, Position actual value"};
    // The COB-ID and Dimension are overwritten even when already set, but an existing label is
    // kept, so column 4 is missing from the expectation.
    QTest::newRow("label kept") << MappingRow{"$181", "2", "4", "0x00", "Drive feedback"}
                                << QStringList{"0=$285", "1=6"};
}

void ObjectPickerTest::pdoChoice()
{
    QFETCH(MappingRow, row);
    QFETCH(QStringList, expected);
    // Receive-page candidates, searched for node 5's TPDO2, which maps 6 bytes.
    const QList<PdoCandidate> candidates = tessaro::pdoCandidates(m_devices, 1);
    const auto tpdo2 = std::find_if(candidates.cbegin(), candidates.cend(), [](const PdoCandidate& candidate) {
        return candidate.nodeId == 5 && candidate.pdo.number == 2;
    });
    // Stops the test before the iterator is dereferenced if node 5's TPDO2 is not offered.
    QVERIFY(tpdo2 != candidates.cend());
    QCOMPARE(described(pdoChoiceCells(row, *tpdo2)), expected);
}

// Starts the test without a GUI application, since the pickers' logic needs only Qt Core.
QTEST_GUILESS_MAIN(ObjectPickerTest)
#include "tst_object_picker.moc"

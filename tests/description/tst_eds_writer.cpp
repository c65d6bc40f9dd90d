/*
 * Tests for the EDS writer: it reads the PDO table of a project folder, builds the EDS text and
 * saves it as CR LF lines, and a failed read leaves the target untouched. Read_EDS_PDO parses
 * pdo.xml into receive and transmit lists. Write_EDS goes from that result to the written file and
 * returns a Failure that is empty on success. The helpers from eds_sections.h split the saved text
 * back into sections so a single entry can be checked. The last tests exercise crLfBytes and
 * writeCrLfTextFile, which do the saving, on their own.
 */
#include "description/eds_writer.h"
#include "description/text_file_writer.h"
#include "eds_sections.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaro;

// The EDS file as a whole: reading the PDO table, the header sections, the
// object lists, the saving and the golden file.
class EdsWriterTest : public QObject {
    Q_OBJECT
private slots:
    void headerOfWorkedExample();
    void optionalObjectListWithoutPdos();
    void optionalObjectListOfThirtyEach();
    void readsPdoTable();
    void takesThirtyRowsAtMost();
    void missingPdoTableGivesNoPdos();
    void pdoTableErrors_data();
    void pdoTableErrors();
    void matchesGoldenFile();
    void fileNameLineIsConstant();
    void endOfFile();
    void crLfBytes_data();
    void crLfBytes();
    void textWriterRefusesNonAscii();
    void textWriterReportsUnwritablePath();
};

namespace {

// Project folder whose pdo.xml feeds the golden EDS file below; readsPdoTable checks the rows it
// holds.
QString goldenProject()
{
    return QStringLiteral(TESSARO_TEST_DATA "/eds/several_pdos");
}

// Expected output of Write_EDS for the golden project, compared byte for byte.
QString goldenFile()
{
    return QStringLiteral(TESSARO_TEST_DATA "/eds/several_pdos.eds");
}

// Wraps rows in the two lists that Read_EDS_PDO looks for. Transmit rows go into Profi_IN_to_TPDO
// and receive rows into Profi_OUT_to_TPDO, as readsPdoTable shows.
QByteArray pdoDocument(const QByteArray& transmitRows, const QByteArray& receiveRows)
{
    return "<Profibus_to_PDO><Profi_IN_to_TPDO>" + transmitRows + "</Profi_IN_to_TPDO><Profi_OUT_to_TPDO>"
         + receiveRows + "</Profi_OUT_to_TPDO></Profibus_to_PDO>";
}

// One complete row whose fields other than Cob_Id and Dimension hold neutral values, so a test
// varies only those two.
QByteArray pdoRow(const QByteArray& cobId, const QByteArray& dimension)
{
    return "<row Cob_Id=\"" + cobId + "\" Dimension=\"" + dimension + "\" Pos_PRofi=\"0\" Swap=\"0x00\" Mnemonic=\"\"/>";
}

// Reads a saved file back as lines. The file must end in CR LF, so the split leaves one empty
// piece at the end. A lone LF would stay inside a line and make comparisons fail.
QStringList writtenLines(const QString& path)
{
    const QString text = QString::fromLatin1(readBytes(path));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast(); // after the last CR LF
    return lines;
}

} // namespace

void EdsWriterTest::headerOfWorkedExample()
{
    // One receive and one transmit PDO, so every list that grows per PDO has exactly one entry of
    // each kind.
    const QStringList lines = edsLines({{{0x201, 2}}, {{0x181, 3}}});
    const QStringList expected = {
        "[FileInfo]", "FileName=DS58213.eds", "FileVersion=1", "FileRevision=0", "EDSVersion=4.0",
        "Description=EDS for GW58213", "CreationTime=12:09PM", "CreationDate=08-15-2005", "CreatedBy=Velmora",
        "ModificationTime=11:59AM", "ModificationDate=09-01-2008", "ModifiedBy=Velmora", "",
        "[DeviceInfo]", "VendorName=Velmora", "VendorNumber=0x34", "ProductName=EDS for GW58213",
        "ProductNumber=0x80015", "RevisionNumber=0x0", "OrderCode=0564/1", "BaudRate_10=1", "BaudRate_20=1",
        "BaudRate_50=1", "BaudRate_125=1", "BaudRate_250=1", "BaudRate_500=1", "BaudRate_800=0", "BaudRate_1000=1",
        "DynamicChannelsSupported=0", "GroupMessaging=0", "LSS_Supported=0", "Granularity=0", "SimpleBootUpSlave=1",
        "SimpleBootUpMaster=0", "NrOfRXPDO=1", "NrOfTXPDO=1", "",
        "[Comments]", "Lines=0", "",
        "[DummyUsage]", "Dummy0001=0", "Dummy0002=0", "Dummy0003=0", "Dummy0004=0", "Dummy0005=0", "Dummy0006=0",
        "Dummy0007=0", "",
        "[MandatoryObjects]", "SupportedObjects=3", "1=0x1000", "2=0x1001", "3=0x1018", "",
        "[OptionalObjects]", "SupportedObjects=13", "1=0x1005", "2=0x1006", "3=0x1008", "4=0x1017", "5=0x1280",
        "6=0x1400", "7=0x1600", "8=0x1800", "9=0x1A00", "10=0x6000", "11=0x6050", "12=0x6200", "13=0x6202", "",
        "[ManufacturerObjects]", "SupportedObjects=1", "1=0x2000", "",
        "[1000]",
    };
    // Only the lines before the first object section are fixed here; the object sections are
    // covered by the golden file test.
    QCOMPARE(lines.mid(0, expected.size()), expected);
}

void EdsWriterTest::optionalObjectListWithoutPdos()
{
    const QStringList lines = edsLines({});
    QCOMPARE(sectionValue(lines, "DeviceInfo", "NrOfRXPDO"), QStringLiteral("0"));
    QCOMPARE(sectionValue(lines, "DeviceInfo", "NrOfTXPDO"), QStringLiteral("0"));
    // With no PDO the optional list keeps seven fixed objects: four below 0x1400, 0x1280 and the
    // two 0x62xx objects. Each PDO pair adds to the six per-PDO ranges, so one of each gives 13.
    QCOMPARE(sectionLines(lines, "OptionalObjects"),
             QStringList({"[OptionalObjects]", "SupportedObjects=7", "1=0x1005", "2=0x1006", "3=0x1008", "4=0x1017",
                          "5=0x1280", "6=0x6200", "7=0x6202", ""}));
}

void EdsWriterTest::optionalObjectListOfThirtyEach()
{
    // Thirty is the most that Read_EDS_PDO takes per list, see takesThirtyRowsAtMost.
    const QStringList lines = edsLines({pdoRun(30, 0x201, 8), pdoRun(30, 0x181, 8)});
    const QStringList list = sectionLines(lines, "OptionalObjects");
    // 7 fixed objects plus 6 ranges of 30 gives 7 + 180 = 187.
    QCOMPARE(list.value(1), QStringLiteral("SupportedObjects=187"));
    // Section header and count line, 187 entries, then the empty line that ends the section.
    QCOMPARE(list.size(), 2 + 187 + 1);
    QCOMPARE(list.value(6), QStringLiteral("5=0x1280"));
    QCOMPARE(list.value(7), QStringLiteral("6=0x1400"));
    // Entry n sits at index n + 1, after the header and the count line. Entries 6 to 35 are the
    // thirty objects 0x1400 to 0x141D.
    QCOMPARE(list.value(36), QStringLiteral("35=0x141D"));
    QCOMPARE(list.value(37), QStringLiteral("36=0x1600"));
    QCOMPARE(list.value(97), QStringLiteral("96=0x1A00"));
    QCOMPARE(list.value(127), QStringLiteral("126=0x6000"));
    QCOMPARE(list.value(157), QStringLiteral("156=0x6050"));
    QCOMPARE(list.value(186), QStringLiteral("185=0x606D"));
    QCOMPARE(list.value(188), QStringLiteral("187=0x6202"));

    // Every object of the file except 1000, 1001, 1018 and 2000 is listed once, in file order.
    QStringList listed;
    // Skips the header, the count line and the trailing empty line.
    for (int i = 2; i < list.size() - 1; ++i)
        listed << list[i].section(QLatin1Char('='), 1).mid(2);
    QStringList objects = objectNames(lines);
    for (const char* mandatory : {"1000", "1001", "1018", "2000"})
        QCOMPARE(objects.removeAll(QString::fromLatin1(mandatory)), 1);
    QCOMPARE(listed, objects);
}

void EdsWriterTest::readsPdoTable()
{
    // Reads the golden project, whose rows use several integer notations.
    const auto pdos = Read_EDS_PDO(goldenProject());
    QVERIFY2(pdos.ok(), qPrintable(pdos.ok() ? QString() : pdos.error().text()));
    const auto fields = [](const QList<EdsPdo>& list) {
        QList<QPair<int, int>> result;
        for (const EdsPdo& pdo : list)
            result.append({pdo.cobId, pdo.dimension});
        return result;
    };
    // Receive PDOs come from Profi_OUT_to_TPDO, in any integer form.
    QCOMPARE(fields(pdos->RX_PDO), (QList<QPair<int, int>>{{0x201, 2}, {0x202, 8}, {515, 1}, {0x20A, 4}}));
    QCOMPARE(fields(pdos->TX_PDO), (QList<QPair<int, int>>{{0x181, 3}, {0x7FF, 8}, {26, 1}}));
}

void EdsWriterTest::takesThirtyRowsAtMost()
{
    QTemporaryDir dir;
    QByteArray rows;
    // Cob_Id values $201 to $21E, thirty rows, each one byte long.
    for (int k = 0; k < 30; ++k)
        rows += pdoRow("$" + QByteArray::number(0x201 + k, 16), "1");
    // Rows after the thirtieth are not read at all, whatever they hold.
    rows += "<row Cob_Id=\"none\"/>";
    writeBytes(dir.filePath("pdo.xml"), pdoDocument(rows, rows));
    const QString target = dir.filePath("out.eds");

    // The row after the thirtieth has no Dimension and a Cob_Id that is no number. Writing still
    // succeeds, which shows that row is never read.
    const Failure failure = Write_EDS(dir.path(), target);
    QVERIFY2(!failure, qPrintable(failure ? failure->text() : QString()));
    const QStringList lines = writtenLines(target);
    QCOMPARE(sectionValue(lines, "DeviceInfo", "NrOfRXPDO"), QStringLiteral("30"));
    QCOMPARE(sectionValue(lines, "DeviceInfo", "NrOfTXPDO"), QStringLiteral("30"));
    // Same count as with thirty PDOs each way in optionalObjectListOfThirtyEach.
    QCOMPARE(sectionValue(lines, "OptionalObjects", "SupportedObjects"), QStringLiteral("187"));
    QVERIFY(lines.contains("[141D]"));
    // A thirty-first PDO would add the next object of each range, such as 0x141E after 0x141D.
    for (const char* absent : {"[141E]", "[161E]", "[181E]", "[1A1E]", "[601E]", "[606E]"})
        QVERIFY2(!lines.contains(QString::fromLatin1(absent)), absent);
}

void EdsWriterTest::missingPdoTableGivesNoPdos()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("out.eds");
    // First run with one PDO each way, so the second run has something that could carry over.
    writeBytes(dir.filePath("pdo.xml"), pdoDocument(pdoRow("$181", "3"), pdoRow("$201", "2")));
    QVERIFY(!Write_EDS(dir.path(), target));
    QCOMPARE(sectionValue(writtenLines(target), "DeviceInfo", "NrOfRXPDO"), QStringLiteral("1"));

    // No PDO of an earlier run reaches the file.
    QVERIFY(QFile::remove(dir.filePath("pdo.xml")));
    QVERIFY(!Write_EDS(dir.path(), target));
    const QStringList lines = writtenLines(target);
    // Without pdo.xml the output equals the text built from an empty PDO set.
    QCOMPARE(lines, edsLines({}));
    QCOMPARE(sectionValue(lines, "DeviceInfo", "NrOfRXPDO"), QStringLiteral("0"));
    QCOMPARE(sectionValue(lines, "DeviceInfo", "NrOfTXPDO"), QStringLiteral("0"));
    QCOMPARE(sectionValue(lines, "OptionalObjects", "SupportedObjects"), QStringLiteral("7"));
}

void EdsWriterTest::pdoTableErrors_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("error");

    const QByteArray good = pdoRow("$181", "3");
    // An empty expected error means the parse message is not compared; only the file named in the
    // error is checked.
    QTest::newRow("not XML") << QByteArray("<Profibus_to_PDO>") << "";
    QTest::newRow("receive list missing")
        << QByteArray("<Profibus_to_PDO><Profi_IN_to_TPDO/></Profibus_to_PDO>")
        << "list Profi_OUT_to_TPDO: the list is missing";
    QTest::newRow("transmit list missing")
        << QByteArray("<Profibus_to_PDO><Profi_OUT_to_TPDO/></Profibus_to_PDO>")
        << "list Profi_IN_to_TPDO: the list is missing";
    QTest::newRow("COB-ID missing") << pdoDocument(good, good + "<row Dimension=\"2\"/>")
                                    << "list Profi_OUT_to_TPDO, row 2, attribute Cob_Id: the attribute is missing";
    QTest::newRow("dimension missing") << pdoDocument("<row Cob_Id=\"$181\"/>", good)
                                       << "list Profi_IN_to_TPDO, row 1, attribute Dimension: the attribute is missing";
    QTest::newRow("COB-ID not a number") << pdoDocument(good, pdoRow("$20G", "2"))
                                         << "list Profi_OUT_to_TPDO, row 1, attribute Cob_Id: \"$20G\" is not an integer";
    QTest::newRow("dimension not a number") << pdoDocument(pdoRow("$181", "2 "), good)
                                            << "list Profi_IN_to_TPDO, row 1, attribute Dimension: \"2 \" is not an integer";
    QTest::newRow("COB-ID 0") << pdoDocument(good, pdoRow("0", "2"))
                              << "list Profi_OUT_to_TPDO, row 1, attribute Cob_Id: \"0\" lies outside 0x001 to 0x7FF";
    QTest::newRow("COB-ID beyond 11 bits")
        << pdoDocument(good, pdoRow("$10201", "2"))
        << "list Profi_OUT_to_TPDO, row 1, attribute Cob_Id: \"$10201\" lies outside 0x001 to 0x7FF";
    QTest::newRow("dimension 0") << pdoDocument(pdoRow("$181", "0"), good)
                                 << "list Profi_IN_to_TPDO, row 1, attribute Dimension: \"0\" lies outside 1 to 8";
    QTest::newRow("dimension 9") << pdoDocument(pdoRow("$181", "9"), good)
                                 << "list Profi_IN_to_TPDO, row 1, attribute Dimension: \"9\" lies outside 1 to 8";
    // 264 is 0x108; the whole value is range-checked, so the 8 in its low byte does not make it
    // pass.
    QTest::newRow("dimension 264 (8 in its low byte)")
        << pdoDocument(good, pdoRow("$201", "264"))
        << "list Profi_OUT_to_TPDO, row 1, attribute Dimension: \"264\" lies outside 1 to 8";
}

void EdsWriterTest::pdoTableErrors()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, error);

    QTemporaryDir dir;
    const QString pdoPath = dir.filePath("pdo.xml");
    writeBytes(pdoPath, document);
    const QString existing = dir.filePath("existing.eds");
    writeBytes(existing, "old contents\r\n");
    const QString fresh = dir.filePath("fresh.eds");

    const auto read = Read_EDS_PDO(dir.path());
    QVERIFY(!read.ok());
    // The error names the document's path as given, while text() prefixes the shown form of it.
    QCOMPARE(read.error().file, pdoPath);
    if (!error.isEmpty())
        QCOMPARE(read.error().text(), shownPath(pdoPath) + ": " + error);

    // Nothing is written: an existing file keeps its bytes, a new one is not created.
    const Failure overExisting = Write_EDS(dir.path(), existing);
    QVERIFY(overExisting);
    // Write_EDS passes on the read error unchanged.
    QCOMPARE(overExisting->text(), read.error().text());
    QCOMPARE(readBytes(existing), QByteArray("old contents\r\n"));
    // A target that does not exist yet is not created when the read fails.
    QVERIFY(Write_EDS(dir.path(), fresh));
    QVERIFY(!QFile::exists(fresh));
}

void EdsWriterTest::matchesGoldenFile()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("gateway.eds");
    // The old file is much longer than the golden one, so if the writer did not truncate, old
    // bytes would remain at the end and the comparison would fail.
    writeBytes(target, QByteArray("an older, longer data sheet\r\n").repeated(1000));
    const Failure failure = Write_EDS(goldenProject(), target);
    QVERIFY2(!failure, qPrintable(failure ? failure->text() : QString()));
    const QByteArray golden = readBytes(goldenFile());
    QVERIFY(!golden.isEmpty());
    QCOMPARE(readBytes(target), golden);
}

void EdsWriterTest::fileNameLineIsConstant()
{
    QTemporaryDir dir;
    // The target's own name differs from the FileName value and holds a space and an upper case
    // suffix.
    const QString target = dir.filePath("Line 4 gateway.EDS");
    QVERIFY(!Write_EDS(dir.path(), target));
    QCOMPARE(writtenLines(target).value(1), QStringLiteral("FileName=DS58213.eds"));
}

void EdsWriterTest::endOfFile()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("out.eds");
    QVERIFY(!Write_EDS(goldenProject(), target));
    const QByteArray bytes = readBytes(target);

    // The file starts with [FileInfo] and no byte order mark.
    QVERIFY(bytes.startsWith("[FileInfo]\r\nFileName=DS58213.eds\r\n"));
    QVERIFY(bytes.endsWith("[6202sub2]\r\nParameterName=Polarity for digital Outputs 9-16\r\nObjectType=0x07\r\n"
                           "DataType=0x0005\r\nAccessType=rw\r\nDefaultValue=0x00\r\nPDOMapping=0\r\n\r\n"));
    // Each LF and each CR counts as many times as CR LF, so neither appears outside a CR LF pair.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
    // Every byte is plain ASCII.
    for (char c : bytes)
        QVERIFY(static_cast<unsigned char>(c) < 0x80);
}

void EdsWriterTest::crLfBytes_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("bytes");

    // An empty list gives an empty file, not one holding a lone CR LF.
    QTest::newRow("no lines") << QStringList() << QByteArray();
    QTest::newRow("one empty line") << QStringList({""}) << QByteArray("\r\n");
    QTest::newRow("section") << QStringList({"[1000]", "ObjectType=0x07", ""})
                             << QByteArray("[1000]\r\nObjectType=0x07\r\n\r\n");
}

void EdsWriterTest::crLfBytes()
{
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, bytes);
    // The leading :: picks the free function over the test slot of the same name.
    QCOMPARE(::crLfBytes(lines), bytes);

    QTemporaryDir dir;
    const QString path = dir.filePath("text.eds");
    QVERIFY(!writeCrLfTextFile(path, lines));
    QCOMPARE(readBytes(path), bytes);
}

void EdsWriterTest::textWriterRefusesNonAscii()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("text.gsd");
    writeBytes(path, "kept\r\n");
    const Failure failure = writeCrLfTextFile(path, {"first", "Vendor_Name=\"Velmora \u00C4\"", "third"});
    QVERIFY(failure);
    // Line and column count from 1. Before the character come twelve characters of key and equals
    // sign, the quote, seven letters and a space, which puts it at column 22. The whole text is
    // checked before anything is written.
    QCOMPARE(failure->text(), shownPath(path) + ": line 2, column 22: the character U+00C4 is not ASCII; the file takes ASCII text only");
    QCOMPARE(readBytes(path), QByteArray("kept\r\n"));
}

void EdsWriterTest::textWriterReportsUnwritablePath()
{
    QTemporaryDir dir;
    // The parent folder does not exist, so opening the file fails.
    const QString path = dir.filePath("no such folder/out.eds");
    const Failure failure = writeCrLfTextFile(path, {"line"});
    QVERIFY(failure);
    // The failure keeps the path as passed, and carries a reason from the system whose wording is
    // not compared.
    QCOMPARE(failure->file, path);
    QVERIFY(!failure->reason.isEmpty());
}

QTEST_GUILESS_MAIN(EdsWriterTest)
#include "tst_eds_writer.moc"

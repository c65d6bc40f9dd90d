#include "mapping_editor_harness.h"

#include "project/xml_element.h"

#include <QFile>

using namespace tessaro;

// The checks of the three mapping editors, driven through the real dialogs:
// the boundary pairs of every check with their exact messages.
class MappingChecksTest : public QObject {
    Q_OBJECT
private slots:
    void checksOneRow_data();
    void checksOneRow();
};

void MappingChecksTest::checksOneRow_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("areaIn");   // Profi_NB_IN; empty: no ParGen.xml
    QTest::addColumn<QString>("areaOut");  // Profi_NB_OUT
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("message");  // empty: the row passes and is saved

    const QString none;
    const QString readIn = QStringLiteral("Error row 1!! [SDO in Read (PROFIBUS IN)] ");
    const QString writeOut = QStringLiteral("Error row 1!! [SDO in Write (PROFIBUS OUT)] ");
    auto server = [](const char* name, int page, const QString& in, const QString& out, const QStringList& cells,
                     const QString& message) {
        QTest::newRow(name) << QStringLiteral("server") << page << in << out << cells << message;
    };
    auto row = [](const char* index, const char* sub, const char* bytes, const char* address, const char* swap) {
        return QStringList{QString::fromLatin1(index), QString::fromLatin1(sub), QString::fromLatin1(bytes),
                           QString::fromLatin1(address), QString::fromLatin1(swap), QStringLiteral("label")};
    };

    // SDO server, first table, areas of 244 bytes (no communication settings yet).
    server("server index 0x1FFF", 0, none, none, row("0x1FFF", "0", "1", "0", "0"),
           readIn + "CANOpen Index must be between 0x2000 and 0x5FFF. ");
    server("server index 0x2000", 0, none, none, row("0x2000", "0", "1", "0", "0"), none);
    server("server index 0x5FFF", 0, none, none, row("0x5FFF", "0", "1", "0", "0"), none);
    server("server index 0x6000", 0, none, none, row("0x6000", "0", "1", "0", "0"),
           readIn + "CANOpen Index must be between 0x2000 and 0x5FFF. ");
    server("server index 8192", 0, none, none, row("8192", "0", "1", "0", "0"), none);
    server("server index $2000", 0, none, none, row("$2000", "0", "1", "0", "0"), none);
    server("server index blank", 0, none, none, row(" ", "0", "1", "0", "0"),
           readIn + "CANOpen Index must be between 0x2000 and 0x5FFF. ");
    server("server index not a number", 0, none, none, row("2000h", "0", "1", "0", "0"),
           readIn + "CANOpen Index must be between 0x2000 and 0x5FFF. ");
    server("server subindex -1", 0, none, none, row("0x2000", "-1", "1", "0", "0"),
           readIn + "CANOpen SubIndex must be between 0 and 0xFF. ");
    server("server subindex 255", 0, none, none, row("0x2000", "255", "1", "0", "0"), none);
    server("server subindex 256", 0, none, none, row("0x2000", "$100", "1", "0", "0"),
           readIn + "CANOpen SubIndex must be between 0 and 0xFF. ");
    server("server nByte 3", 0, none, none, row("0x2000", "0", "3", "0", "0"),
           readIn + "CANOpen SDO NByte must be 1 or 2 or 4. ");
    server("server nByte empty", 0, none, none, row("0x2000", "0", "", "0", "0"),
           readIn + "CANOpen SDO NByte must be 1 or 2 or 4. ");
    server("server nByte 4", 0, none, none, row("0x2000", "0", "4", "240", "0"), none);
    server("server address 243 nByte 1 in 244", 0, QStringLiteral("244"), QStringLiteral("244"),
           row("0x2000", "0", "1", "243", "0"), none);
    server("server address 243 nByte 2 in 244", 0, QStringLiteral("244"), QStringLiteral("244"),
           row("0x2000", "0", "2", "243", "0"),
           readIn + "Address PROFIBUS plus NByte is major of N BYTE IN (243). ");
    server("server address 244 in 244", 0, QStringLiteral("244"), QStringLiteral("244"),
           row("0x2000", "0", "1", "244", "0"), readIn + "Address PROFIBUS must be between 0 and 243. ");
    server("server address -1", 0, none, none, row("0x2000", "0", "1", "-1", "0"),
           readIn + "Address PROFIBUS must be between 0 and 243. ");
    server("server address equal to IN 10", 0, QStringLiteral("10"), QStringLiteral("244"),
           row("0x2000", "0", "1", "10", "0"), readIn + "Address PROFIBUS must be between 0 and 9. ");
    server("server address 8 nByte 2 in OUT 10", 1, QStringLiteral("244"), QStringLiteral("10"),
           row("0x2000", "0", "2", "8", "0"), none);
    server("server address 9 nByte 2 in OUT 10", 1, QStringLiteral("244"), QStringLiteral("10"),
           row("0x2000", "0", "2", "9", "0"),
           writeOut + "Address PROFIBUS plus NByte is major of N BYTE OUT (9). ");
    server("server address 10 in OUT 10", 1, QStringLiteral("244"), QStringLiteral("10"),
           row("0x2000", "0", "1", "10", "0"), writeOut + "Address PROFIBUS must be between 0 and 9. ");
    server("server IN 10 does not bound the second table", 1, QStringLiteral("10"), QStringLiteral("244"),
           row("0x2000", "0", "1", "100", "0"), none);
    server("server invalid area size counts as 244", 0, QStringLiteral("abc"), QStringLiteral("abc"),
           row("0x2000", "0", "1", "243", "0"), none);
    server("server nByte 1 swap 0", 0, none, none, row("0x2000", "0", "1", "0", "0"), none);
    server("server nByte 1 swap 1", 0, none, none, row("0x2000", "0", "1", "0", "1"),
           readIn + "Swap is not correct ");
    server("server nByte 1 swap empty", 0, none, none, row("0x2000", "0", "1", "0", ""),
           readIn + "Swap is not correct ");
    server("server nByte 2 swap 0x02", 0, none, none, row("0x2000", "0", "2", "0", "0x02"), none);
    server("server nByte 2 swap 1", 0, none, none, row("0x2000", "0", "2", "0", "1"), none);
    server("server nByte 2 swap 0x04", 0, none, none, row("0x2000", "0", "2", "0", "0x04"),
           readIn + "Swap is not correct ");
    server("server nByte 4 swap 14", 0, none, none, row("0x2000", "0", "4", "0", "14"), none);
    server("server nByte 4 swap 15", 0, none, none, row("0x2000", "0", "4", "0", "15"),
           readIn + "Swap is not correct ");
    server("server nByte 4 swap 15 second table", 1, none, none, row("0x2000", "0", "4", "0", "15"),
           writeOut + "Swap is not correct ");
    server("server index second table", 1, none, none, row("0x1000", "0", "1", "0", "0"),
           writeOut + "CANOpen Index must be between 0x2000 and 0x5FFF. ");
    server("server subindex second table", 1, none, none, row("0x2000", "x", "1", "0", "0"),
           writeOut + "CANOpen SubIndex must be between 0 and 0xFF. ");
    server("server nByte second table", 1, none, none, row("0x2000", "0", "8", "0", "0"),
           writeOut + "CANOpen SDO NByte must be 1 or 2 or 4. ");

    // SDO client: the first table is bounded by the output area, the second by the input area.
    const QString clientRead = QStringLiteral("Error row 1!! [SDO in Read (PROFIBUS OUT)] ");
    const QString clientReadOthers = QStringLiteral("Error row 1!! [ProfiBus IN (PROFIBUS OUT)] ");
    const QString clientWrite = QStringLiteral("Error row 1!! [SDO in Write (PROFIBUS IN)] ");
    auto client = [](const char* name, int page, const QString& in, const QString& out, const QStringList& cells,
                     const QString& message) {
        QTest::newRow(name) << QStringLiteral("client") << page << in << out << cells << message;
    };
    auto crow = [](const char* device, const char* index, const char* bytes, const char* address, const char* swap) {
        return QStringList{QString::fromLatin1(device), QString::fromLatin1(index), QStringLiteral("0"),
                           QString::fromLatin1(bytes), QString::fromLatin1(address), QString::fromLatin1(swap),
                           QString()};
    };
    client("client device 0", 0, none, none, crow("0", "0x1000", "1", "0", "0"),
           clientRead + "CANOpen Device ID must be between 1 and 127. ");
    client("client device 1", 0, none, none, crow("1", "0x1000", "1", "0", "0"), none);
    client("client device 127", 0, none, none, crow("127", "0x1000", "1", "0", "0"), none);
    client("client device 128", 0, none, none, crow("128", "0x1000", "1", "0", "0"),
           clientRead + "CANOpen Device ID must be between 1 and 127. ");
    client("client device 128 second table", 1, none, none, crow("128", "0x1000", "1", "0", "0"),
           clientWrite + "CANOpen Device ID must be between 1 and 127. ");
    client("client index 0x0FFF first table", 0, none, none, crow("1", "0x0FFF", "1", "0", "0"),
           clientReadOthers + "CANOpen Index must be between 0x1000 and 0xFFFF. ");
    client("client index 0x0FFF second table", 1, none, none, crow("1", "0x0FFF", "1", "0", "0"), none);
    client("client index 0 second table", 1, none, none, crow("1", "0", "1", "0", "0"), none);
    client("client index -1 second table", 1, none, none, crow("1", "-1", "1", "0", "0"),
           clientWrite + "CANOpen Index must be between 0 and 0xFFFF. ");
    client("client index 0xFFFF", 0, none, none, crow("1", "0xFFFF", "1", "0", "0"), none);
    client("client index 0x10000", 0, none, none, crow("1", "0x10000", "1", "0", "0"),
           clientReadOthers + "CANOpen Index must be between 0x1000 and 0xFFFF. ");
    client("client nByte 3", 0, none, none, crow("1", "0x1000", "3", "0", "0"),
           clientReadOthers + "CANOpen SDO NByte must be 1 or 2 or 4. ");
    client("client address 19 in OUT 20", 0, QStringLiteral("244"), QStringLiteral("20"),
           crow("1", "0x1000", "1", "19", "0"), none);
    client("client address 20 in OUT 20", 0, QStringLiteral("244"), QStringLiteral("20"),
           crow("1", "0x1000", "1", "20", "0"),
           clientReadOthers + "Address PROFIBUS plus NByte is major of N BYTE IN (19). ");
    client("client address 21 in OUT 20", 0, QStringLiteral("244"), QStringLiteral("20"),
           crow("1", "0x1000", "1", "21", "0"), clientReadOthers + "Address PROFIBUS must be between 0 and 19. ");
    client("client address 30 second table in IN 20", 1, QStringLiteral("20"), QStringLiteral("244"),
           crow("1", "0x1000", "1", "30", "0"), clientWrite + "Address PROFIBUS must be between 0 and 19. ");
    client("client address 30 first table with IN 20", 0, QStringLiteral("20"), QStringLiteral("244"),
           crow("1", "0x1000", "1", "30", "0"), none);
    client("client address 19 nByte 2 second table in IN 20", 1, QStringLiteral("20"), QStringLiteral("244"),
           crow("1", "0x1000", "2", "19", "0"),
           clientWrite + "Address PROFIBUS plus NByte is major of N BYTE OUT (19). ");
    client("client swap 15 nByte 4", 0, none, none, crow("1", "0x1000", "4", "0", "15"),
           clientReadOthers + "Swap is not correct ");
    client("client swap 0x02 nByte 2 second table", 1, none, none, crow("1", "0x1000", "2", "0", "0x02"), none);
    client("client swap 0x03 nByte 2 second table", 1, none, none, crow("1", "0x1000", "2", "0", "0x03"),
           clientWrite + "Swap is not correct ");

    // PDO access.
    const QString transmit = QStringLiteral("Error row 1!! [Transmit PDO (PROFIBUS IN)] ");
    const QString receive = QStringLiteral("Error row 1!! [Receive PDO (PROFIBUS OUT)] ");
    auto pdo = [](const char* name, int page, const QString& in, const QString& out, const QStringList& cells,
                  const QString& message) {
        QTest::newRow(name) << QStringLiteral("pdo") << page << in << out << cells << message;
    };
    auto prow = [](const char* cobId, const char* dimension, const char* address, const char* swap) {
        return QStringList{QString::fromLatin1(cobId), QString::fromLatin1(dimension), QString::fromLatin1(address),
                           QString::fromLatin1(swap), QStringLiteral("pdo")};
    };
    pdo("pdo cob-id 0", 0, none, none, prow("0", "1", "0", "0"),
        transmit + "CANOpen Cob-Id must be between 0x001 and 0x7FF. ");
    pdo("pdo cob-id 0x001", 0, none, none, prow("0x001", "1", "0", "0"), none);
    pdo("pdo cob-id 0x7FF", 0, none, none, prow("0x7FF", "1", "0", "0"), none);
    pdo("pdo cob-id 0x800", 0, none, none, prow("0x800", "1", "0", "0"),
        transmit + "CANOpen Cob-Id must be between 0x001 and 0x7FF. ");
    pdo("pdo cob-id 0 receive", 1, none, none, prow("0", "1", "0", "0"),
        receive + "CANOpen Cob-Id  must be between 0x001 and 0x7FF. ");
    pdo("pdo cob-id 385", 0, none, none, prow("385", "1", "0", "0"), none);
    pdo("pdo cob-id $181", 0, none, none, prow("$181", "1", "0", "0"), none);
    pdo("pdo dimension 0", 0, none, none, prow("0x181", "0", "0", "0"),
        transmit + "CANOpen Dimension must be between 1 and 8. ");
    pdo("pdo dimension 9", 1, none, none, prow("0x181", "9", "0", "0"),
        receive + "CANOpen Dimension must be between 1 and 8. ");
    pdo("pdo dimension empty", 0, none, none, prow("0x181", "", "0", "0"),
        transmit + "CANOpen Dimension must be between 1 and 8. ");
    pdo("pdo address 236 dimension 8 in 244", 0, QStringLiteral("244"), QStringLiteral("244"),
        prow("0x181", "8", "236", "0"), none);
    pdo("pdo address 237 dimension 8 in 244", 0, QStringLiteral("244"), QStringLiteral("244"),
        prow("0x181", "8", "237", "0"), transmit + "Address PROFIBUS plus Dimension is major of N BYTE IN (243). ");
    pdo("pdo address 244 in 244", 0, QStringLiteral("244"), QStringLiteral("244"), prow("0x181", "1", "244", "0"),
        transmit + "Address PROFIBUS plus Dimension is major of N BYTE IN (243). ");
    pdo("pdo address 245 in 244", 0, QStringLiteral("244"), QStringLiteral("244"), prow("0x181", "1", "245", "0"),
        transmit + "Address PROFIBUS must be between 0 and 243. ");
    pdo("pdo address 3 dimension 8 in OUT 10", 1, QStringLiteral("244"), QStringLiteral("10"),
        prow("0x181", "8", "3", "0"), receive + "Address PROFIBUS plus Dimension is major of N BYTE OUT (9). ");
    pdo("pdo address 11 in OUT 10", 1, QStringLiteral("244"), QStringLiteral("10"), prow("0x181", "1", "11", "0"),
        receive + "Address PROFIBUS must be between 0 and 9. ");
    pdo("pdo swap empty", 0, none, none, prow("0x181", "1", "0", ""),
        transmit + "Swap must be between 0x00 and 0xFE. ");
    pdo("pdo swap 0xFE dimension 2", 0, none, none, prow("0x181", "2", "0", "0xFE"), none);
    pdo("pdo swap 0xFF", 0, none, none, prow("0x181", "8", "0", "0xFF"),
        transmit + "Swap must be between 0x00 and 0xFE. ");
    pdo("pdo swap 0xFF receive", 1, none, none, prow("0x181", "8", "0", "0xFF"),
        receive + "Swap must be between 0x00 and 0xFE. ");
}

void MappingChecksTest::checksOneRow()
{
    QFETCH(QString, editor);
    QFETCH(int, page);
    QFETCH(QString, areaIn);
    QFETCH(QString, areaOut);
    QFETCH(QStringList, cells);
    QFETCH(QString, message);

    EditorHarness h(editor);
    if (!areaIn.isEmpty())
        h.writeAreaSizes(areaIn, areaOut);
    h.show();
    h.fillRow(page, 1, cells);
    h.click("Btn_OK");

    if (message.isEmpty()) {
        QCOMPARE(h.recording.messages.errors, QStringList());
        QVERIFY(h.accepted());
        // Saved as typed: the row's attributes after any fixed ones are the cells.
        const auto root = readXmlFile(h.documentPath, Links::Refused);
        QVERIFY(root.ok());
        QCOMPARE(root->children().size(), size_t(2));
        const XmlElement& list = root->children()[page];
        QCOMPARE(list.children().size(), size_t(1));
        QStringList saved;
        for (const auto& [name, value] : list.children()[0].attributes())
            saved << value;
        QCOMPARE(saved.mid(saved.size() - cells.size()), cells);
        QCOMPARE(root->children()[1 - page].children().size(), size_t(0));
    } else {
        QCOMPARE(h.recording.messages.errors, QStringList{message});
        QVERIFY(h.editor->isVisible());
        QVERIFY(!QFile::exists(h.documentPath));
        // The failing cell is shown, and the user's edits stay.
        QCOMPARE(h.visiblePage(), page);
        QCOMPARE(h.grid(page).currentDataRow(), 1);
        QCOMPARE(h.rowCells(page, 1), cells);
    }
}

QTEST_MAIN(MappingChecksTest)
#include "tst_mapping_checks.moc"

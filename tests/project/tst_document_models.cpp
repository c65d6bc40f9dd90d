/*
 * Tests the typed models built from project documents. CommunicationSettings is read from
 * ParGen.xml: its option() decides on or off from the low eight bits of an integer, and required()
 * turns a missing or unreadable element into an error. A mapping document is read with a layout
 * and keeps every row as stored. Each cell gives both its raw text and a parsed number, and a list
 * that is missing becomes an error only when its rows are asked for. Expected errors name the
 * folder as `FOLDER`, and withShownFolder replaces it with the temporary folder shown for this
 * run.
 */
#include "project/communication_settings.h"
#include "project/mapping_document.h"
#include "support/test_files.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tessaro;

// The typed models every reader of a project shares: what they keep of a
// document and how they word a value that must be there.
class DocumentModelsTest : public QObject {
    Q_OBJECT
private slots:
    void optionsUseTheLowEightBits_data();
    void optionsUseTheLowEightBits();
    void requiredElementErrors_data();
    void requiredElementErrors();
    void mappingDocumentKeepsEveryRowAsStored();
    void missingListIsAnErrorOnlyWhenAsked();
};

namespace {

// Writes the bytes under `name` in the temporary folder and returns the full path for the reader.
QString writeDocument(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    writeBytes(path, bytes);
    return path;
}

// Wraps the elements in a `<Par_Gen>` root, so an empty byte array gives a document with no
// elements. Two checks are needed because the Result can fail and can also succeed with no
// settings. Either case stops the whole test run with qFatal, and `**read` unwraps both layers.
CommunicationSettings settingsHolding(const QTemporaryDir& dir, const QByteArray& elements)
{
    const QString path = writeDocument(dir, QStringLiteral("ParGen.xml"), "<Par_Gen>" + elements + "</Par_Gen>");
    const auto read = readCommunicationSettings(path);
    if (!read || !read->has_value())
        qFatal("ParGen.xml could not be read");
    return **read;
}

} // namespace

// An option is on only when the low eight bits of its value equal 1. So 3 is off, and 257 = 0x101
// is on, as is `$101`. -255 has the 32-bit pattern FFFFFF01, so its low byte is also 1 and it is
// on. Text the integer rule refuses, such as "on" or "1 " with a trailing blank, and a missing
// element both count as off.
void DocumentModelsTest::optionsUseTheLowEightBits_data()
{
    QTest::addColumn<QByteArray>("elements");
    QTest::addColumn<bool>("on");
    QTest::newRow("1") << QByteArray("<Enable_Sync>1</Enable_Sync>") << true;
    QTest::newRow("3, low bits 3") << QByteArray("<Enable_Sync>3</Enable_Sync>") << false;
    QTest::newRow("257, low bits 1") << QByteArray("<Enable_Sync>257</Enable_Sync>") << true;
    QTest::newRow("$101") << QByteArray("<Enable_Sync>$101</Enable_Sync>") << true;
    QTest::newRow("-255, pattern FFFFFF01") << QByteArray("<Enable_Sync>-255</Enable_Sync>") << true;
    QTest::newRow("0") << QByteArray("<Enable_Sync>0</Enable_Sync>") << false;
    QTest::newRow("not an integer") << QByteArray("<Enable_Sync>on</Enable_Sync>") << false;
    QTest::newRow("trailing blank") << QByteArray("<Enable_Sync>1 </Enable_Sync>") << false;
    QTest::newRow("missing") << QByteArray() << false;
}

void DocumentModelsTest::optionsUseTheLowEightBits()
{
    QFETCH(QByteArray, elements);
    QFETCH(bool, on);
    QTemporaryDir dir;
    // Enable_Sync stands in for any option: each row only changes the text of that element.
    QCOMPARE(settingsHolding(dir, elements).option(ParGenField::Enable_Sync), on);
}

// Can_Dev_Id is required. A missing element, "0x" with no digits and an empty element each give an
// error. An empty element is quoted as `""` rather than being called missing.
void DocumentModelsTest::requiredElementErrors_data()
{
    QTest::addColumn<QByteArray>("elements");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QByteArray("<Can_Baud>4</Can_Baud>")
                             << QStringLiteral("FOLDER/ParGen.xml: element Can_Dev_Id: the element is missing");
    QTest::newRow("not an integer") << QByteArray("<Can_Dev_Id>0x</Can_Dev_Id>")
                                    << QStringLiteral("FOLDER/ParGen.xml: element Can_Dev_Id: \"0x\" is not an integer");
    QTest::newRow("empty") << QByteArray("<Can_Dev_Id/>")
                           << QStringLiteral("FOLDER/ParGen.xml: element Can_Dev_Id: \"\" is not an integer");
}

void DocumentModelsTest::requiredElementErrors()
{
    QFETCH(QByteArray, elements);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const auto value = settingsHolding(dir, elements).required(ParGenField::Can_Dev_Id);
    QVERIFY(!value);
    // The temporary path differs on every run, so the expected text uses the `FOLDER` placeholder
    // and withShownFolder replaces it with `dir.path()`.
    QCOMPARE(value.error().text(), withShownFolder(message, QStringLiteral("FOLDER"), dir.path()));
}

// The mapping model does not cut lists to their limit: all kPdoRowsPerList + 1 rows are kept. Any
// child element, here `other`, counts as a row of its list.
void DocumentModelsTest::mappingDocumentKeepsEveryRowAsStored()
{
    QTemporaryDir dir;
    // 31 rows, one more than a PDO list holds, and an element that is not named row.
    QByteArray rows;
    // Cob_Id rises from 0x181, so the last row (k = 30) has 0x181 + 0x1E = `$19f`. The Dimension
    // text " 2" keeps its leading blank in the text.
    for (int k = 0; k < kPdoRowsPerList + 1; ++k)
        rows += "<row Cob_Id=\"$" + QByteArray::number(0x181 + k, 16) + "\" Dimension=\" 2\"/>";
    const QString path = writeDocument(dir, QStringLiteral("pdo.xml"),
                                       "<Profibus_to_PDO><Profi_IN_to_TPDO>" + rows
                                           + "</Profi_IN_to_TPDO><Profi_OUT_to_TPDO><other Swap=\"x\"/>"
                                             "</Profi_OUT_to_TPDO></Profibus_to_PDO>");
    const auto document = readMappingDocumentFile(pdoLayout(), path);
    QVERIFY(document);
    QVERIFY(document->exists());

    const auto transmit = document->rows(0);
    QVERIFY(transmit);
    QCOMPARE(transmit->size(), kPdoRowsPerList + 1);
    const StoredRow& last = transmit->last();
    QCOMPARE(last.value(MappingAttribute::Cob_Id).text(), QStringLiteral("$19f"));
    // number() applies the integer text rule, which allows leading blanks, so " 2" parses as 2 and
    // "$19f" as 0x19F.
    QCOMPARE(last.value(MappingAttribute::Cob_Id).number(), std::optional<quint32>(0x19F));
    QCOMPARE(last.value(MappingAttribute::Dimension).number(), std::optional<quint32>(2));
    QVERIFY(!last.value(MappingAttribute::Swap).isPresent());
    // The error for a missing attribute names the list, the 1-based row (31 is the last of the 31
    // rows) and the attribute.
    QCOMPARE(last.required(MappingAttribute::Swap).error().text(),
             withShownFolder(QStringLiteral("FOLDER/pdo.xml: list Profi_IN_to_TPDO, row 31, attribute Swap: "
                                            "the attribute is missing"),
                             QStringLiteral("FOLDER"), dir.path()));

    const auto received = document->rows(1);
    QVERIFY(received);
    QCOMPARE(received->size(), 1);
    QCOMPARE(received->first().value(MappingAttribute::Swap).text(), QStringLiteral("x"));
    // text() gives "x" as stored, while number() gives nullopt because "x" is not an integer.
    QCOMPARE(received->first().value(MappingAttribute::Swap).number(), std::nullopt);
}

// In the sdo server layout, `ProfiBUS_IN` is present but empty and `ProfiBUS_OUT` is missing. The
// file still reads. An empty list gives zero rows, and the missing list gives an error only when
// rows(1) is called.
void DocumentModelsTest::missingListIsAnErrorOnlyWhenAsked()
{
    QTemporaryDir dir;
    const QString path = writeDocument(dir, QStringLiteral("sdo.xml"),
                                       "<CanOpen_to_ProfiBus><ProfiBUS_IN/></CanOpen_to_ProfiBus>");
    const auto document = readMappingDocumentFile(sdoServerLayout(), path);
    QVERIFY(document);
    QVERIFY(document->rows(0));
    QCOMPARE(document->rows(0)->size(), 0);
    const auto out = document->rows(1);
    QVERIFY(!out);
    QCOMPARE(out.error().text(), withShownFolder(QStringLiteral("FOLDER/sdo.xml: list ProfiBUS_OUT: the list is missing"),
                                                 QStringLiteral("FOLDER"), dir.path()));

    // When the file does not exist, the read succeeds and exists() is false. Asking for rows then
    // gives an empty list rather than a missing-list error.
    const auto absent = readMappingDocumentFile(sdoServerLayout(), dir.filePath(QStringLiteral("none.xml")));
    QVERIFY(absent);
    QVERIFY(!absent->exists());
    QCOMPARE(absent->rows(1)->size(), 0);
}

QTEST_GUILESS_MAIN(DocumentModelsTest)
#include "tst_document_models.moc"

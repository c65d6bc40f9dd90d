/*
 * Checks the Line3 example project against the readers that the editors use. ParGen.xml is read
 * into editor values, and its two area sizes must come back as written. Each mapping document is
 * read through its own layout and must load with no error, no rows left out and no empty table.
 */
#include "project/mapping_documents.h"
#include "project/pargen_document.h"

#include <QTest>

using namespace tessaro;

// The example project is in the documents' own form: every editor loads it
// without a load error and without rows beyond its table.
class ExampleProjectTest : public QObject {
    Q_OBJECT
private slots:
    void communicationSettingsLoad();
    void editorsLoadIt_data();
    void editorsLoadIt();
};

namespace {

QString examplePath(const QString& fileName)
{
    // TESSARO_TEST_DATA is a string literal joined to the relative part at compile time, so the
    // example folder is found relative to the test data folder.
    return QStringLiteral(TESSARO_TEST_DATA "/../../examples/Line3/") + fileName;
}

} // namespace

void ExampleProjectTest::communicationSettingsLoad()
{
    const ParGenReadResult parGen = readParGenForEditor(examplePath("ParGen.xml"), ParGenValues::forNewDocument());
    QVERIFY(!parGen.error);
    QCOMPARE(parGen.values[ParGenField::Profi_NB_IN], QStringLiteral("32"));
    QCOMPARE(parGen.values[ParGenField::Profi_NB_OUT], QStringLiteral("24"));
}

void ExampleProjectTest::editorsLoadIt_data()
{
    QTest::addColumn<int>("document");
    QTest::newRow("sdo.xml") << 0;
    QTest::newRow("sdo_client.xml") << 1;
    QTest::newRow("pdo.xml") << 2;
    QTest::newRow("NodeGuard.xml") << 3;
}

void ExampleProjectTest::editorsLoadIt()
{
    QFETCH(int, document);
    // The data row's number indexes this array, so the order here must match the rows in
    // editorsLoadIt_data: 0 sdo, 1 sdo_client, 2 pdo, 3 NodeGuard.
    const MappingDocumentLayout* layouts[] = {&sdoServerLayout(), &sdoClientLayout(), &pdoLayout(), &nodeGuardLayout()};
    const MappingDocumentLayout& layout = *layouts[document];
    const MappingReadResult read = readMappingDocument(layout, examplePath(layout.fileName));
    QVERIFY2(!read.error, read.error ? qPrintable(read.error->text()) : "");
    QCOMPARE(read.totalRowsLeftOut(), 0);
    for (const MappingTable& table : read.tables)
        QVERIFY(!table.isEmpty());
}

QTEST_GUILESS_MAIN(ExampleProjectTest)
#include "tst_example_project.moc"

/*
 * Tests the ParGen.xml editor path. readParGenForEditor turns each stored element into the form
 * the editor shows and, on an error, returns the error. Elements read before the failing one are
 * taken from the file, and the rest keep the values it was given. writeParGen writes all elements
 * in ParGenField order, and ParGenValues::forNewDocument gives the defaults for a new project.
 * readAreaSizes reads only the two area sizes, with its own fallbacks. `using enum ParGenField`
 * lets the fields be named without the enum prefix.
 */
#include "project/pargen_document.h"
#include "support/test_files.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tessaro;
using enum ParGenField;

class ParGenDocumentTest : public QObject {
    Q_OBJECT
private slots:
    void newProjectAfterChoosing250K();
    void readsEditorForms_data();
    void readsEditorForms();
    void missingElements_data();
    void missingElements();
    void loadErrorKeepsWhatWasShown();
    void notXmlIsALoadError();
    void areaSizes_data();
    void areaSizes();

private:
    static QByteArray documentWith(const QMap<QString, QString>& changes, const QStringList& removed = {});
};

// Builds a full `<Par_Gen>` document in ParGenField order. Each element's text comes from
// `changes` by element name or, failing that, from the new-document defaults. Names in `removed`
// are left out, and this takes precedence over `changes`. The text is inserted without escaping,
// so it must not contain markup characters.
QByteArray ParGenDocumentTest::documentWith(const QMap<QString, QString>& changes, const QStringList& removed)
{
    QByteArray xml = "<Par_Gen>";
    const ParGenValues defaults = ParGenValues::forNewDocument();
    for (int i = 0; i < kParGenElementCount; ++i) {
        const QString name = QString::fromLatin1(parGenElement(ParGenField(i)).name);
        if (removed.contains(name))
            continue;
        const QString text = changes.value(name, defaults.text[i]);
        xml += QStringLiteral("<%1>%2</%1>").arg(name, text).toUtf8();
    }
    return xml + "</Par_Gen>";
}

// When the file does not exist, the read gives the new-document values without an error. After
// Can_Baud is set to "5", writing must give every element in field order with these texts.
// `expected` must therefore hold one text per field, in field order.
void ParGenDocumentTest::newProjectAfterChoosing250K()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
    ParGenReadResult read = readParGenForEditor(path, {});
    QVERIFY(!read.error);
    read.values[Can_Baud] = QStringLiteral("5");
    QVERIFY(!writeParGen(path, read.values));

    const QStringList expected = {"1", "5", "0", "0", "0", "1000", "0", "0", "0", "10000", "100", "0", "0",
                                  "0", "1000", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
                                  "3", "0", "1000", "0", "1", "1", "10", "244", "244", "0", "0", "0x5FFF"};
    QByteArray xml = "<Par_Gen>";
    for (int i = 0; i < kParGenElementCount; ++i) {
        const QByteArray name = parGenElement(ParGenField(i)).name;
        xml += "<" + name + ">" + expected[i].toUtf8() + "</" + name + ">";
    }
    xml += "</Par_Gen>";
    QCOMPARE(readBytes(path), xml);
}

// Maps stored text to the shown form. A flag is on only for "1", and "yes" becomes "0". Can_Baud
// and Can_Del_Net are shown as decimal, even out-of-list values such as 12. For TPDO_Send,
// anything other than "0" becomes "1". Profi_Baud is always "10", and En_SDO_CHANGE_ID is always
// "0". TSDO_ID and Can_HB_Time keep their text, blanks included.
void ParGenDocumentTest::readsEditorForms_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");

    QTest::newRow("flag on") << "Can_Set_Ope" << "1" << "1";
    QTest::newRow("flag other text is off") << "Enable_Sync" << "yes" << "0";
    QTest::newRow("rate index as number") << "Can_Baud" << "0x5" << "5";
    QTest::newRow("rate index out of list kept") << "Can_Baud" << "12" << "12";
    QTest::newRow("delay as number") << "Can_Del_Net" << "$10" << "16";
    QTest::newRow("send mode 0") << "TPDO_Send" << "0" << "0";
    QTest::newRow("send mode other text is SYNC") << "TPDO_Send" << "2" << "1";
    QTest::newRow("PROFIBUS rate always automatic") << "Profi_Baud" << "3" << "10";
    QTest::newRow("change-ID option forced off") << "En_SDO_CHANGE_ID" << "1" << "0";
    QTest::newRow("change-ID index kept") << "Index_SDO_CHANGE_ID" << "24575" << "24575";
    QTest::newRow("unchecked text kept") << "TSDO_ID" << "abc" << "abc";
    QTest::newRow("blanks kept") << "Can_HB_Time" << " 0x10" << " 0x10";
}

void ParGenDocumentTest::readsEditorForms()
{
    QFETCH(QString, element);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
    writeBytes(path, documentWith({{element, stored}}));

    const ParGenReadResult read = readParGenForEditor(path, {});
    QVERIFY(!read.error);
    int index = 0;
    // Finds the field whose element name matches. The loop has no bound, so the name must be one
    // of the fields.
    while (QLatin1String(parGenElement(ParGenField(index)).name) != element)
        ++index;
    QCOMPARE(read.values.text[index], shown);

    // Saving writes back what the editor shows.
    QVERIFY(!writeParGen(path, read.values));
    QCOMPARE(readParGenForEditor(path, {}).values.text, read.values.text);
}

// `expected` holds either a default value or an error message; missingElements() tells them apart
// by the prefix "element". Sync_Time, TPDO_Send and Index_SDO_CHANGE_ID fall back to defaults when
// missing. The six elements in the loop are required.
void ParGenDocumentTest::missingElements_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("expected");  // the value, or the error text

    QTest::newRow("Sync_Time has a default") << "Sync_Time" << "1000";
    QTest::newRow("TPDO_Send has a default") << "TPDO_Send" << "0";
    QTest::newRow("Index_SDO_CHANGE_ID has a default") << "Index_SDO_CHANGE_ID" << "0x5FFF";
    for (const char* name : {"Can_Dev_Id", "Can_Baud", "Can_Set_Ope", "Can_Net_Start", "Can_Del_Net", "Time_Out_SDO"})
        QTest::newRow(name) << name << QStringLiteral("element %1: the element is missing").arg(QLatin1String(name));
}

void ParGenDocumentTest::missingElements()
{
    QFETCH(QString, element);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
    // The element is both changed and removed, and documentWith drops it, so the "77" is never
    // written.
    writeBytes(path, documentWith({{element, QStringLiteral("77")}}, {element}));

    const ParGenReadResult read = readParGenForEditor(path, {});
    if (expected.startsWith(QLatin1String("element"))) {
        QVERIFY(read.error);
        QCOMPARE(read.error->text(), shownPath(path) + QStringLiteral(": ") + expected);
    } else {
        QVERIFY(!read.error);
        int index = 0;
        while (QLatin1String(parGenElement(ParGenField(index)).name) != element)
            ++index;
        QCOMPARE(read.values.text[index], expected);
    }
}

void ParGenDocumentTest::loadErrorKeepsWhatWasShown()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
    // Time_Out_SDO is read right after Can_HB_Time, so the heartbeat is already
    // taken from the file while Delay_Polls still shows the earlier value.
    writeBytes(path, documentWith({{"Can_Dev_Id", "9"}, {"Can_HB_Time", "500"}, {"Delay_Polls", "7"}},
                                  {"Time_Out_SDO"}));
    ParGenValues shown = ParGenValues::forNewDocument();
    shown[Delay_Polls] = QStringLiteral("shown before");

    const ParGenReadResult read = readParGenForEditor(path, shown);
    QVERIFY(read.error);
    QCOMPARE(read.error->text(), shownPath(path) + QStringLiteral(": element Time_Out_SDO: the element is missing"));
    QCOMPARE(read.values[Can_Dev_Id], QStringLiteral("9"));
    QCOMPARE(read.values[Can_HB_Time], QStringLiteral("500"));
    QCOMPARE(read.values[Delay_Polls], QStringLiteral("shown before"));

    // An element that is present but not an integer is also a load error, and the text is quoted
    // in the message.
    writeBytes(path, documentWith({{"Can_Del_Net", "soon"}}));
    const ParGenReadResult bad = readParGenForEditor(path, shown);
    QCOMPARE(bad.error->text(), shownPath(path) + QStringLiteral(": element Can_Del_Net: \"soon\" is not an integer"));
}

void ParGenDocumentTest::notXmlIsALoadError()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
    writeBytes(path, "<Par_Gen><Can_Dev_Id>1</Par_Gen>");
    const ParGenValues shown = ParGenValues::forNewDocument();
    const ParGenReadResult read = readParGenForEditor(path, shown);
    QVERIFY(read.error);
    QCOMPARE(read.error->file, path);
    QVERIFY(read.error->where.startsWith(QLatin1String("line 1, column")));
    QCOMPARE(read.values.text, shown.text);
}

// readAreaSizes falls back to 244 for each size when there is no file, no element or no integer.
// `$14` reads as 20, and 0 is accepted as a real size.
void ParGenDocumentTest::areaSizes_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("in");
    QTest::addColumn<int>("out");

    QTest::newRow("no document") << QByteArray() << 244 << 244;
    QTest::newRow("values") << QByteArray("<Par_Gen><Profi_NB_IN>10</Profi_NB_IN><Profi_NB_OUT>$14</Profi_NB_OUT></Par_Gen>")
                            << 10 << 20;
    QTest::newRow("missing and invalid") << QByteArray("<Par_Gen><Profi_NB_OUT>x</Profi_NB_OUT></Par_Gen>") << 244 << 244;
    QTest::newRow("zero") << QByteArray("<Par_Gen><Profi_NB_IN>0</Profi_NB_IN></Par_Gen>") << 0 << 244;
}

void ParGenDocumentTest::areaSizes()
{
    QFETCH(QByteArray, document);
    QFETCH(int, in);
    QFETCH(int, out);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
    // An empty document means no file is written, which tests the no-document fallback.
    if (!document.isEmpty())
        writeBytes(path, document);
    const AreaSizesReadResult read = readAreaSizes(path);
    QVERIFY(!read.error);
    QCOMPARE(read.sizes.in, in);
    QCOMPARE(read.sizes.out, out);
}

QTEST_APPLESS_MAIN(ParGenDocumentTest)
#include "tst_pargen_document.moc"

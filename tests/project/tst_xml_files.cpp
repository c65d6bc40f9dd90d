#include "project/safe_save.h"
#include "project/xml_element.h"
#include "support/test_files.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Reading refuses what a project document never holds; writing goes through the
// safe save, which never leaves a half-written file behind.
class XmlFilesTest : public QObject {
    Q_OBJECT
private slots:
    void readsTree();
    void refusesHostileInput_data();
    void refusesHostileInput();
    void refusesFolderAndHugeFile();
    void readsDocumentOfExactlyTheLimit();
    void writesWithoutDeclarationOrWhitespace();
    void refusesCharactersXmlCannotStore();
    void saveFailureKeepsOldFile_data();
    void saveFailureKeepsOldFile();
};

void XmlFilesTest::readsTree()
{
    const auto root = parseXml("<R a=\"1\" b=\"x\">\n  <C>text</C>\n  <D/>\n</R>", QStringLiteral("r.xml"));
    QVERIFY(root.ok());
    QCOMPARE(root->name(), QStringLiteral("R"));
    QCOMPARE(root->attribute(u"b").value(), QStringLiteral("x"));
    QVERIFY(!root->attribute(u"c"));
    QCOMPARE(root->children().size(), size_t(2));
    QCOMPARE(root->child(u"C")->text(), QStringLiteral("text"));
    QVERIFY(!root->child(u"E"));
}

void XmlFilesTest::refusesHostileInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    QByteArray laughs = "<!DOCTYPE lolz [<!ENTITY lol \"lol\">";
    for (int i = 1; i < 10; ++i)
        laughs += QStringLiteral("<!ENTITY lol%1 \"%2\">").arg(i).arg(QStringLiteral("&lol%1;").arg(i - 1).repeated(10)).toUtf8();
    laughs += "]><lolz>&lol9;</lolz>";
    QTest::newRow("billion laughs") << laughs << "DOCTYPE";
    QTest::newRow("small entity used often")
        << QByteArray("<!DOCTYPE r [<!ENTITY e \"x\">]><r>") + QByteArray("&e;").repeated(100000) + "</r>"
        << "DOCTYPE";
    QTest::newRow("deep nesting") << QByteArray("<a>").repeated(100) + QByteArray("</a>").repeated(100)
                                  << "nested more than 64 levels";
    QTest::newRow("invalid UTF-8") << QByteArray("<r a=\"\xff\xfe\"/>") << "line 1";
    QTest::newRow("NUL byte") << QByteArray("<r>a\0b</r>", 10) << "line 1";
    QTest::newRow("binary") << QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0", 10) << "line 1";
    QTest::newRow("empty") << QByteArray() << "the file is empty";
    QTest::newRow("not closed") << QByteArray("<r><c></r>") << "line 1";
    QTest::newRow("undeclared entity") << QByteArray("<r>&nope;</r>") << "line 1";
}

void XmlFilesTest::refusesHostileInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
    writeBytes(path, bytes);

    const auto root = readXmlFile(path, Links::Refused);
    QVERIFY(!root.ok());
    QCOMPARE(root.error().file, path);
    QVERIFY2(root.error().text().contains(reason), qPrintable(root.error().text()));
}

void XmlFilesTest::refusesFolderAndHugeFile()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("sdo.xml"));
    QDir().mkpath(folder);
    auto result = readXmlFile(folder, Links::Refused);
    QVERIFY(!result.ok());
    QCOMPARE(result.error().text(), folder + QStringLiteral(": this is a folder, not a file"));

    const QString huge = dir.filePath(QStringLiteral("pdo.xml"));
    writeBytes(huge, "<r>" + QByteArray(kMaxXmlFileSize, ' ') + "</r>");
    result = readXmlFile(huge, Links::Refused);
    QVERIFY(!result.ok());
    QCOMPARE(result.error().text(), huge + QStringLiteral(": the file is larger than 4194304 bytes"));
}

void XmlFilesTest::readsDocumentOfExactlyTheLimit()
{
    // The file is read in pieces the size of what it holds; the last byte must not be lost.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sdo.xml"));
    const QByteArray tail = "<last/></r>";
    writeBytes(path, "<r>" + QByteArray(kMaxXmlFileSize - 3 - tail.size(), ' ') + tail);
    QCOMPARE(QFileInfo(path).size(), kMaxXmlFileSize);
    const auto root = readXmlFile(path, Links::Refused);
    QVERIFY2(root.ok(), qPrintable(root.ok() ? QString() : root.error().text()));
    QCOMPARE(root->children().size(), size_t(1));
    QCOMPARE(root->children()[0].name(), QStringLiteral("last"));
}

void XmlFilesTest::writesWithoutDeclarationOrWhitespace()
{
    XmlElement root(QStringLiteral("R"));
    XmlElement& row = root.addChild(QStringLiteral("row"));
    row.addAttribute(QStringLiteral("Z"), QStringLiteral("1"));
    row.addAttribute(QStringLiteral("A"), QStringLiteral("a<b&\"c\""));
    root.addChild(QStringLiteral("T")).setText(QStringLiteral(" x "));
    root.addChild(QStringLiteral("E"));
    const auto bytes = toXmlBytes(root, QStringLiteral("r.xml"));
    QVERIFY(bytes.ok());
    QCOMPARE(*bytes, QByteArray("<R><row Z=\"1\" A=\"a&lt;b&amp;&quot;c&quot;\"/><T> x </T><E/></R>"));
    QCOMPARE(parseXml(*bytes, {})->children()[0].attribute(u"A").value(), QStringLiteral("a<b&\"c\""));
}

void XmlFilesTest::refusesCharactersXmlCannotStore()
{
    XmlElement root(QStringLiteral("R"));
    root.addChild(QStringLiteral("row")).addAttribute(QStringLiteral("Mnemonic"), QStringLiteral("a\x01"));
    const auto bytes = toXmlBytes(root, QStringLiteral("sdo.xml"));
    QVERIFY(!bytes.ok());
    QCOMPARE(bytes.error().text(),
             QStringLiteral("sdo.xml: row/@Mnemonic: the text holds a character that an XML file cannot store"));
}

void XmlFilesTest::saveFailureKeepsOldFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("missing folder") << "missing folder";
    QTest::newRow("read-only file") << "read-only file";
    QTest::newRow("file size limit") << "file size limit";
}

void XmlFilesTest::saveFailureKeepsOldFile()
{
    QFETCH(QString, how);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("doc.xml"));
    const QByteArray old = "<old/>";
    writeBytes(path, old);
    const QByteArray replacement = QByteArray(64 * 1024, 'x');

    Failure failure;
    if (how == QLatin1String("missing folder")) {
        path = dir.filePath(QStringLiteral("gone/doc.xml"));
        failure = saveFileSafely(path, replacement, Links::Refused);
    } else if (how == QLatin1String("read-only file")) {
        ReadOnlyFile readOnly(path);
        QVERIFY2(readOnly.isReadOnly(), qPrintable(readOnly.whyNot()));
        failure = saveFileSafely(path, replacement, Links::Refused);
    } else {
        if (!withFileSizeLimit(1024, [&] { failure = saveFileSafely(path, replacement, Links::Refused); }))
            QSKIP("no file size limit on this platform");
    }
    QVERIFY(failure.has_value());
    QCOMPARE(failure->file, path);
    QVERIFY(!failure->reason.isEmpty());
    if (how != QLatin1String("missing folder"))
        QCOMPARE(readBytes(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("doc.xml")});
}

QTEST_APPLESS_MAIN(XmlFilesTest)
#include "tst_xml_files.moc"

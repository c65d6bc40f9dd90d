/*
 * Qt Test cases for reading, writing and replacing the project's XML files. parseXml and
 * readXmlFile must refuse a DOCTYPE, trees that are too deep or too wide, bad bytes and anything
 * that is not a regular file, with a message that names the file and, where it can, the line and
 * column. toXmlBytes must write compact, escaped markup that reads back to the same tree.
 * saveFileSafely and copyFileSafely must leave the old file and its folder as they were when they
 * fail. Each case builds its input in a QTemporaryDir with writeBytes, calls the function under
 * test, then checks the result or the Failure's file and text.
 */
#include "project/safe_save.h"
#include "project/xml_element.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif

using namespace tessaro;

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
    void readsTagsUpToTheAttributeLimit();
    void textRoundTripsExactly_data();
    void textRoundTripsExactly();
    void onlyRegularFilesAreReadOrReplaced_data();
    void onlyRegularFilesAreReadOrReplaced();
    void copiesLargeFileInPieces();
};

namespace {

// The most memory the process has held so far, -1 where it is not known.
// AddressSanitizer keeps freed memory in quarantine, so there it says nothing
// about what the program holds.
qint64 peakMemoryBytes()
{
#if defined(Q_OS_LINUX) && !defined(__SANITIZE_ADDRESS__)
    // Zero-initialised so a failed getrusage leaves nothing undefined; on Linux ru_maxrss is
    // counted in kilobytes, hence the factor of 1024 below.
    struct rusage usage {};
    if (getrusage(RUSAGE_SELF, &usage) == 0)
        return qint64(usage.ru_maxrss) * 1024;
#endif
    // Callers treat a negative value as no measurement and skip their memory check.
    return -1;
}

} // namespace

void XmlFilesTest::readsTree()
{
    // The indentation between elements does not count as children, so R holds exactly two, C and
    // D, and C's text is only the characters between its tags.
    const auto root = parseXml("<R a=\"1\" b=\"x\">\n  <C>text</C>\n  <D/>\n</R>", QStringLiteral("r.xml"));
    QVERIFY(root.ok());
    QCOMPARE(root->name(), QStringLiteral("R"));
    QCOMPARE(root->attribute(u"b").value(), QStringLiteral("x"));
    // attribute() and child() return something that tests false for an absent name, not an empty
    // value.
    QVERIFY(!root->attribute(u"c"));
    QCOMPARE(root->children().size(), size_t(2));
    QCOMPARE(root->child(u"C")->text(), QStringLiteral("text"));
    QVERIFY(!root->child(u"E"));
}

void XmlFilesTest::refusesHostileInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    // Each of the nine levels names the previous entity ten times, so expanding lol9 would give
    // 10^9 copies of lol; the row passes as long as the message mentions DOCTYPE.
    QByteArray laughs = "<!DOCTYPE lolz [<!ENTITY lol \"lol\">";
    for (int i = 1; i < 10; ++i)
        laughs += QStringLiteral("<!ENTITY lol%1 \"%2\">").arg(i).arg(QStringLiteral("&lol%1;").arg(i - 1).repeated(10)).toUtf8();
    laughs += "]><lolz>&lol9;</lolz>";
    QTest::newRow("billion laughs") << laughs << "DOCTYPE";
    // A single tiny entity referenced 100,000 times is refused for the same reason, the DOCTYPE
    // itself, however small the entity is.
    QTest::newRow("small entity used often")
        << QByteArray("<!DOCTYPE r [<!ENTITY e \"x\">]><r>") + QByteArray("&e;").repeated(100000) + "</r>"
        << "DOCTYPE";
    // 100 nested levels go past the limit of 64 that the expected message names.
    QTest::newRow("deep nesting") << QByteArray("<a>").repeated(100) + QByteArray("</a>").repeated(100)
                                  << "nested more than 64 levels";
    QTest::newRow("invalid UTF-8") << QByteArray("<r a=\"\xff\xfe\"/>") << "line 1";
    QTest::newRow("NUL byte") << QByteArray("<r>a\0b</r>", 10) << "line 1";
    QTest::newRow("binary") << QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0", 10) << "line 1";
    // An empty file gets its own message instead of a parser position.
    QTest::newRow("empty") << QByteArray() << "the file is empty";
    QTest::newRow("not closed") << QByteArray("<r><c></r>") << "line 1";
    QTest::newRow("undeclared entity") << QByteArray("<r>&nope;</r>") << "line 1";
    QByteArray manyAttributes = "<Par_Gen";
    for (int i = 0; i < 80000; ++i)
        manyAttributes += " a" + QByteArray::number(i) + "=\"\"";
    QTest::newRow("80,000 empty attributes") << manyAttributes + "/>"
                                             << "line 1, column 1: an element has more than 64 attributes";
    // A million empty elements stay within the nesting and attribute limits, so only the element
    // count limit of 65536 can catch them.
    QTest::newRow("a million empty elements")
        << "<r>" + QByteArray("<a/>").repeated(1000000) + "</r>" << "the document holds more than 65536 elements";
    QByteArray sixtyFive = "<r>\n  <row";
    for (int i = 0; i < 65; ++i)
        sixtyFive += " a" + QByteArray::number(i) + "='1'";
    QTest::newRow("65 attributes on the second line")
        << sixtyFive + "/></r>" << "line 2, column 3: an element has more than 64 attributes";
}

void XmlFilesTest::refusesHostileInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
    // The bytes go through a real file so that the read path, and the file named in the error, are
    // checked as well as the parser.
    writeBytes(path, bytes);

    const auto root = readXmlFile(path, Links::Refused);
    QVERIFY(!root.ok());
    // The error's file field carries the path exactly as it was passed in.
    QCOMPARE(root.error().file, path);
    // On a mismatch, QVERIFY2 prints the full error text.
    QVERIFY2(root.error().text().contains(reason), qPrintable(root.error().text()));
}

void XmlFilesTest::refusesFolderAndHugeFile()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("sdo.xml"));
    // A folder with a document's name is refused with a message of its own, not a read error.
    QDir().mkpath(folder);
    auto result = readXmlFile(folder, Links::Refused);
    QVERIFY(!result.ok());
    QCOMPARE(result.error().text(), shownPath(folder) + QStringLiteral(": this is a folder, not a file"));

    const QString huge = dir.filePath(QStringLiteral("pdo.xml"));
    // The three bytes of <r> and four of </r> around kMaxXmlFileSize spaces make the file seven
    // bytes too large, so the size check answers, not the parser.
    writeBytes(huge, "<r>" + QByteArray(kMaxXmlFileSize, ' ') + "</r>");
    result = readXmlFile(huge, Links::Refused);
    QVERIFY(!result.ok());
    QCOMPARE(result.error().text(), shownPath(huge) + QStringLiteral(": the file is larger than 4194304 bytes"));
}

void XmlFilesTest::readsDocumentOfExactlyTheLimit()
{
    // The file is read in pieces the size of what it holds; the last byte must not be lost.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sdo.xml"));
    const QByteArray tail = "<last/></r>";
    // Three bytes of <r>, then spaces, then the 11-byte tail add up to exactly kMaxXmlFileSize,
    // the largest size that is still accepted.
    writeBytes(path, "<r>" + QByteArray(kMaxXmlFileSize - 3 - tail.size(), ' ') + tail);
    // Guards the arithmetic above: a file that is not exactly at the limit would not test the
    // boundary.
    QCOMPARE(QFileInfo(path).size(), kMaxXmlFileSize);
    const auto root = readXmlFile(path, Links::Refused);
    QVERIFY2(root.ok(), qPrintable(root.ok() ? QString() : root.error().text()));
    // A single child named last proves that the final bytes were parsed.
    QCOMPARE(root->children().size(), size_t(1));
    QCOMPARE(root->children()[0].name(), QStringLiteral("last"));
}

void XmlFilesTest::writesWithoutDeclarationOrWhitespace()
{
    XmlElement root(QStringLiteral("R"));
    XmlElement& row = root.addChild(QStringLiteral("row"));
    row.addAttribute(QStringLiteral("Z"), QStringLiteral("1"));
    // This value holds every character that needs escaping inside a double-quoted attribute.
    row.addAttribute(QStringLiteral("A"), QStringLiteral("a<b&\"c\""));
    // Leading and trailing blanks in text must be written as they are.
    root.addChild(QStringLiteral("T")).setText(QStringLiteral(" x "));
    root.addChild(QStringLiteral("E"));
    const auto bytes = toXmlBytes(root, QStringLiteral("r.xml"));
    QVERIFY(bytes.ok());
    // Attributes keep the order in which they were added (Z before A), empty elements are
    // self-closed and nothing is written between tags, so any change to the output format breaks
    // this exact comparison.
    QCOMPARE(*bytes, QByteArray("<R><row Z=\"1\" A=\"a&lt;b&amp;&quot;c&quot;\"/><T> x </T><E/></R>"));
    // Reading the bytes back undoes the escaping; no file name is passed, because only the value
    // is checked.
    QCOMPARE(parseXml(*bytes, {})->children()[0].attribute(u"A").value(), QStringLiteral("a<b&\"c\""));
}

void XmlFilesTest::refusesCharactersXmlCannotStore()
{
    XmlElement root(QStringLiteral("R"));
    // \x01 is a control character that XML 1.0 cannot hold, not even as a character reference.
    root.addChild(QStringLiteral("row")).addAttribute(QStringLiteral("Mnemonic"), QStringLiteral("a\x01"));
    const auto bytes = toXmlBytes(root, QStringLiteral("sdo.xml"));
    QVERIFY(!bytes.ok());
    // After the file name, the message locates the value as the element path, then @ and the
    // attribute name.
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
    // 64 KiB is more than the 1024-byte limit in the third row, so that save fails part-way
    // through the write.
    const QByteArray replacement = QByteArray(64 * 1024, 'x');

    Failure failure;
    if (how == QLatin1String("missing folder")) {
        // The target's folder does not exist, so there is no old file to keep; this row checks
        // only the Failure and the folder listing.
        path = dir.filePath(QStringLiteral("gone/doc.xml"));
        failure = saveFileSafely(path, replacement, Links::Refused);
    } else if (how == QLatin1String("read-only file")) {
        ReadOnlyFile readOnly(path);
        // Confirms that the file really is read-only, so the failure comes from the file's mode;
        // whyNot explains why otherwise.
        QVERIFY2(readOnly.isReadOnly(), qPrintable(readOnly.whyNot()));
        failure = saveFileSafely(path, replacement, Links::Refused);
    } else {
        // withFileSizeLimit runs the save under a 1024-byte limit and returns false where no such
        // limit can be set, which skips the row.
        if (!withFileSizeLimit(1024, [&] { failure = saveFileSafely(path, replacement, Links::Refused); }))
            QSKIP("no file size limit on this platform");
    }
    QVERIFY(failure.has_value());
    QCOMPARE(failure->file, path);
    QVERIFY(!failure->reason.isEmpty());
    // Where an old file existed, it must still hold its old bytes exactly.
    if (how != QLatin1String("missing folder"))
        QCOMPARE(readBytes(path), old);
    // Only doc.xml may remain: no temporary or partial file, hidden ones included, may be left
    // beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("doc.xml")});
}

void XmlFilesTest::readsTagsUpToTheAttributeLimit()
{
    // "=" and ">" inside quoted values, comments and CDATA are no attributes.
    QByteArray bytes = "<!-- <x a=1 b=2> --><r><![CDATA[<y c=\"=\">]]><row";
    for (int i = 0; i < kMaxXmlAttributes; ++i)
        bytes += " a" + QByteArray::number(i) + (i % 2 ? "='x=\">'" : "=\"y='>\"");
    bytes += "/></r>";
    const auto root = parseXml(bytes, QStringLiteral("sdo.xml"));
    QVERIFY2(root.ok(), qPrintable(root.ok() ? QString() : root.error().text()));
    // The limit itself is allowed: exactly kMaxXmlAttributes attributes read without error.
    QCOMPARE(root->children()[0].attributes().size(), kMaxXmlAttributes);
    // a1 has an odd index, so its value was single-quoted and keeps its '=', '"' and '>'
    // unchanged.
    QCOMPARE(root->children()[0].attribute(u"a1").value(), QStringLiteral("x=\">"));
}

void XmlFilesTest::textRoundTripsExactly_data()
{
    QTest::addColumn<QByteArray>("stored");
    // A stored document whose texts must come back exactly after a write and a read.
    QTest::newRow("carriage return in text (fuzz finding)") << QByteArray("<Par_Gen><TSDO_ID>a&#13;b</TSDO_ID></Par_Gen>");
    // Mixes a CR before a real line feed with lone CRs; each one must read back as it was.
    QTest::newRow("CR LF and lone CR in text") << QByteArray("<r><t>&#13;\n x &#13;&#13;</t></r>");
    // Tab, line feed and carriage return in an attribute value would be turned into spaces by
    // attribute-value normalisation if they were written raw.
    QTest::newRow("tab, line feed and CR in attributes") << QByteArray("<r><row A=\"a&#9;b&#10;c&#13;d\"/></r>");
    // ]]> in text, and a quote and '<' in an attribute, check the escaping of each markup
    // character.
    QTest::newRow("markup characters") << QByteArray("<r><t>]]&gt; &lt;&amp;</t><row A=\"&quot;'&lt;\"/></r>");
    QTest::newRow("spaces kept") << QByteArray("<r><t>  a  </t><row A=\"  \"/></r>");
}

void XmlFilesTest::textRoundTripsExactly()
{
    QFETCH(QByteArray, stored);
    const auto first = parseXml(stored, QStringLiteral("doc.xml"));
    QVERIFY(first.ok());
    // Writes what the first read produced and reads it again; writing the second tree must give
    // the same bytes.
    const auto bytes = toXmlBytes(*first, QStringLiteral("doc.xml"));
    QVERIFY(bytes.ok());
    const auto again = parseXml(*bytes, QStringLiteral("doc.xml"));
    QVERIFY2(again.ok(), bytes->constData());
    QCOMPARE(toXmlBytes(*again, QStringLiteral("doc.xml")).value(), *bytes);
    // std::function lets the lambda call itself to walk both trees; a failing QCOMPARE returns
    // only from the current call, but the test is still marked as failed.
    const std::function<void(const XmlElement&, const XmlElement&)> same = [&](const XmlElement& a, const XmlElement& b) {
        QCOMPARE(b.text(), a.text());
        QCOMPARE(b.attributes(), a.attributes());
        QCOMPARE(b.children().size(), a.children().size());
        for (size_t i = 0; i < a.children().size(); ++i)
            same(a.children()[i], b.children()[i]);
    };
    same(*first, *again);
}

void XmlFilesTest::onlyRegularFilesAreReadOrReplaced_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("followLinks");
    QTest::addColumn<QString>("refusal");  // empty when the file is read and replaced

    QTest::newRow("regular file") << "file" << false << QString();
    // With links refused, even a link to a good file is turned down, for reading and for saving.
    QTest::newRow("link to a file, links refused") << "link" << false
                                                   << "this is a symbolic link, which the program neither reads nor writes through";
    // Followed links read the target and write through the link, so afterwards the link must still
    // be a link.
    QTest::newRow("link to a file, links followed") << "link" << true << QString();
    QTest::newRow("dangling link, links refused") << "dangling link" << false
                                                  << "this is a symbolic link, which the program neither reads nor writes through";
    // A followed dangling link must not create the file it points to; this is checked after the
    // save.
    QTest::newRow("dangling link, links followed") << "dangling link" << true << "this symbolic link points to nothing";
    // A FIFO is refused whether it is reached directly or through a followed link.
    QTest::newRow("FIFO") << "fifo" << true << "this is a FIFO (named pipe), not a regular file";
    QTest::newRow("link to a FIFO, links followed") << "link to fifo" << true
                                                    << "this is a FIFO (named pipe), not a regular file";
    QTest::newRow("folder") << "folder" << true << "this is a folder, not a file";
}

void XmlFilesTest::onlyRegularFilesAreReadOrReplaced()
{
    QFETCH(QString, kind);
    QFETCH(bool, followLinks);
    QFETCH(QString, refusal);
    const Links links = followLinks ? Links::Followed : Links::Refused;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.xml"));
    // The target lives in a subfolder, so the final listing of dir shows only doc.xml and
    // elsewhere.
    const QString target = dir.filePath(QStringLiteral("elsewhere/target"));
    const QByteArray targetBytes = "<target/>";
    writeBytes(target, targetBytes);
    if (kind == QLatin1String("file")) {
        writeBytes(path, "<doc/>");
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind.contains(QLatin1String("fifo"))) {
        // In the FIFO row, doc.xml is itself the FIFO; in the link row, the FIFO sits beside the
        // target and doc.xml links to it.
        if (!makeFifo(kind == QLatin1String("fifo") ? path : target + QStringLiteral(".fifo")))
            QSKIP("no FIFOs on this system");
    }
    if (kind.contains(QLatin1String("link"))) {
        // Picks the link's pointee: a path that is never created, the FIFO, or the regular target
        // file.
        const QString pointee = kind == QLatin1String("dangling link") ? dir.filePath(QStringLiteral("gone"))
                                : kind == QLatin1String("link to fifo") ? target + QStringLiteral(".fifo")
                                                                        : target;
        if (!makeSymbolicLink(pointee, path))
            QSKIP("no symbolic links here");
    }

    const auto read = readXmlFile(path, links);
    // Both the read and the save run for every row, so each kind of path is checked on both routes
    // against the same message.
    const Failure saved = saveFileSafely(path, "<new/>", links);
    if (refusal.isEmpty()) {
        QVERIFY2(read.ok(), qPrintable(read.ok() ? QString() : read.error().text()));
        QVERIFY(!saved);
        QCOMPARE(readBytes(path), QByteArray("<new/>"));
        // Only a followed link to a file stays a link; a regular file stays a regular file after
        // the safe save.
        QCOMPARE(QFileInfo(path).isSymLink(), kind == QLatin1String("link"));
        return;
    }
    QVERIFY(!read.ok());
    QCOMPARE(read.error().text(), shownPath(path) + QStringLiteral(": ") + refusal);
    QVERIFY(saved);
    QCOMPARE(saved->text(), shownPath(path) + QStringLiteral(": ") + refusal);
    // A refused save must not write through to the target, must not create the dangling link's
    // pointee, and must leave no extra entry, system and hidden ones included.
    QCOMPARE(readBytes(target), targetBytes);
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("gone"))));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("doc.xml"), QStringLiteral("elsewhere")}));
}

void XmlFilesTest::copiesLargeFileInPieces()
{
    // A file far larger than any document, mostly a hole, with data at both ends.
    constexpr qint64 kSize = 96 * 1024 * 1024;
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("NodeGuard.xml"));
    {
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("head");
        // Writing head, growing the file with resize and writing tail gives kSize bytes with a
        // hole in the middle where the file system supports one, so the file costs little disk.
        QVERIFY(file.resize(kSize - 4));
        QVERIFY(file.seek(kSize - 4));
        file.write("tail");
    }
    const QString copy = source + QStringLiteral(".bak");
    // An older destination file checks that the copy replaces it; the size comparison below would
    // catch an append.
    writeBytes(copy, "an older backup");
    // Peak resident size only grows, so its rise across the copy bounds what the copy held at
    // once: under a quarter of 96 MiB, that is 24 MiB.
    const qint64 peakBefore = peakMemoryBytes();
    QVERIFY(!copyFileSafely(source, copy, Links::Refused));
    // Skipped where peakMemoryBytes cannot measure.
    if (peakBefore >= 0)
        QVERIFY2(peakMemoryBytes() - peakBefore < kSize / 4, "the copy held the file in memory");
    QFile result(copy);
    QVERIFY(result.open(QIODevice::ReadOnly));
    QCOMPARE(result.size(), kSize);
    QCOMPARE(result.read(4), QByteArray("head"));
    QVERIFY(result.seek(kSize - 4));
    QCOMPARE(result.read(4), QByteArray("tail"));

    const QString missing = dir.filePath(QStringLiteral("gone.xml"));
    // A missing source is reported with its own path and "the file does not exist".
    QCOMPARE(copyFileSafely(missing, copy, Links::Refused)->text(), shownPath(missing) + QStringLiteral(": the file does not exist"));
}

// No QApplication is created, since nothing here uses widgets or an event loop.
QTEST_APPLESS_MAIN(XmlFilesTest)
#include "tst_xml_files.moc"

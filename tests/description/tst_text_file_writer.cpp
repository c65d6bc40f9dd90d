/*
 * Checks that writeCrLfTextFile and crLfBytes put CR LF after every line, empty lines included,
 * and add or change no other byte. It also checks that an existing file is replaced whole. A line
 * holding a non-ASCII character or a line break gives a Failure that names the shown path, the
 * line and the 1-based column, and the old file keeps its bytes. Each row first compares crLfBytes
 * with the expected bytes, then writes into a QTemporaryDir and reads the file back.
 */
#include "description/text_file_writer.h"
#include "support/test_files.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tessaro;

// Description files are ASCII with CR LF after every line; a character the file
// cannot carry stops the write before anything reaches the disk.
class TextFileWriterTest : public QObject {
    Q_OBJECT
private slots:
    void endsEveryLineWithCrLf_data();
    void endsEveryLineWithCrLf();
    void replacesExistingFile();
    void refusesWhatTheFileCannotCarry_data();
    void refusesWhatTheFileCannotCarry();
    void reportsUnwritablePath();
};

void TextFileWriterTest::endsEveryLineWithCrLf_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("bytes");

    // No lines give zero bytes, not a lone CR LF; a single empty line gives exactly one CR LF.
    QTest::newRow("no lines") << QStringList{} << QByteArray();
    QTest::newRow("one empty line") << QStringList{QString()} << QByteArray("\r\n");
    // Trailing empty lines are not dropped: each one keeps its own CR LF.
    QTest::newRow("empty lines at the end")
        << QStringList{QStringLiteral("EndSlotDefinition"), QString(), QString()}
        << QByteArray("EndSlotDefinition\r\n\r\n\r\n");
    // Runs of blanks, quotes, a tab and a trailing blank pass through unchanged.
    QTest::newRow("quotes, blanks and tabs kept")
        << QStringList{QStringLiteral("Module=\"DI  (PORT1)    \" 0x42"), QStringLiteral("a\tb ")}
        << QByteArray("Module=\"DI  (PORT1)    \" 0x42\r\na\tb \r\n");
}

void TextFileWriterTest::endsEveryLineWithCrLf()
{
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, bytes);
    QCOMPARE(crLfBytes(lines), bytes);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.gsd"));
    const Failure failure = writeCrLfTextFile(path, lines);
    QVERIFY2(!failure, failure ? qPrintable(failure->text()) : "");
    QCOMPARE(readBytes(path), bytes);
}

void TextFileWriterTest::replacesExistingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.gsd"));
    // The old content is longer than the new one and starts with a UTF-8 byte order mark. The
    // exact result shows that no old tail remains and that no mark is added.
    writeBytes(path, QByteArray("\xEF\xBB\xBF" "a much longer old content\r\nwith two lines\r\n"));
    QVERIFY(!writeCrLfTextFile(path, {QStringLiteral("new")}));
    QCOMPARE(readBytes(path), QByteArray("new\r\n"));
}

void TextFileWriterTest::refusesWhatTheFileCannotCarry_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("reason");

    QTest::newRow("accented letter")
        << QStringList{QStringLiteral("ok"), QStringLiteral("Pr\u00e9set")} << QStringLiteral("line 2, column 3")
        << QStringLiteral("the character U+00E9 is not ASCII; the file takes ASCII text only");
    QTest::newRow("euro sign") << QStringList{QStringLiteral("\u20ac")} << QStringLiteral("line 1, column 1")
                               << QStringLiteral("the character U+20AC is not ASCII; the file takes ASCII text only");
    QTest::newRow("line feed inside a line")
        << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b\nc")} << QStringLiteral("line 3, column 2")
        << QStringLiteral("a line break inside a line would split it");
    QTest::newRow("carriage return inside a line")
        << QStringList{QStringLiteral("\r")} << QStringLiteral("line 1, column 1")
        << QStringLiteral("a line break inside a line would split it");
}

void TextFileWriterTest::refusesWhatTheFileCannotCarry()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, where);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.eds"));
    // The existing file lets the last comparison show that a refused write leaves its bytes as
    // they were.
    writeBytes(path, "old\r\n");
    const Failure failure = writeCrLfTextFile(path, lines);
    QVERIFY(failure);
    QCOMPARE(failure->text(), shownPath(path) + QStringLiteral(": ") + where + QStringLiteral(": ") + reason);
    QCOMPARE(readBytes(path), QByteArray("old\r\n"));
}

void TextFileWriterTest::reportsUnwritablePath()
{
    QTemporaryDir dir;
    // The parent folder does not exist, so the write fails at the file system rather than in the
    // text checks. Only the path prefix of the message is fixed.
    const QString path = dir.filePath(QStringLiteral("no such folder/out.gsd"));
    const Failure failure = writeCrLfTextFile(path, {QStringLiteral("x")});
    QVERIFY(failure);
    QVERIFY2(failure->text().startsWith(shownPath(path)), qPrintable(failure->text()));
}

QTEST_GUILESS_MAIN(TextFileWriterTest)
#include "tst_text_file_writer.moc"

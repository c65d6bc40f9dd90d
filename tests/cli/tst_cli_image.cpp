/*
 * Runs tessaro-cli image and inspect as child processes. image runs on projects copied into a
 * temporary folder, and its output is compared byte for byte with fixture images, or with an image
 * built in code for a project without documents; a failing run must leave an existing bank.bin as
 * it was. inspect runs on a sound fixture image and on copies damaged at chosen bytes, checking
 * one report line, the stderr problem and exit status 1. Command-line mistakes must exit 2 and
 * print the message followed by usage lines.
 */
#include "support/cli_run.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaro;

// tessaro-cli image and inspect, run as a separate program on fixture projects:
// the files written byte for byte, the messages in full and the exit statuses.
class CliImageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void imageWritesBankFile_data();
    void imageWritesBankFile();
    void imageToChosenFile();
    void imageStopsOnProblem_data();
    void imageStopsOnProblem();
    void commandLineErrors_data();
    void commandLineErrors();
    void inspectExample();
    void inspectFindsDamage_data();
    void inspectFindsDamage();
};

namespace {

QString fixture(const QString& name)
{
    return QStringLiteral(TESSARO_TEST_DATA "/image/") + name;
}

// Expected image of a project with no documents: 2048 bytes, the header size named in the inspect
// messages, zero except for the 4-byte values put copies from hex at the listed offsets. The
// inspect report below places the node guarding table address at offset 104 and the checksum at
// 2044.
QByteArray emptyProjectImage()
{
    QByteArray image(2048, '\0');
    // replace with length 4 overwrites in place, so the size stays 2048.
    const auto put = [&image](int offset, const char* hex) { image.replace(offset, 4, QByteArray::fromHex(hex)); };
    put(0, "90D00300");
    put(4, "90D00300");
    put(8, "80250000");
    put(28, "E8030000");
    put(32, "64000000");
    for (int offset : {68, 80, 92, 104})
        put(offset, "00880600");
    put(2044, "F2060000");
    return image;
}

// The line of the image command in the overview of all commands, and the
// first lines of the usage that follows a mistake in one command.
const char* const kImageUsage =
    "  tessaro-cli image   PROJECT_DIR [-o FILE]     compose the configuration image (default: PROJECT_DIR/bin/bank.bin)\n";
// These synopsis lines must come right after the message of a mistake in that one command.
const char* const kImageSynopsis = "Usage: tessaro-cli image PROJECT_DIR [-o FILE]\n";
const char* const kInspectSynopsis = "Usage: tessaro-cli inspect FILE\n";

} // namespace

void CliImageTest::initTestCase()
{
    QVERIFY2(QFileInfo(tessaroCliPath()).isExecutable(), qPrintable(tessaroCliPath() + " is not built"));
}

void CliImageTest::imageWritesBankFile_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QByteArray>("expected");

    // With an empty source the CLI still writes an image, the header-only one built above.
    QTest::newRow("project without documents") << QString() << emptyProjectImage();
    QTest::newRow("2096-byte project") << fixture("tables_2096") << readBytes(fixture("tables_2096.bin"));
    QTest::newRow("example project") << exampleProjectPath() << readBytes(fixture("Line3.bin"));
}

void CliImageTest::imageWritesBankFile()
{
    QFETCH(QString, source);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    const QString project = dir.filePath("Line3");
    copyProjectFiles(source, project);

    const CliRun run = runTessaroCli({"image", project});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    const QString bank = project + "/bin/bank.bin";
    // The message gives the byte count and the path as shownPath renders it.
    QCOMPARE(run.out, QStringLiteral("Wrote %1 bytes to %2\n").arg(expected.size()).arg(shownPath(bank)));
    // toHex with a space separator makes a mismatch print as readable lists of bytes.
    QCOMPARE(readBytes(bank).toHex(' '), expected.toHex(' '));

    // A second run replaces the file with the same bytes.
    QCOMPARE(runTessaroCli({"image", project}).exitCode, 0);
    QCOMPARE(readBytes(bank), expected);
}

void CliImageTest::imageToChosenFile()
{
    QTemporaryDir dir;
    const QString project = dir.filePath("Line3");
    copyProjectFiles(fixture("tables_2096"), project);
    const QString target = dir.filePath("out.bin");

    const CliRun run = runTessaroCli({"image", project, "-o", target});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("Wrote 2096 bytes to %1\n").arg(shownPath(target)));
    QCOMPARE(readBytes(target), readBytes(fixture("tables_2096.bin")));
    // With -o the default bin folder is never created.
    QVERIFY(!QFileInfo::exists(project + "/bin"));
}

void CliImageTest::imageStopsOnProblem_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("projectName");  // below the temporary folder
    QTest::addColumn<QString>("error");        // after "tessaro-cli: " and the project path

    QTest::newRow("ParGen.xml without Can_Baud")
        << fixture("missing_can_baud") << "Line3" << "/ParGen.xml: element Can_Baud: the element is missing";
    // Line4 is never created.
    QTest::newRow("folder that does not exist") << QString() << "Line4" << ": the project folder does not exist";
    // notes.txt is written as a file at the project path.
    QTest::newRow("a file, not a folder") << QString() << "notes.txt" << ": this is not a folder";
}

void CliImageTest::imageStopsOnProblem()
{
    QFETCH(QString, source);
    QFETCH(QString, projectName);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString project = dir.filePath(projectName);
    if (!source.isEmpty()) {
        copyProjectFiles(source, project);
        // An old bank.bin planted beforehand must keep its bytes after the failed run, so image
        // writes nothing when a document cannot be read.
        writeBytes(project + "/bin/bank.bin", "old image");
    }
    if (projectName.endsWith(".txt"))
        writeBytes(project, "not a project");

    const CliRun run = runTessaroCli({"image", project});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QString());
    // The error text is appended to the project path before shownPath, so the message part passes
    // through it too.
    QCOMPARE(run.err, "tessaro-cli: " + shownPath(project + error) + "\n");
    if (!source.isEmpty())
        QCOMPARE(readBytes(project + "/bin/bank.bin"), QByteArray("old image"));
    else
        QVERIFY(!QFileInfo::exists(project + "/bin"));
}

void CliImageTest::commandLineErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("usage");  // the lines that follow the message

    // With no command the overview of all commands is printed, its image line right after Usage:.
    QTest::newRow("no command") << QStringList{} << "tessaro-cli: no command given"
                                << QStringLiteral("Usage:\n") + kImageUsage;
    QTest::newRow("image without folder") << QStringList{"image"} << "tessaro-cli image: missing PROJECT_DIR" << kImageSynopsis;
    QTest::newRow("image with two folders")
        << QStringList{"image", "a", "b"} << "tessaro-cli image: unexpected argument \"b\"" << kImageSynopsis;
    QTest::newRow("-o without file") << QStringList{"image", "a", "-o"} << "tessaro-cli image: missing FILE after -o"
                                     << kImageSynopsis;
    QTest::newRow("-o twice") << QStringList{"image", "a", "-o", "x", "-o", "y"}
                              << "tessaro-cli image: -o given more than once" << kImageSynopsis;
    QTest::newRow("unknown option") << QStringList{"image", "a", "--force"}
                                    << "tessaro-cli image: unknown option \"--force\"" << kImageSynopsis;
    QTest::newRow("inspect without file") << QStringList{"inspect"} << "tessaro-cli inspect: missing FILE" << kInspectSynopsis;
    QTest::newRow("inspect with two files")
        << QStringList{"inspect", "a", "b"} << "tessaro-cli inspect: unexpected argument \"b\"" << kInspectSynopsis;
}

void CliImageTest::commandLineErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QFETCH(QString, usage);

    const CliRun run = runTessaroCli(arguments);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QString());
    // startsWith lets further usage lines follow.
    QVERIFY2(run.err.startsWith(message + "\n" + usage), qPrintable(run.err));
}

void CliImageTest::inspectExample()
{
    const QString image = fixture("Line3.bin");
    const CliRun run = runTessaroCli({"inspect", image});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    // stdout is a heading with the shown path, then the text of the fixture report.
    QCOMPARE(run.out, "Configuration image " + shownPath(image) + "\n" + QString::fromUtf8(readBytes(fixture("Line3.inspect.txt"))));
}

void CliImageTest::inspectFindsDamage_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("shown");     // a line of the report
    QTest::addColumn<QString>("problems");  // stderr after each "tessaro-cli: FILE: "

    const QByteArray sound = readBytes(fixture("tables_2096.bin"));
    QByteArray raised = sound;
    // Raising byte 52 by 1 makes the header bytes add up to 1874 while the stored checksum stays
    // 1873.
    raised[52] = char(raised[52] + 1);
    QTest::newRow("header byte changed")
        << raised << "  2044  checksum" + QString(56, ' ') + "1873, expected 1874"
        << "the checksum is 1873, but the header bytes add up to 1874";
    QTest::newRow("last row cut off")
        << sound.left(2092) << "  row 2: outside the file"
        << "the file is 2092 bytes long, but its row counts give 2096";
    QByteArray moved = sound;
    // Byte 104 set to 0x20 turns the address into 0x68820, 8 below the 0x68828 the counts give;
    // lowering the byte at 2044 by 8 keeps the checksum matching, so only the address is reported.
    moved[104] = char(0x20);
    moved[2044] = char(quint8(moved[2044]) - 8);
    QTest::newRow("table address that does not follow the counts")
        << moved << "   104  node guarding table address" + QString(37, ' ') + "0x68820, expected 0x68828"
        << "the node guarding table address is 0x68820, but the row counts before it give 0x68828";
    // 100 bytes is short of the 2048-byte header, and the report says so in its Length line.
    QTest::newRow("shorter than the header")
        << sound.left(100) << "Length: 100 bytes, shorter than the 2048-byte header"
        << "the file is 100 bytes long, shorter than the 2048-byte header";
}

void CliImageTest::inspectFindsDamage()
{
    QFETCH(QByteArray, image);
    QFETCH(QString, shown);
    QFETCH(QString, problems);
    QTemporaryDir dir;
    const QString path = dir.filePath("bank.bin");
    writeBytes(path, image);

    const CliRun run = runTessaroCli({"inspect", path});
    QCOMPARE(run.exitCode, 1);
    // Only one line of the report must match exactly; the others are not compared.
    QVERIFY2(run.out.split('\n').contains(shown), qPrintable(run.out));
    // stderr holds the single problem, after the prefix and the shown path.
    QCOMPARE(run.err, "tessaro-cli: " + shownPath(path) + ": " + problems + "\n");
}

QTEST_GUILESS_MAIN(CliImageTest)
#include "tst_cli_image.moc"

/*
 * Runs the built tessaro-cli binary with the eds command through runTessaroCli and checks its exit
 * code, its standard error text and the file it writes. A good project must give output byte-equal
 * to a stored golden EDS, whether -o comes before or after the project folder. Each bad call is
 * one data row of exitStatus_data. It must give the expected exit code and first stderr line, and
 * it must leave out.eds unwritten.
 */
#include "support/cli_run.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaro;

// tessaro-cli eds, run as its own process: the bytes it writes and its exit status.
class EdsCliTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void writesGoldenBytes();
    void exitStatus_data();
    void exitStatus();
};

void EdsCliTest::initTestCase()
{
    // Every other test launches this binary, so a missing build is reported once here, with a
    // hint, instead of as a string of failed runs.
    QVERIFY2(QFile::exists(tessaroCliPath()), "build the tessaro-cli target first");
}

void EdsCliTest::writesGoldenBytes()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("gateway.eds");
    const CliRun run = runTessaroCli({"eds", TESSARO_TEST_DATA "/eds/several_pdos", "-o", target});
    // Standard error is checked first so that a failing run shows its message before the exit code
    // or byte comparison.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(readBytes(target), readBytes(TESSARO_TEST_DATA "/eds/several_pdos.eds"));

    // The option may also come first.
    const QString second = dir.filePath("second.eds");
    QCOMPARE(runTessaroCli({"eds", "-o", second, TESSARO_TEST_DATA "/eds/several_pdos"}).exitCode, 0);
    // Both runs must give identical bytes, so the position of -o among the arguments may not
    // change the output.
    QCOMPARE(readBytes(second), readBytes(target));
}

void EdsCliTest::exitStatus_data()
{
    // Exit code 1 marks a command line that parsed but a project that could not be described:
    // missing folder, plain file, bad table. Exit code 2 marks a malformed command line, which
    // also prints the usage text.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // {dir} is a temporary folder holding project/ (a faulty pdo.xml) and a plain file note.txt.
    QTest::newRow("project folder missing") << QStringList({"eds", "{dir}/missing", "-o", "{dir}/out.eds"}) << 1
                                            << "tessaro-cli: {dir}/missing: the project folder does not exist";
    QTest::newRow("project is a file") << QStringList({"eds", "{dir}/note.txt", "-o", "{dir}/out.eds"}) << 1
                                       << "tessaro-cli: {dir}/note.txt: this is not a folder";
    QTest::newRow("faulty pdo.xml")
        << QStringList({"eds", "{dir}/project", "-o", "{dir}/out.eds"}) << 1
        << "tessaro-cli: {dir}/project/pdo.xml: list Profi_IN_to_TPDO, row 1, attribute Dimension: \"9\" lies "
           "outside 1 to 8";
    QTest::newRow("no -o") << QStringList({"eds", "{dir}/project"}) << 2 << "tessaro-cli eds: missing -o FILE";
    QTest::newRow("-o without file") << QStringList({"eds", "{dir}/project", "-o"}) << 2
                                     << "tessaro-cli eds: missing FILE after -o";
    QTest::newRow("-o twice") << QStringList({"eds", "{dir}/project", "-o", "{dir}/a.eds", "-o", "{dir}/out.eds"})
                              << 2 << "tessaro-cli eds: -o given more than once";
    QTest::newRow("no project") << QStringList({"eds", "-o", "{dir}/out.eds"}) << 2
                                << "tessaro-cli eds: missing PROJECT_DIR";
    // The second folder does not exist, yet the row expects the argument error with code 2 rather
    // than a missing-folder error.
    QTest::newRow("two projects") << QStringList({"eds", "{dir}/project", "{dir}/other", "-o", "{dir}/out.eds"}) << 2
                                  << "tessaro-cli eds: unexpected argument \"{typed}/other\"";
    QTest::newRow("unknown option") << QStringList({"eds", "{dir}/project", "--force", "-o", "{dir}/out.eds"}) << 2
                                    << "tessaro-cli eds: unknown option \"--force\"";
}

void EdsCliTest::exitStatus()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    QTemporaryDir dir;
    // The single row has Dimension 9, one above the allowed 1 to 8. This makes the faulty-pdo.xml
    // row fail on row 1 of Profi_IN_to_TPDO, while Profi_OUT_to_TPDO is present but empty.
    writeBytes(dir.filePath("project/pdo.xml"),
               "<Profibus_to_PDO><Profi_IN_to_TPDO><row Cob_Id=\"$181\" Dimension=\"9\"/></Profi_IN_to_TPDO>"
               "<Profi_OUT_to_TPDO/></Profibus_to_PDO>");
    writeBytes(dir.filePath("note.txt"), "not a project");
    // Data rows are built before any temporary folder exists, so the placeholders are filled in
    // only here, once dir.path() is known.
    arguments.replaceInStrings("{dir}", dir.path());
    // Paths are shown as the system writes them; an argument is quoted as typed.
    message = withShownFolder(message, "{dir}", dir.path()).replace("{typed}", dir.path());

    const CliRun run = runTessaroCli(arguments);
    QCOMPARE(run.exitCode, exitCode);
    // Only the first stderr line is compared against the row; for code 2 the usage line follows it
    // and is checked on its own.
    QCOMPARE(run.err.section(QLatin1Char('\n'), 0, 0), message);
    if (exitCode == 2)
        QVERIFY(run.err.contains("\nUsage: tessaro-cli eds PROJECT_DIR -o FILE\n"));
    // No failing call may leave out.eds behind, including the -o twice row, where out.eds is the
    // second target named.
    QVERIFY(!QFile::exists(dir.filePath("out.eds")));
}

QTEST_GUILESS_MAIN(EdsCliTest)
#include "tst_eds_cli.moc"

/*
 * Runs tessaro-cli as a child process and checks the top-level help and version, each command's
 * --help, the wording of command-line mistakes, the argument forms it accepts, and how it refuses
 * a missing project folder or file. Data functions describe arguments with the placeholder words
 * PROJECT, IMAGE, OUT and OUT2. Tests that need files build a fresh Workspace, whose resolve turns
 * those words into real paths. Tests that expect help or a refusal snapshot the workspace before
 * the run and compare it afterwards, so any file the program writes or changes makes them fail.
 * usageOf and allCommands hold the expected help texts and the per-command argument shapes that
 * the data loops expand into rows.
 */
#include "support/cli_run.h"
#include "support/test_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaro;

// The command line of tessaro-cli, run as a separate program: every command
// reads its arguments with one parser, so each mistake is worded alike in
// all of them, exits with 2 and writes nothing; --help shows one command's usage.
class CliUsageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void overviewAndVersion_data();
    void overviewAndVersion();
    void commandHelp_data();
    void commandHelp();
    void mistakes_data();
    void mistakes();
    void acceptedForms_data();
    void acceptedForms();
    void missingProjectFolder_data();
    void missingProjectFolder();
};

namespace {

// The top-level help, expected for both --help and -h. It ends with the same line as kExitStatus.
const char* const kOverview =
    "Usage:\n"
    "  tessaro-cli image   PROJECT_DIR [-o FILE]     compose the configuration image (default: PROJECT_DIR/bin/bank.bin)\n"
    "  tessaro-cli eds     PROJECT_DIR  -o FILE      write the EDS file\n"
    "  tessaro-cli gsd     PROJECT_DIR  -o FILE      write the GSD file\n"
    "  tessaro-cli check   PROJECT_DIR               run every editor's checks on the stored documents\n"
    "  tessaro-cli inspect FILE                      decode a configuration image and verify its checksum\n"
    "  tessaro-cli map     PROJECT_DIR [--csv FILE]  show who uses each byte of the PROFIBUS areas; exit 1 on a conflict\n"
    "  tessaro-cli devices PROJECT_DIR [add FILE --node N [--name TEXT] | remove N | objects N | pdos N]\n"
    "                                                list the project's CANopen devices; add, remove or show one\n"
    "  tessaro-cli --help | --version\n"
    "Exit status: 0 done; 1 the project or file has a problem; 2 the command line is wrong.\n";

// usageOf appends this line to every command's usage.
const char* const kExitStatus = "Exit status: 0 done; 1 the project or file has a problem; 2 the command line is wrong.\n";

// What `tessaro-cli COMMAND --help` prints, and what follows a mistake on stderr.
QString usageOf(const QString& command)
{
    // Keyed by command name and built once, on the first call.
    static const QMap<QString, QString> usages = {
        {"image", "Usage: tessaro-cli image PROJECT_DIR [-o FILE]\n"
                  "Compose the configuration image (default: PROJECT_DIR/bin/bank.bin).\n"
                  "  PROJECT_DIR  the project folder\n"
                  "  -o FILE      write the image to FILE instead of PROJECT_DIR/bin/bank.bin\n"
                  "  -h, --help   show this help\n"},
        {"eds", "Usage: tessaro-cli eds PROJECT_DIR -o FILE\n"
                "Write the EDS file.\n"
                "  PROJECT_DIR  the project folder\n"
                "  -o FILE      the EDS file to write\n"
                "  -h, --help   show this help\n"},
        {"gsd", "Usage: tessaro-cli gsd PROJECT_DIR -o FILE\n"
                "Write the GSD file.\n"
                "  PROJECT_DIR  the project folder\n"
                "  -o FILE      the GSD file to write\n"
                "  -h, --help   show this help\n"},
        {"check", "Usage: tessaro-cli check PROJECT_DIR\n"
                  "Run every editor's checks on the stored documents.\n"
                  "  PROJECT_DIR  the project folder\n"
                  "  -h, --help   show this help\n"},
        {"inspect", "Usage: tessaro-cli inspect FILE\n"
                    "Decode a configuration image and verify its checksum.\n"
                    "  FILE        the configuration image to decode\n"
                    "  -h, --help  show this help\n"},
        {"map", "Usage: tessaro-cli map PROJECT_DIR [--csv FILE]\n"
                "Show who uses each byte of the PROFIBUS areas; exit 1 on a conflict.\n"
                "  PROJECT_DIR  the project folder\n"
                "  --csv FILE   also write the I/O list to FILE, as UTF-8 CSV for a spreadsheet\n"
                "  -h, --help   show this help\n"},
    };
    // For a name not in the map, value gives an empty string, so only the exit-status line is
    // returned.
    return usages.value(command) + QLatin1String(kExitStatus);
}

// A command as the tests use it: its operand and its value option, if any.
struct Command {
    QString name;
    QString operand;   // PROJECT or IMAGE
    QString option;    // "-o", "--csv" or empty
    bool required;     // the option must be given
};

const QList<Command>& allCommands()
{
    // The six commands that the data loops expand; devices is not among them. Only eds and gsd
    // must have -o. image may take -o and otherwise writes PROJECT_DIR/bin/bank.bin.
    static const QList<Command> commands = {
        {"image", "PROJECT", "-o", false}, {"eds", "PROJECT", "-o", true},   {"gsd", "PROJECT", "-o", true},
        {"check", "PROJECT", "", false},   {"inspect", "IMAGE", "", false}, {"map", "PROJECT", "--csv", false},
    };
    return commands;
}

// In the arguments, PROJECT stands for a copy of the example project, IMAGE for
// a configuration image, OUT and OUT2 for files that do not exist yet.
struct Workspace {
    QTemporaryDir dir;

    Workspace()
    {
        // Each Workspace holds its own copy of the example project as Line3 and a stored image as
        // bank.bin, so the snapshot compares only this folder.
        copyProjectFiles(exampleProjectPath(), dir.filePath("Line3"));
        writeBytes(dir.filePath("bank.bin"), readBytes(TESSARO_TEST_DATA "/image/Line3.bin"));
    }
    QStringList resolve(QStringList arguments) const
    {
        // OUT2 is replaced before OUT. In the other order, OUT2 would become the out.file path
        // followed by 2. arguments is taken by value, so the caller's list is not changed.
        return arguments.replaceInStrings("PROJECT", dir.filePath("Line3"))
            .replaceInStrings("IMAGE", dir.filePath("bank.bin"))
            .replaceInStrings("OUT2", dir.filePath("out2.file"))
            .replaceInStrings("OUT", dir.filePath("out.file"));
    }
    // Every file below the folder with its bytes.
    QMap<QString, QByteArray> snapshot() const
    {
        QMap<QString, QByteArray> files;
        // Hidden entries and subfolders are included, and a folder is stored with the marker
        // (folder), so a new empty folder or a hidden file also changes the snapshot.
        for (QDirIterator it(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QFileInfo entry(it.next());
            files.insert(entry.filePath(), entry.isFile() ? readBytes(entry.filePath()) : QByteArray("(folder)"));
        }
        return files;
    }
};

} // namespace

void CliUsageTest::initTestCase()
{
    // Stops the run here, naming the missing program, instead of letting each test fail on its
    // first comparison.
    QVERIFY2(QFileInfo(tessaroCliPath()).isExecutable(), qPrintable(tessaroCliPath() + " is not built"));
}

void CliUsageTest::overviewAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");

    QTest::newRow("--help") << QStringList{"--help"} << kOverview;
    QTest::newRow("-h") << QStringList{"-h"} << kOverview;
    // The expected version is the TESSARO_VERSION this test is built with.
    QTest::newRow("--version") << QStringList{"--version"} << "tessaro-cli " TESSARO_VERSION "\n";
}

void CliUsageTest::overviewAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);

    const CliRun run = runTessaroCli(arguments);
    QCOMPARE(run.out, out);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
}

void CliUsageTest::commandHelp_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("arguments");  // after the command's name

    // Each command gets three rows: --help, -h, and its full argument list followed by --help.
    for (const Command& c : allCommands()) {
        QTest::addRow("%s --help", qPrintable(c.name)) << c.name << QStringList{"--help"};
        QTest::addRow("%s -h", qPrintable(c.name)) << c.name << QStringList{"-h"};
        // Help is all that is done, also when the command line would otherwise run the command.
        QStringList complete{c.operand};
        // The full list is the operand plus the value option with OUT, where the command has one,
        // so that eds and gsd would run if --help were ignored.
        if (!c.option.isEmpty())
            complete << c.option << "OUT";
        QTest::addRow("%s with its arguments and --help", qPrintable(c.name)) << c.name << complete + QStringList{"--help"};
    }
}

void CliUsageTest::commandHelp()
{
    QFETCH(QString, command);
    QFETCH(QStringList, arguments);
    const Workspace workspace;
    const auto before = workspace.snapshot();

    // The command name stays literal; only its arguments go through resolve.
    const CliRun run = runTessaroCli(QStringList{command} + workspace.resolve(arguments));
    QCOMPARE(run.out, usageOf(command));
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    // Equal snapshots show that asking for help wrote or changed no file.
    QCOMPARE(workspace.snapshot(), before);
}

void CliUsageTest::mistakes_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("arguments");  // after the command's name
    QTest::addColumn<QString>("mistake");        // after "tessaro-cli COMMAND: "

    for (const Command& c : allCommands()) {
        // nameBytes keeps the Latin-1 bytes alive through the iteration, because addRow takes the
        // name as a const char*.
        const QByteArray nameBytes = c.name.toLatin1();
        const char* name = nameBytes.constData();
        // inspect, whose operand is IMAGE, is the command that names its operand FILE.
        const QString operandName = c.operand == QLatin1String("PROJECT") ? "PROJECT_DIR" : "FILE";
        // What the command needs besides the mistake under test.
        QStringList needed;
        // eds and gsd get -o OUT in most rows, so those rows fail only on the mistake under test.
        if (c.required)
            needed << c.option << "OUT";

        QTest::addRow("%s: no operand", name) << c.name << needed << "missing " + operandName;
        // An empty operand counts as missing.
        QTest::addRow("%s: empty operand", name) << c.name << QStringList{""} + needed << "missing " + operandName;
        QTest::addRow("%s: two operands", name)
            << c.name << QStringList{c.operand, "second"} + needed << "unexpected argument \"second\"";
        QTest::addRow("%s: unknown long option", name)
            << c.name << QStringList{c.operand, "--force"} + needed << "unknown option \"--force\"";
        QTest::addRow("%s: unknown option before the operand", name)
            << c.name << QStringList{"-x", c.operand} + needed << "unknown option \"-x\"";
        QTest::addRow("%s: unknown option with a value", name)
            << c.name << QStringList{c.operand, "--level=3"} + needed << "unknown option \"--level=3\"";
        // No needed options here, so for eds and gsd the value given to --help is named before the
        // missing -o.
        QTest::addRow("%s: value given to --help", name)
            << c.name << QStringList{c.operand, "--help=yes"} << "unexpected value in \"--help=yes\"";
        // Commands without a value option reject -o like any unknown option, and skip the value
        // rows below.
        if (c.option.isEmpty()) {
            QTest::addRow("%s: -o of another command", name)
                << c.name << QStringList{c.operand, "-o", "OUT"} << "unknown option \"-o\"";
            continue;
        }
        QTest::addRow("%s: %s without its value", name, qPrintable(c.option))
            << c.name << QStringList{c.operand, c.option} << "missing FILE after " + c.option;
        QTest::addRow("%s: %s with an empty value", name, qPrintable(c.option))
            << c.name << QStringList{c.operand, c.option, ""} << "missing FILE after " + c.option;
        // An option with = and nothing after it counts as a missing value, as does an empty next
        // argument.
        QTest::addRow("%s: %s= with an empty value", name, qPrintable(c.option))
            << c.name << QStringList{c.operand, c.option + "="} << "missing FILE after " + c.option;
        QTest::addRow("%s: %s twice", name, qPrintable(c.option))
            << c.name << QStringList{c.operand, c.option, "OUT", c.option, "OUT2"} << c.option + " given more than once";
        // Only eds and gsd report the option itself as missing.
        if (c.required)
            QTest::addRow("%s: without %s", name, qPrintable(c.option))
                << c.name << QStringList{c.operand} << "missing " + c.option + " FILE";
    }
    // Of several mistakes the first in this order is named: options, their values, the operand.
    QTest::newRow("unknown option before a missing value")
        << "image" << QStringList{"--force", "-o"} << "unknown option \"--force\"";
    QTest::newRow("missing value before a missing operand") << "map" << QStringList{"--csv"} << "missing FILE after --csv";
    QTest::newRow("operand before a missing -o") << "gsd" << QStringList{} << "missing PROJECT_DIR";
}

void CliUsageTest::mistakes()
{
    QFETCH(QString, command);
    QFETCH(QStringList, arguments);
    QFETCH(QString, mistake);
    const Workspace workspace;
    const auto before = workspace.snapshot();

    const CliRun run = runTessaroCli(QStringList{command} + workspace.resolve(arguments));
    // The expected stderr is exact: one mistake line, then the whole usage from usageOf.
    QCOMPARE(run.err, "tessaro-cli " + command + ": " + mistake + "\n" + usageOf(command));
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(workspace.snapshot(), before);
}

void CliUsageTest::acceptedForms_data()
{
    QTest::addColumn<QStringList>("arguments");  // run in the workspace folder
    QTest::addColumn<QString>("written");        // below the workspace folder

    // A value option takes FILE after = or as the next argument, and options may come before the
    // operand.
    QTest::newRow("-o=FILE") << QStringList{"image", "PROJECT", "-o=OUT"} << "out.file";
    QTest::newRow("option first") << QStringList{"eds", "-o", "OUT", "PROJECT"} << "out.file";
    QTest::newRow("--csv=FILE") << QStringList{"map", "--csv=OUT", "PROJECT"} << "out.file";
    // -csv with one dash is accepted as --csv.
    QTest::newRow("-csv FILE") << QStringList{"map", "PROJECT", "-csv", "OUT"} << "out.file";
    // After "--" a folder may start with a dash.
    QTest::newRow("-- before a folder named with a dash") << QStringList{"image", "--", "-Line3"} << "-Line3/bin/bank.bin";
}

void CliUsageTest::acceptedForms()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, written);
    const Workspace workspace;
    // Only the row with the dash renames the copied project, so that -Line3 exists inside the
    // workspace.
    if (arguments.contains("-Line3"))
        QVERIFY(QDir(workspace.dir.path()).rename("Line3", "-Line3"));

    // The folder named with a dash is given relative to the working folder.
    const CliRun run = runTessaroCli(workspace.resolve(arguments), {}, workspace.dir.path());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    // Success is shown by the file existing where it is expected: out.file, or the image default
    // below -Line3.
    QVERIFY2(QFileInfo(workspace.dir.filePath(written)).isFile(), qPrintable(written));
}

void CliUsageTest::missingProjectFolder_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");   // below the workspace folder
    QTest::addColumn<QString>("reason");

    // Each command gets a path where nothing exists. A command taking PROJECT also gets the image
    // file given as its folder.
    for (const Command& c : allCommands()) {
        QStringList options;
        if (!c.option.isEmpty())
            options << c.option << "OUT";
        const QString what = c.operand == QLatin1String("PROJECT") ? "the project folder does not exist" : "the file does not exist";
        // @ stands for the workspace path, which exists only once the test builds its Workspace.
        // inspect, which takes a file, gets "the file does not exist".
        QTest::addRow("%s, nothing there", qPrintable(c.name)) << QStringList{c.name, "@/Nowhere"} + options << "Nowhere" << what;
        if (c.operand == QLatin1String("PROJECT"))
            QTest::addRow("%s, a file", qPrintable(c.name))
                << QStringList{c.name, "@/bank.bin"} + options << "bank.bin" << "this is not a folder";
    }
}

// Each command that takes PROJECT_DIR refuses a folder that is not there in the
// same words, naming it as the system writes paths.
void CliUsageTest::missingProjectFolder()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    QFETCH(QString, reason);
    const Workspace workspace;
    // @ is replaced before resolve, so OUT, where present, still becomes a real path.
    arguments.replaceInStrings("@", workspace.dir.path());
    const auto before = workspace.snapshot();

    const CliRun run = runTessaroCli(workspace.resolve(arguments));
    // The exact line is checked, and exit 1 marks a project or file problem rather than a
    // command-line mistake.
    QCOMPARE(run.err, "tessaro-cli: " + shownPath(workspace.dir.filePath(named)) + ": " + reason + "\n");
    QCOMPARE(run.out, QString());
    QCOMPARE(run.exitCode, 1);
    // A refused project folder leaves the workspace unchanged.
    QCOMPARE(workspace.snapshot(), before);
}

// Supplies main with a non-GUI application object, so the tests run without a display.
QTEST_GUILESS_MAIN(CliUsageTest)
#include "tst_cli_usage.moc"

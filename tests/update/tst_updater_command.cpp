/*
 * Checks the functions that build the updater's command line from the user's choices (port, rate
 * index, four option flags) and the workspace folders. The parameter text is one string: the port,
 * the rate index, then FW, FR, PW, PR or NO for each flag, then the quoted paths of sim58213.sim
 * in the master folder and of bin/bank.bin in the project folder. updaterArguments yields the same
 * eight items as a list without quotes. On Windows every path comes out with backslashes whatever
 * separators the folders use, and a trailing separator is never doubled. updaterCommand is checked
 * last, for agreement of its three parts with the separate functions.
 */
#include "update/updater_command.h"

#include <QTest>

using namespace tessaro;

Q_DECLARE_METATYPE(UpdateChoices)
Q_DECLARE_METATYPE(HostSystem)

namespace {

// The argument order follows the output: fw, fr, pw and pr fill the FW, FR, PW and PR positions in
// that order, so a row's flags read left to right as in its expected text.
UpdateChoices choicesOf(const QString& port, int rateIndex, bool fw, bool fr, bool pw, bool pr)
{
    return {port, rateIndex, fw, fr, pw, pr};
}

} // namespace

class TestUpdaterCommand : public QObject {
    Q_OBJECT
private slots:
    void parameterText_data();
    void parameterText();
    void arguments_data();
    void arguments();
    void programPath_data();
    void programPath();
    void commandJoinsTheParts();
};

void TestUpdaterCommand::parameterText_data()
{
    QTest::addColumn<UpdateChoices>("choices");
    QTest::addColumn<QString>("masterFolder");
    QTest::addColumn<QString>("projectFolder");
    QTest::addColumn<HostSystem>("host");
    QTest::addColumn<QString>("expected");

    // Shared by the rows that vary only the folders: COM3, rate index 8, all four options set.
    const UpdateChoices example = choicesOf(QStringLiteral("COM3"), 8, true, true, true, true);
    // The program folder passed in parameterText never appears in the text; only the master and
    // project folders do, each joined with its fixed file name and quoted.
    QTest::newRow("worked example") << example << QStringLiteral("D:\\Tool\\MASTER")
                                    << QStringLiteral("D:\\Tool\\PROJECTS\\P1") << HostSystem::Windows
                                    << QStringLiteral("COM3 8 FW FR PW PR \"D:\\Tool\\MASTER\\sim58213.sim\" "
                                                      "\"D:\\Tool\\PROJECTS\\P1\\bin\\bank.bin\"");
    // Forward slashes in the workspace folders come out as backslashes on Windows, giving the same
    // text as the row above.
    QTest::newRow("workspace folders with slashes on Windows")
        << example << QStringLiteral("D:/Tool/MASTER") << QStringLiteral("D:/Tool/PROJECTS/P1") << HostSystem::Windows
        << QStringLiteral("COM3 8 FW FR PW PR \"D:\\Tool\\MASTER\\sim58213.sim\" "
                          "\"D:\\Tool\\PROJECTS\\P1\\bin\\bank.bin\"");
    // A folder ending in either separator still gives one backslash before the next part, not two.
    QTest::newRow("folders with a trailing separator")
        << example << QStringLiteral("D:\\Tool\\MASTER\\") << QStringLiteral("D:/Tool/PROJECTS/P1/")
        << HostSystem::Windows
        << QStringLiteral("COM3 8 FW FR PW PR \"D:\\Tool\\MASTER\\sim58213.sim\" "
                          "\"D:\\Tool\\PROJECTS\\P1\\bin\\bank.bin\"");
    // With an empty port the blank after it stays, so the text starts with a blank and the rate
    // keeps its place.
    QTest::newRow("no port begins with a blank")
        << choicesOf(QString(), 8, true, true, true, true) << QStringLiteral("D:\\Tool\\MASTER")
        << QStringLiteral("D:\\Tool\\PROJECTS\\P1") << HostSystem::Windows
        << QStringLiteral(" 8 FW FR PW PR \"D:\\Tool\\MASTER\\sim58213.sim\" \"D:\\Tool\\PROJECTS\\P1\\bin\\bank.bin\"");
    // The rate index is written as the number given; 0 is not left out.
    QTest::newRow("rate search is 0")
        << choicesOf(QStringLiteral("COM12"), 0, true, true, true, true) << QStringLiteral("D:\\Tool\\MASTER")
        << QStringLiteral("D:\\Tool\\PROJECTS\\P1") << HostSystem::Windows
        << QStringLiteral("COM12 0 FW FR PW PR \"D:\\Tool\\MASTER\\sim58213.sim\" "
                          "\"D:\\Tool\\PROJECTS\\P1\\bin\\bank.bin\"");
    QTest::newRow("highest rate")
        << choicesOf(QStringLiteral("COM3"), 11, true, true, true, true) << QStringLiteral("D:\\Tool\\MASTER")
        << QStringLiteral("D:\\Tool\\PROJECTS\\P1") << HostSystem::Windows
        << QStringLiteral("COM3 11 FW FR PW PR \"D:\\Tool\\MASTER\\sim58213.sim\" "
                          "\"D:\\Tool\\PROJECTS\\P1\\bin\\bank.bin\"");
    // Each cleared flag becomes NO in its own position.
    QTest::newRow("all options cleared")
        << choicesOf(QStringLiteral("COM3"), 8, false, false, false, false) << QStringLiteral("D:\\Tool\\MASTER")
        << QStringLiteral("D:\\Tool\\PROJECTS\\P1") << HostSystem::Windows
        << QStringLiteral("COM3 8 NO NO NO NO \"D:\\Tool\\MASTER\\sim58213.sim\" "
                          "\"D:\\Tool\\PROJECTS\\P1\\bin\\bank.bin\"");
    // Mixed flags check that each position follows only its own flag.
    QTest::newRow("options are independent")
        << choicesOf(QStringLiteral("COM3"), 8, false, true, true, false) << QStringLiteral("D:\\Tool\\MASTER")
        << QStringLiteral("D:\\Tool\\PROJECTS\\P1") << HostSystem::Windows
        << QStringLiteral("COM3 8 NO FR PW NO \"D:\\Tool\\MASTER\\sim58213.sim\" "
                          "\"D:\\Tool\\PROJECTS\\P1\\bin\\bank.bin\"");
    // The quotes around each path keep the blanks inside it from splitting it.
    QTest::newRow("paths with blanks")
        << example << QStringLiteral("C:\\Program Files\\Tessaro Tool\\MASTER")
        << QStringLiteral("C:\\Program Files\\Tessaro Tool\\PROJECTS\\Line 3") << HostSystem::Windows
        << QStringLiteral("COM3 8 FW FR PW PR \"C:\\Program Files\\Tessaro Tool\\MASTER\\sim58213.sim\" "
                          "\"C:\\Program Files\\Tessaro Tool\\PROJECTS\\Line 3\\bin\\bank.bin\"");
    // On a POSIX host the slashes stay, and the port is a device path written as given.
    QTest::newRow("POSIX folders")
        << choicesOf(QStringLiteral("/dev/ttyUSB0"), 8, true, true, true, true) << QStringLiteral("/opt/tessaro/MASTER")
        << QStringLiteral("/opt/tessaro/PROJECTS/P1") << HostSystem::Posix
        << QStringLiteral("/dev/ttyUSB0 8 FW FR PW PR \"/opt/tessaro/MASTER/sim58213.sim\" "
                          "\"/opt/tessaro/PROJECTS/P1/bin/bank.bin\"");
}

void TestUpdaterCommand::parameterText()
{
    QFETCH(UpdateChoices, choices);
    QFETCH(QString, masterFolder);
    QFETCH(QString, projectFolder);
    QFETCH(HostSystem, host);
    QFETCH(QString, expected);

    // The program folder is fixed for all rows because the text does not depend on it.
    const QString text = updaterParameterText(choices, {QStringLiteral("D:\\Tool"), masterFolder, projectFolder}, host);
    QCOMPARE(text, expected);
}

void TestUpdaterCommand::arguments_data()
{
    QTest::addColumn<UpdateChoices>("choices");
    QTest::addColumn<QString>("masterFolder");
    QTest::addColumn<QString>("projectFolder");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("all options")
        << choicesOf(QStringLiteral("/dev/ttyUSB0"), 8, true, true, true, true) << QStringLiteral("/opt/tessaro/MASTER")
        << QStringLiteral("/opt/tessaro/PROJECTS/P1")
        << QStringList{QStringLiteral("/dev/ttyUSB0"), QStringLiteral("8"), QStringLiteral("FW"), QStringLiteral("FR"),
                       QStringLiteral("PW"), QStringLiteral("PR"), QStringLiteral("/opt/tessaro/MASTER/sim58213.sim"),
                       QStringLiteral("/opt/tessaro/PROJECTS/P1/bin/bank.bin")};
    // An empty port stays an empty first element, so the rate is always the second; trailing
    // slashes on the folders are not doubled.
    QTest::newRow("no port stays an empty argument")
        << choicesOf(QString(), 0, false, false, false, false) << QStringLiteral("/opt/tessaro/MASTER/")
        << QStringLiteral("/opt/tessaro/PROJECTS/P1/")
        << QStringList{QString(), QStringLiteral("0"), QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("NO"),
                       QStringLiteral("NO"), QStringLiteral("/opt/tessaro/MASTER/sim58213.sim"),
                       QStringLiteral("/opt/tessaro/PROJECTS/P1/bin/bank.bin")};
    // Because the arguments are not quoted, quotes and an apostrophe in folder names reach the
    // list unchanged.
    QTest::newRow("blanks and quotes in folders stay intact")
        << choicesOf(QStringLiteral("/dev/ttyACM1"), 3, true, false, true, false)
        << QStringLiteral("/home/ann/Tessaro \"tool\"/MASTER") << QStringLiteral("/home/ann/Tessaro \"tool\"/PROJECTS/it's")
        << QStringList{QStringLiteral("/dev/ttyACM1"), QStringLiteral("3"), QStringLiteral("FW"), QStringLiteral("NO"),
                       QStringLiteral("PW"), QStringLiteral("NO"),
                       QStringLiteral("/home/ann/Tessaro \"tool\"/MASTER/sim58213.sim"),
                       QStringLiteral("/home/ann/Tessaro \"tool\"/PROJECTS/it's/bin/bank.bin")};
}

void TestUpdaterCommand::arguments()
{
    QFETCH(UpdateChoices, choices);
    QFETCH(QString, masterFolder);
    QFETCH(QString, projectFolder);
    QFETCH(QStringList, expected);

    // Every row uses a POSIX host, so the expected paths keep forward slashes.
    const QStringList arguments =
        updaterArguments(choices, {QStringLiteral("/opt/tessaro"), masterFolder, projectFolder}, HostSystem::Posix);
    QCOMPARE(arguments, expected);
}

void TestUpdaterCommand::programPath_data()
{
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<HostSystem>("host");
    QTest::addColumn<QString>("expected");

    // The program path joins the program folder and CAN_58213_Update, adding .exe on Windows,
    // where slashes also become backslashes.
    QTest::newRow("Windows") << QStringLiteral("D:\\Tool") << HostSystem::Windows
                             << QStringLiteral("D:\\Tool\\CAN_58213_Update.exe");
    QTest::newRow("Windows, workspace slashes") << QStringLiteral("D:/Tool") << HostSystem::Windows
                                                << QStringLiteral("D:\\Tool\\CAN_58213_Update.exe");
    QTest::newRow("Windows, blanks") << QStringLiteral("C:/Program Files/Tessaro Tool") << HostSystem::Windows
                                     << QStringLiteral("C:\\Program Files\\Tessaro Tool\\CAN_58213_Update.exe");
    QTest::newRow("POSIX") << QStringLiteral("/opt/tessaro") << HostSystem::Posix
                           << QStringLiteral("/opt/tessaro/CAN_58213_Update");
    // A trailing slash on the folder is not doubled.
    QTest::newRow("POSIX, trailing slash") << QStringLiteral("/opt/tessaro/") << HostSystem::Posix
                                           << QStringLiteral("/opt/tessaro/CAN_58213_Update");
}

void TestUpdaterCommand::programPath()
{
    QFETCH(QString, programFolder);
    QFETCH(HostSystem, host);
    QFETCH(QString, expected);

    QCOMPARE(updaterProgramPath(programFolder, host), expected);
}

// updaterCommand must give the same program path, parameter text and argument list that the
// separate functions give for the same input. On Windows the arguments also carry backslashes, but
// no quotes.
void TestUpdaterCommand::commandJoinsTheParts()
{
    const UpdateFolders folders{QStringLiteral("D:/Tool"), QStringLiteral("D:/Tool/MASTER"),
                                QStringLiteral("D:/Tool/PROJECTS/P1")};
    const ProgramCommand command =
        updaterCommand(choicesOf(QStringLiteral("COM3"), 8, true, true, true, true), folders, HostSystem::Windows);
    QCOMPARE(command.program, QStringLiteral("D:\\Tool\\CAN_58213_Update.exe"));
    QCOMPARE(command.parameterText, QStringLiteral("COM3 8 FW FR PW PR \"D:\\Tool\\MASTER\\sim58213.sim\" "
                                                   "\"D:\\Tool\\PROJECTS\\P1\\bin\\bank.bin\""));
    QCOMPARE(command.arguments,
             (QStringList{QStringLiteral("COM3"), QStringLiteral("8"), QStringLiteral("FW"), QStringLiteral("FR"),
                          QStringLiteral("PW"), QStringLiteral("PR"), QStringLiteral("D:\\Tool\\MASTER\\sim58213.sim"),
                          QStringLiteral("D:\\Tool\\PROJECTS\\P1\\bin\\bank.bin")}));
}

// QTEST_APPLESS_MAIN runs the slots without creating an application object; these functions need
// none.
QTEST_APPLESS_MAIN(TestUpdaterCommand)
#include "tst_updater_command.moc"

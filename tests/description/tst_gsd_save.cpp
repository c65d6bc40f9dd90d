/*
 * Tests for saving the GSD file, both from the main window's "GSD File" button and from the gsd
 * command of tessaro-cli. Each button test opens the golden project in the window through
 * OpenProject. RecordingServices records the file dialog requests and the messages that would be
 * shown instead of showing them, and supplies the dialog's answer. The command line tests run the
 * tool as a separate process and check its exit code, its standard error and the target file.
 */
#include "gsd_project.h"
#include "support/cli_run.h"
#include "support/open_project.h"
#include "support/test_files.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaro;

// The "GSD File" button and `tessaro-cli gsd` write the same bytes; both stop
// with a message that names the problem and then write nothing.
class GsdSaveTest : public QObject {
    Q_OBJECT
private slots:
    void buttonWritesChosenFile();
    void cancelWritesNothing();
    void buttonShowsErrors_data();
    void buttonShowsErrors();
    void commandLineWritesSameBytes();
    void commandLineProblems_data();
    void commandLineProblems();
    void commandLineUsage_data();
    void commandLineUsage();
};

namespace {

// Project folder set up for the objects-map layout, and the GSD file expected from it.
const QString kGoldenProject = QStringLiteral(TESSARO_TEST_DATA "/gsd/objects_map");
const QString kGoldenFile = QStringLiteral(TESSARO_TEST_DATA "/gsd/objects_map.gsd");

// Finds the button by its object name and clicks it. QVERIFY only returns from this helper, so a
// missing button fails the test without the click.
void clickGsd(TFTessaroFirmWare& window)
{
    auto* button = window.findChild<QPushButton*>(QStringLiteral("Btn_GSD"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

void GsdSaveTest::buttonWritesChosenFile()
{
    // OpenProject gives a program folder and a project folder that are kept apart, so a request's
    // folder can be told from where the file goes.
    OpenProject program(kGoldenProject);
    RecordingServices& recording = program.recording();
    const QString target = program.programFolder() + QStringLiteral("/out/GW58213.gsd");
    QDir().mkpath(QFileInfo(target).path());
    // An existing file at the target must be replaced, not appended to.
    writeBytes(target, "an older file\r\n");
    // The recorded chooser hands this path back as the user's choice.
    recording.saveChooser.answer = target;

    clickGsd(program.window());

    // One click asks for the file exactly once, with the dialog settings checked below.
    QCOMPARE(recording.saveChooser.requests.size(), 1);
    const auto& request = recording.saveChooser.requests.constFirst();
    QCOMPARE(request.dialogName, QStringLiteral("SaveGSD"));
    QCOMPARE(request.title, QStringLiteral("Save GSD file"));
    QCOMPARE(request.folder, program.projectFolder());
    QCOMPARE(request.filter, QStringLiteral("Generic Station Description (*.gsd)|*.gsd"));
    QCOMPARE(request.defaultSuffix, QStringLiteral("gsd"));
    QCOMPARE(recording.messages.errors, QStringList());
    QCOMPARE(recording.messages.questions, QStringList());
    // Same bytes as the golden file, which is also what the command line must produce.
    QCOMPARE(readBytes(target), readBytes(kGoldenFile));
}

void GsdSaveTest::cancelWritesNothing()
{
    OpenProject program(kGoldenProject);
    RecordingServices& recording = program.recording();
    // An unreadable document would show an error if the command went on.
    writeBytes(program.projectFolder() + QStringLiteral("/sdo.xml"), "not xml");
    // Snapshot of the project folder's files, so any file the command creates or deletes shows up.
    const QStringList before = QDir(program.projectFolder()).entryList(QDir::Files);

    clickGsd(program.window());

    // No answer is set for the chooser here, which this test takes as cancelling: the request is
    // made, then nothing else happens.
    QCOMPARE(recording.saveChooser.requests.size(), 1);
    QCOMPARE(recording.messages.errors, QStringList());
    QCOMPARE(QDir(program.projectFolder()).entryList(QDir::Files), before);
}

void GsdSaveTest::buttonShowsErrors_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("targetName");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("exact");  // else the system's reason follows

    // 150 modules on each side is far over the module limit of the objects map, which the golden
    // project uses.
    QTest::newRow("too many modules")
        << QStringLiteral("sdo.xml") << sdoXml(repeated(150, 1), repeated(150, 1)).toUtf8() << QStringLiteral("out.gsd")
        << QStringLiteral("Error!! Too much Modules. Please, disable the option \"Create GDS file Objects Map\" in Set "
                          "Communication section.")
        << true;
    QTest::newRow("unreadable document")
        << QStringLiteral("pdo.xml") << QByteArray("<Profibus_to_PDO><Profi_IN_to_TPDO/></Profibus_to_PDO>")
        << QStringLiteral("out.gsd") << QStringLiteral("{project}/pdo.xml: list Profi_OUT_to_TPDO: the list is missing") << true;
    // With no document written, the project stays readable and only saving fails, because the
    // folder in the target path does not exist.
    QTest::newRow("unwritable file") << QString() << QByteArray() << QStringLiteral("no such folder/out.gsd")
                                     << QStringLiteral("{program}/no such folder/out.gsd: ") << false;
}

void GsdSaveTest::buttonShowsErrors()
{
    QFETCH(QString, document);
    QFETCH(QByteArray, content);
    QFETCH(QString, targetName);
    QFETCH(QString, message);
    QFETCH(bool, exact);

    OpenProject program(kGoldenProject);
    // Writes over the golden project's document, or adds it, before the button is clicked.
    if (!document.isEmpty())
        writeBytes(program.projectFolder() + QLatin1Char('/') + document, content);
    RecordingServices& recording = program.recording();
    const QString target = program.programFolder() + QLatin1Char('/') + targetName;
    recording.saveChooser.answer = target;

    clickGsd(program.window());

    QCOMPARE(recording.messages.errors.size(), 1);
    // The placeholders become the real folders first, then the expected text goes through
    // shownPath as the message does.
    const QString expected =
        shownPath(message.replace(QStringLiteral("{project}"), program.projectFolder()).replace(QStringLiteral("{program}"), program.programFolder()));
    if (exact)
        QCOMPARE(recording.messages.errors.constFirst(), expected);
    else
        QVERIFY2(recording.messages.errors.constFirst().startsWith(expected), qPrintable(recording.messages.errors.constFirst()));
    // On every error the chosen file is not created.
    QVERIFY(!QFileInfo::exists(target));
}

void GsdSaveTest::commandLineWritesSameBytes()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("GW58213.gsd"));
    // A large existing file of other bytes must be replaced entirely.
    writeBytes(target, QByteArray(30000, 'x'));
    const CliRun run = runTessaroCli({QStringLiteral("gsd"), kGoldenProject, QStringLiteral("-o"), target});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QCOMPARE(readBytes(target), readBytes(kGoldenFile));

    // The option may also come first.
    const QString second = dir.filePath(QStringLiteral("second.gsd"));
    QCOMPARE(runTessaroCli({QStringLiteral("gsd"), QStringLiteral("-o"), second, kGoldenProject}).exitCode, 0);
    QCOMPARE(readBytes(second), readBytes(kGoldenFile));
}

void GsdSaveTest::commandLineProblems_data()
{
    QTest::addColumn<QString>("projectName");
    QTest::addColumn<QString>("message");

    // Exit code 1 stands for a project that cannot be turned into a GSD file, as opposed to 2 for
    // bad arguments.
    QTest::newRow("project folder does not exist")
        << QStringLiteral("missing") << QStringLiteral("tessaro-cli: {dir}/missing: the project folder does not exist\n");
    QTest::newRow("project folder is a file")
        << QStringLiteral("file") << QStringLiteral("tessaro-cli: {dir}/file: this is not a folder\n");
    QTest::newRow("too much data")
        << QStringLiteral("big")
        << QStringLiteral("tessaro-cli: Error, too much data!! The maximun in Output number of data is 244 bytes\n");
}

void GsdSaveTest::commandLineProblems()
{
    QFETCH(QString, projectName);
    QFETCH(QString, message);

    QTemporaryDir dir;
    writeBytes(dir.filePath(QStringLiteral("file")), "x");
    writeBytes(dir.filePath(QStringLiteral("big/ParGen.xml")),
               parGenXml({{QStringLiteral("GDS_PDO"), QStringLiteral("1")}}).toUtf8());
    // The objects map is on and the second list holds 62 rows of 4 bytes, 248 in all, over the
    // limit of 244 that the message names.
    writeBytes(dir.filePath(QStringLiteral("big/sdo.xml")), sdoXml({}, repeated(62, 4)).toUtf8());

    const QString target = dir.filePath(QStringLiteral("out.gsd"));
    const CliRun run = runTessaroCli({QStringLiteral("gsd"), dir.filePath(projectName), QStringLiteral("-o"), target});
    QCOMPARE(run.exitCode, 1);
    // The {dir} placeholder becomes the temporary folder in its shown form.
    QCOMPARE(run.err, withShownFolder(message, QStringLiteral("{dir}"), dir.path()));
    QVERIFY(!QFileInfo::exists(target));
}

void GsdSaveTest::commandLineUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("complaint");

    QTest::newRow("no output file") << QStringList{QStringLiteral("{project}")}
                                    << QStringLiteral("missing -o FILE");
    QTest::newRow("-o without a name") << QStringList{QStringLiteral("{project}"), QStringLiteral("-o")}
                                       << QStringLiteral("missing FILE after -o");
    QTest::newRow("no project") << QStringList{QStringLiteral("-o"), QStringLiteral("{out}")}
                                << QStringLiteral("missing PROJECT_DIR");
    QTest::newRow("two projects")
        << QStringList{QStringLiteral("{project}"), QStringLiteral("{project}"), QStringLiteral("-o"), QStringLiteral("{out}")}
        << QStringLiteral("unexpected argument");
    QTest::newRow("unknown option")
        << QStringList{QStringLiteral("{project}"), QStringLiteral("-x"), QStringLiteral("-o"), QStringLiteral("{out}")}
        << QStringLiteral("unknown option \"-x\"");
    QTest::newRow("two outputs")
        << QStringList{QStringLiteral("{project}"), QStringLiteral("-o"), QStringLiteral("{out}"), QStringLiteral("-o"),
                       QStringLiteral("{out}")}
        << QStringLiteral("-o given more than once");
}

void GsdSaveTest::commandLineUsage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, complaint);

    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("out.gsd"));
    QStringList command{QStringLiteral("gsd")};
    for (const QString& argument : arguments)
        command << QString(argument).replace(QStringLiteral("{project}"), kGoldenProject).replace(QStringLiteral("{out}"), target);

    const CliRun run = runTessaroCli(command);
    // Argument errors exit with 2, print the complaint after the command name and then the usage
    // line.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith("tessaro-cli gsd: " + complaint), qPrintable(run.err));
    QVERIFY(run.err.contains("\nUsage: tessaro-cli gsd PROJECT_DIR -o FILE\n"));
    // Nothing is written when the arguments are refused, even where the project and -o are both
    // valid.
    QVERIFY(!QFileInfo::exists(target));
}

QTEST_MAIN(GsdSaveTest)
#include "tst_gsd_save.moc"

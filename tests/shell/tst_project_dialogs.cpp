/*
 * Qt Test cases for the project name rules, the new-project dialog TFNew_Project, the open-project
 * dialog TFOpenConf and the main window's New and Open buttons. ProgramFolder sets up a temporary
 * program folder whose Workspace points at a PROJECTS folder holding the given project folders,
 * and lists that folder afterwards so a test can prove that a refused name created nothing. child
 * finds widgets by object name and aborts the run when one is missing. Modal dialogs opened from
 * the main window are driven by whenShown, which queues the driving code on a zero-delay timer
 * before the click that opens them.
 */
#include "shell/new_project.h"
#include "shell/ui/tf_tessaro_firm_ware.h"
#include "shell/ui/tf_new_project.h"
#include "shell/ui/tf_open_conf.h"
#include "support/recording_services.h"
#include "support/test_files.h"

#include <QDir>
#include <QLabel>
#include <QScopeGuard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace tessaro;

namespace {

// A program folder with its PROJECTS folder holding the given project folders.
struct ProgramFolder {
    // Must be declared before workspace, which is built from its path during member
    // initialisation.
    QTemporaryDir dir;
    Workspace workspace{dir.path()};

    explicit ProgramFolder(const QStringList& projects = {})
    {
        // mkpath makes PROJECTS even when no project folders are given.
        QDir().mkpath(workspace.projectsFolder());
        for (const QString& name : projects)
            QDir().mkpath(workspace.folderForProject(name));
    }
    QStringList entries() const
    {
        // Sorted by name and including hidden entries, so comparisons see both the order and any
        // stray dot file.
        return QDir(workspace.projectsFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
};

template <typename T>
T* child(QWidget& parent, const char* name)
{
    T* widget = parent.findChild<T*>(QString::fromLatin1(name));
    // qFatal ends the whole run, so a renamed widget fails at once instead of being used as null.
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

// Runs `drive` as soon as the modal dialog that the next statement opens is shown.
void whenShown(QWidget& dialog, std::function<void()> drive)
{
    // The dialog is captured by reference; because the timer uses it as context, the call is
    // dropped if the dialog is destroyed first.
    QTimer::singleShot(0, &dialog, [&dialog, drive] {
        QVERIFY(dialog.isVisible());
        drive();
    });
}

void clickLine(QListWidget* list, int row)
{
    // Clicks the centre of the row's rectangle on the viewport, which is where the list takes
    // mouse events.
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace

// The new-project and open-project dialogs, driven through their widgets, and
// the main window's project commands around them.
class ProjectDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void portableNames_data();
    void portableNames();

    void newProjectCreatesFoldersAndOpensIt();
    void newProjectByEnterKey();
    void newProjectRefusesName_data();
    void newProjectRefusesName();
    void newProjectStartsEmptyAtEveryShowing();

    void openListsProjectFoldersOnly();
    void openSelectsCurrentProject_data();
    void openSelectsCurrentProject();
    void openClickChoosesLine();
    void openRebuildsListAtEveryShowing();
    void openWithoutProjects();
    void openNamesFoldersItCannotList();

    void mainWindowNewProject();
    void mainWindowOpenProject();
    void mainWindowCancelChangesNothing();
};

void ProjectDialogsTest::portableNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("portable");

    QTest::newRow("plain") << "Line1" << true;
    QTest::newRow("blank inside") << "Line 3" << true;
    QTest::newRow("dot inside") << "plant.v2" << true;
    // A leading dot is accepted, unlike ".", ".." or a trailing dot.
    QTest::newRow("leading dot") << ".line" << true;
    QTest::newRow("accented") << QStringLiteral("Linea_più") << true;
    // COM10, CONSOLE, LPT0 and MyCON only look like device names and are accepted.
    QTest::newRow("COM10") << "COM10" << true;
    QTest::newRow("CONSOLE") << "CONSOLE" << true;
    QTest::newRow("LPT0") << "LPT0" << true;
    QTest::newRow("device name inside") << "MyCON" << true;

    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    // One row for each character in the list; addRow names each row after its character.
    for (const char c : QByteArray("/\\:*?\"<>|"))
        QTest::addRow("holding %c", c) << QStringLiteral("a%1b").arg(QLatin1Char(c)) << false;
    QTest::newRow("tab") << "a\tb" << false;
    QTest::newRow("newline") << "a\nb" << false;
    // The literal is split so that \x7f does not take the following b as another hex digit.
    QTest::newRow("DEL") << "a\x7f" "b" << false;
    QTest::newRow("ending in a blank") << "Line1 " << false;
    QTest::newRow("ending in a dot") << "Line1." << false;
    // Device names are refused in any letter case, and one or two extensions do not make them
    // acceptable.
    QTest::newRow("CON") << "CON" << false;
    QTest::newRow("con") << "con" << false;
    QTest::newRow("Aux with extension") << "Aux.txt" << false;
    QTest::newRow("nul with two extensions") << "nul.tar.gz" << false;
    QTest::newRow("PRN") << "PRN" << false;
    QTest::newRow("COM1") << "COM1" << false;
    QTest::newRow("com9.log") << "com9.log" << false;
    QTest::newRow("LPT1") << "LPT1" << false;
    QTest::newRow("lpt9") << "lpt9" << false;
    // A blank before the extension still counts as the device name NUL.
    QTest::newRow("device name, blank before extension") << "NUL .txt" << false;
}

void ProjectDialogsTest::portableNames()
{
    QFETCH(QString, name);
    QFETCH(bool, portable);
    QCOMPARE(isPortableProjectName(name), portable);
}

void ProjectDialogsTest::newProjectCreatesFoldersAndOpensIt()
{
    ProgramFolder program;
    RecordingServices recording;
    TFNew_Project dialog(program.workspace, recording.services());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Create New Project"));
    QCOMPARE(dialog.size(), QSize(331, 136));
    dialog.show();
    auto* edit = child<QLineEdit>(dialog, "E_New_Proj");
    // The name field has focus when the dialog is shown, so typing goes straight into it.
    QCOMPARE(dialog.focusWidget(), edit);

    QTest::keyClicks(edit, QStringLiteral("Line1"));
    QTest::mouseClick(child<QPushButton>(dialog, "Btn_OK"), Qt::LeftButton);

    QCOMPARE(recording.messages.errors, QStringList());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QString folder = program.workspace.projectsFolder() + QStringLiteral("/Line1");
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(QFileInfo(folder + QStringLiteral("/bin")).isDir());
    // The new project folder holds only an empty bin folder; no document files are written yet.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"bin"});
    // Accepting opens the new project in the workspace, so every document path now points into its
    // folder.
    QCOMPARE(program.workspace.projectName(), QStringLiteral("Line1"));
    QCOMPARE(program.workspace.projectFolder(), folder);
    QCOMPARE(program.workspace.parGenPath(), folder + QStringLiteral("/ParGen.xml"));
    QCOMPARE(program.workspace.sdoPath(), folder + QStringLiteral("/sdo.xml"));
    QCOMPARE(program.workspace.sdoClientPath(), folder + QStringLiteral("/sdo_client.xml"));
    QCOMPARE(program.workspace.pdoPath(), folder + QStringLiteral("/pdo.xml"));
    QCOMPARE(program.workspace.nodeGuardPath(), folder + QStringLiteral("/NodeGuard.xml"));
}

void ProjectDialogsTest::newProjectByEnterKey()
{
    ProgramFolder program;
    RecordingServices recording;
    TFNew_Project dialog(program.workspace, recording.services());
    dialog.show();
    auto* edit = child<QLineEdit>(dialog, "E_New_Proj");

    // Return on an empty field acts as OK: the error appears and the dialog stays open.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(recording.messages.errors, QStringList{"Error! Name Project is not valid"});
    QVERIFY(dialog.isVisible());

    QTest::keyClicks(edit, QStringLiteral("Line2"));
    QTest::keyClick(edit, Qt::Key_Return);
    // Still only one error: the second Return succeeds without adding a message.
    QCOMPARE(recording.messages.errors.size(), 1);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(program.entries(), QStringList{"Line2"});
    QCOMPARE(program.workspace.projectName(), QStringLiteral("Line2"));
}

void ProjectDialogsTest::newProjectRefusesName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("plainFile");
    QTest::addColumn<QString>("message");

    // The empty name has its own wording, "Name Project" with a capital P, distinct from these two
    // messages.
    const QString notValid = QStringLiteral("Error! Name project is not valid");
    const QString exists = QStringLiteral("Error! Name project is not valid because directory already exists");
    QTest::newRow("empty") << "" << QStringList() << QString() << "Error! Name Project is not valid";
    QTest::newRow("existing folder") << "Line1" << QStringList{"Line1"} << QString() << exists;
    // Existing names are matched without regard to letter case, so line1 clashes with LINE1.
    QTest::newRow("existing folder in other case") << "line1" << QStringList{"LINE1"} << QString() << exists;
    // A plain file with the name is reported as not valid, not as an existing folder.
    QTest::newRow("plain file of that name") << "Line1" << QStringList() << "Line1" << notValid;
    QTest::newRow("path into a subfolder") << "Line1/sub" << QStringList{"Line1"} << QString() << notValid;
    QTest::newRow("path out of PROJECTS") << "../escape" << QStringList() << QString() << notValid;
    QTest::newRow("backslash") << "a\\b" << QStringList() << QString() << notValid;
    QTest::newRow("dot dot") << ".." << QStringList() << QString() << notValid;
    QTest::newRow("colon") << "C:x" << QStringList() << QString() << notValid;
    QTest::newRow("ending in a blank") << "Line1 " << QStringList() << QString() << notValid;
    QTest::newRow("device name") << "con.txt" << QStringList() << QString() << notValid;
}

void ProjectDialogsTest::newProjectRefusesName()
{
    QFETCH(QString, name);
    QFETCH(QStringList, folders);
    QFETCH(QString, plainFile);
    QFETCH(QString, message);
    ProgramFolder program(folders);
    // writeBytes puts a file where that project's folder would go.
    if (!plainFile.isEmpty())
        writeBytes(program.workspace.folderForProject(plainFile), "not a folder");
    const QStringList before = program.entries();
    RecordingServices recording;
    TFNew_Project dialog(program.workspace, recording.services());
    dialog.show();
    auto* edit = child<QLineEdit>(dialog, "E_New_Proj");

    QTest::keyClicks(edit, name);
    QTest::mouseClick(child<QPushButton>(dialog, "Btn_OK"), Qt::LeftButton);

    QCOMPARE(recording.messages.errors, QStringList{message});
    QVERIFY(dialog.isVisible());
    // The typed name stays in the field so it can be corrected.
    QCOMPARE(edit->text(), name);
    QCOMPARE(program.entries(), before);
    // The program folder still holds only PROJECTS, so names such as ../escape created nothing
    // beside it.
    QVERIFY(QDir(program.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size() == 1);
    QVERIFY(!program.workspace.isProjectOpen());
    // Existing folders with a clashing name stay empty, so no bin folder was added to them.
    for (const QString& folder : folders)
        QVERIFY(QDir(program.workspace.folderForProject(folder)).isEmpty());
}

void ProjectDialogsTest::newProjectStartsEmptyAtEveryShowing()
{
    ProgramFolder program;
    RecordingServices recording;
    TFNew_Project dialog(program.workspace, recording.services());
    dialog.show();
    auto* edit = child<QLineEdit>(dialog, "E_New_Proj");
    QTest::keyClicks(edit, QStringLiteral("Draft"));
    QTest::mouseClick(child<QPushButton>(dialog, "Btn_Cancel"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(program.entries(), QStringList());
    QVERIFY(!program.workspace.isProjectOpen());

    // Showing the dialog again clears the field and gives it focus, even after a cancel.
    dialog.show();
    QCOMPARE(edit->text(), QString());
    QCOMPARE(dialog.focusWidget(), edit);
}

void ProjectDialogsTest::openListsProjectFoldersOnly()
{
    // The names are given out of order and include a hidden one, to check the listing's order and
    // that hidden folders appear.
    ProgramFolder program({"Line2", "line3", "Line1", ".hidden"});
    writeBytes(program.workspace.projectsFolder() + QStringLiteral("/notes.txt"), "a plain file");
    TFOpenConf dialog(program.workspace);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Open Project"));
    QCOMPARE(dialog.size(), QSize(377, 351));
    dialog.show();

    auto* list = child<QListWidget>(dialog, "ListBox1");
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    // notes.txt is left out because it is a plain file; the hidden folder is listed first.
    QCOMPARE(lines, (QStringList{".hidden", "Line1", "Line2", "line3"}));
}

void ProjectDialogsTest::openNamesFoldersItCannotList()
{
#ifdef Q_OS_UNIX
    ProgramFolder program({"Line1"});
    TFOpenConf dialog(program.workspace);
    dialog.show();
    auto* note = child<QLabel>(dialog, "L_Unreachable");
    // The note stays hidden while every folder name can be listed.
    QVERIFY(note->isHidden());
    dialog.hide();

    // Latin-1 "Linie-\xFC" is no UTF-8: the name cannot be turned into a path again.
    const QByteArray latin1 = QFile::encodeName(program.workspace.projectsFolder()) + "/Linie-\xFC";
    // mkdir takes the raw bytes of the name, which a QString path could not express.
    if (::mkdir(latin1.constData(), 0755) != 0)
        QSKIP("this file system refuses names that are not valid UTF-8");
    // Qt cannot remove what it cannot name, so the temporary folder could not go either.
    const auto removeFolder = qScopeGuard([&latin1] { ::rmdir(latin1.constData()); });
    // Showing the dialog again rebuilds the list, which now meets the name that cannot be decoded.
    dialog.show();
    auto* list = child<QListWidget>(dialog, "ListBox1");
    // The folder is left out of the list but named in the note, with U+FFFD in place of the byte
    // that could not be decoded.
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Line1"));
    QVERIFY(!note->isHidden());
    QCOMPARE(note->text(), QStringLiteral("Not listed, because the name is not valid UTF-8 (rename the folder to open it): Linie-")
                               + QChar(QChar::ReplacementCharacter));
#else
    QSKIP("file names are always valid Unicode here");
#endif
}

void ProjectDialogsTest::openSelectsCurrentProject_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("open project") << "Line2" << "Line2";
    // When Line2 and line2 both exist, the folder matching the exact case is selected.
    QTest::newRow("open project, a folder differs only in case") << "line2" << "line2";
    // With no exact match, a match that ignores case is selected and shown in the folder's own
    // case, Line3.
    QTest::newRow("other letter case") << "LINE3" << "Line3";
    // With no match at all, the first line is selected.
    QTest::newRow("no project open") << "" << "Line1";
    QTest::newRow("open project no longer listed") << "Gone" << "Line1";
}

void ProjectDialogsTest::openSelectsCurrentProject()
{
    QFETCH(QString, current);
    QFETCH(QString, chosen);
    ProgramFolder program({"Line1", "Line2", "line2", "Line3"});
    // Where the file system ignores case, mkpath found Line2 already present and made no line2, so
    // this row cannot apply.
    if (current == QLatin1String("line2") && !program.entries().contains(current))
        QSKIP("folder names that differ only in letter case name one folder on this system");
    if (!current.isEmpty())
        program.workspace.openProject(current);
    TFOpenConf dialog(program.workspace);
    dialog.show();

    auto* list = child<QListWidget>(dialog, "ListBox1");
    QCOMPARE(list->selectedItems().size(), 1);
    QCOMPARE(list->selectedItems().constFirst()->text(), chosen);
    // Name_Conf follows the selection both before and after OK.
    QCOMPARE(dialog.Name_Conf(), chosen);
    QTest::mouseClick(child<QPushButton>(dialog, "Btn_OK"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Name_Conf(), chosen);
    // The dialog itself opens nothing.
    QCOMPARE(program.workspace.projectName(), current);
}

void ProjectDialogsTest::openClickChoosesLine()
{
    ProgramFolder program({"Line1", "Line2", "Line3"});
    program.workspace.openProject(QStringLiteral("Line1"));
    TFOpenConf dialog(program.workspace);
    dialog.show();
    auto* list = child<QListWidget>(dialog, "ListBox1");

    // In name order, row 2 is Line3.
    clickLine(list, 2);
    QCOMPARE(dialog.Name_Conf(), QStringLiteral("Line3"));
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(dialog.Name_Conf(), QStringLiteral("Line2"));
    // Return on the list accepts the dialog with the current line.
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Name_Conf(), QStringLiteral("Line2"));
}

void ProjectDialogsTest::openRebuildsListAtEveryShowing()
{
    ProgramFolder program({"Line1", "Line2"});
    TFOpenConf dialog(program.workspace);
    dialog.show();
    auto* list = child<QListWidget>(dialog, "ListBox1");
    clickLine(list, 1);
    QTest::mouseClick(child<QPushButton>(dialog, "Btn_Cancel"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    QVERIFY(QDir(program.workspace.folderForProject("Line1")).removeRecursively());
    QVERIFY(QDir().mkpath(program.workspace.folderForProject("Line4")));
    dialog.show();
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Line2"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("Line4"));
    // Line2, now the first line, ends up selected after the rebuild.
    QCOMPARE(dialog.Name_Conf(), QStringLiteral("Line2"));
}

void ProjectDialogsTest::openWithoutProjects()
{
    ProgramFolder program;
    TFOpenConf dialog(program.workspace);
    dialog.show();
    auto* list = child<QListWidget>(dialog, "ListBox1");
    auto* ok = child<QPushButton>(dialog, "Btn_OK");
    QCOMPARE(list->count(), 0);
    // With no lines, OK is disabled and Return on the list does not accept the dialog.
    QVERIFY(!ok->isEnabled());
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QTest::mouseClick(child<QPushButton>(dialog, "Btn_Cancel"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void ProjectDialogsTest::mainWindowNewProject()
{
    QTemporaryDir dir;
    RecordingServices recording;
    TFTessaroFirmWare window(dir.path(), recording.services());
    // The window owns the dialog as a named child; whenShown must be armed before the click that
    // opens it modally.
    auto* dialog = child<TFNew_Project>(window, "FNew_Project");

    whenShown(*dialog, [dialog] {
        QTest::keyClicks(child<QLineEdit>(*dialog, "E_New_Proj"), QStringLiteral("Line1"));
        QTest::mouseClick(child<QPushButton>(*dialog, "Btn_OK"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(window, "Btn_New"), Qt::LeftButton);

    QCOMPARE(recording.messages.errors, QStringList());
    // The window caption ends with the name of the open project.
    QCOMPARE(window.windowTitle(), QStringLiteral("Velmora - Tessaro TX58213 - CANopen / PROFIBUS s  : Line1"));
    QVERIFY(QFileInfo(dir.path() + QStringLiteral("/PROJECTS/Line1/bin")).isDir());
    QCOMPARE(window.workspace().parGenPath(), dir.path() + QStringLiteral("/PROJECTS/Line1/ParGen.xml"));
}

void ProjectDialogsTest::mainWindowOpenProject()
{
    QTemporaryDir dir;
    for (const char* name : {"Line1", "Line2", "Line3"})
        QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/PROJECTS/") + QLatin1String(name)));
    RecordingServices recording;
    TFTessaroFirmWare window(dir.path(), recording.services());
    auto* dialog = child<TFOpenConf>(window, "FOpenConf");

    whenShown(*dialog, [dialog] {
        // Row 1 is Line2.
        clickLine(child<QListWidget>(*dialog, "ListBox1"), 1);
        QTest::mouseClick(child<QPushButton>(*dialog, "Btn_OK"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(window, "Btn_Open"), Qt::LeftButton);

    QCOMPARE(window.windowTitle(), QStringLiteral("Velmora - Tessaro TX58213 - CANopen / PROFIBUS s  : Line2"));
    QCOMPARE(window.workspace().projectFolder(), dir.path() + QStringLiteral("/PROJECTS/Line2"));
    QCOMPARE(window.workspace().nodeGuardPath(), dir.path() + QStringLiteral("/PROJECTS/Line2/NodeGuard.xml"));

    // Opened again, the dialog selects the open project; OK keeps it.
    whenShown(*dialog, [dialog] {
        QCOMPARE(dialog->Name_Conf(), QStringLiteral("Line2"));
        QTest::mouseClick(child<QPushButton>(*dialog, "Btn_OK"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(window, "Btn_Open"), Qt::LeftButton);
    QCOMPARE(window.workspace().projectName(), QStringLiteral("Line2"));
    QCOMPARE(recording.messages.errors, QStringList());
}

void ProjectDialogsTest::mainWindowCancelChangesNothing()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/PROJECTS/Line1")));
    RecordingServices recording;
    TFTessaroFirmWare window(dir.path(), recording.services());
    // Taken before any dialog runs, so the end of the test can prove the caption did not change.
    const QString caption = window.windowTitle();
    auto* newDialog = child<TFNew_Project>(window, "FNew_Project");
    auto* openDialog = child<TFOpenConf>(window, "FOpenConf");

    whenShown(*newDialog, [newDialog] {
        QTest::keyClicks(child<QLineEdit>(*newDialog, "E_New_Proj"), QStringLiteral("Line9"));
        QTest::mouseClick(child<QPushButton>(*newDialog, "Btn_Cancel"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(window, "Btn_New"), Qt::LeftButton);
    // Closing a QDialog rejects it, just as Cancel does.
    whenShown(*openDialog, [openDialog] { openDialog->close(); });
    QTest::mouseClick(child<QPushButton>(window, "Btn_Open"), Qt::LeftButton);

    QVERIFY(!window.workspace().isProjectOpen());
    QCOMPARE(window.windowTitle(), caption);
    QVERIFY(!QFileInfo::exists(dir.path() + QStringLiteral("/PROJECTS/Line9")));
}

// QTEST_MAIN creates the QApplication that the windows and dialogs need.
QTEST_MAIN(ProjectDialogsTest)
#include "tst_project_dialogs.moc"

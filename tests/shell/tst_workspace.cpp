/*
 * Checks how TFTessaroFirmWare starts over a root folder: it creates MASTER and PROJECTS, reads
 * Tessaro.xml to reopen the remembered project and keep the last IP address, and writes
 * Tessaro.xml back when it closes. Its services are RecordingServices, so the tests check the
 * recorded error messages and opened web pages rather than dialogs or a browser. Tests that check
 * the written file build the window in an inner scope, close it there, and read the file after the
 * window is gone. The settings helper gives the exact bytes the window is expected to write, so
 * the comparisons are byte for byte.
 */
#include "shell/settings_file.h"
#include "shell/ui/tf_tessaro_firm_ware.h"
#include "support/recording_services.h"
#include "support/test_files.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaro;

// The start-up sequence, the settings file and the main window's dispatch.
class WorkspaceTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartInEmptyFolder();
    void rememberedProject_data();
    void rememberedProject();
    void ipAddressKept();
    void brokenSettingsFileIsReportedOnce();
    void settingsFileMayBeALink();
    void stepsNeedAnOpenProject_data();
    void stepsNeedAnOpenProject();
    void closingWritesSettings();
    void webLinkOpensMakerPage();

private:
    static QByteArray settings(const QString& project, const QString& ip)
    {
        // An element without text is written in its short form.
        const QString name = project.isEmpty() ? QStringLiteral("<projectname/>")
                                               : QStringLiteral("<projectname>%1</projectname>").arg(project);
        return QStringLiteral("<Conf_Settings><lastproj>%1</lastproj>"
                              "<lastipadd><ipaddress>%2</ipaddress></lastipadd></Conf_Settings>")
            .arg(name, ip)
            .toUtf8();
    }
};

void WorkspaceTest::firstStartInEmptyFolder()
{
    QTemporaryDir dir;
    RecordingServices rec;
    {
        TFTessaroFirmWare window(dir.path(), rec.services());
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("MASTER"))).isDir());
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("PROJECTS"))).isDir());
        // With no project open, the title ends in the separator with nothing after it.
        QCOMPARE(window.windowTitle(), QStringLiteral("Velmora - Tessaro TX58213 - CANopen / PROFIBUS s  : "));
        QVERIFY(!window.workspace().isProjectOpen());
        QCOMPARE(window.size(), QSize(575, 396));
        window.close();
    }
    // With no settings file at start, closing writes one with no project and the IP address
    // 0.0.0.0.
    QCOMPARE(readBytes(dir.filePath(QStringLiteral("Tessaro.xml"))), settings(QString(), QStringLiteral("0.0.0.0")));
    QVERIFY(rec.messages.errors.isEmpty());
}

void WorkspaceTest::rememberedProject_data()
{
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("folderToCreate");
    QTest::addColumn<bool>("opens");

    // Only a name that is an existing folder directly inside PROJECTS opens.
    QTest::newRow("folder exists") << "Line3" << "PROJECTS/Line3" << true;
    QTest::newRow("folder gone") << "Line3" << "" << false;
    // "..", "../MASTER" and "a\\b" are refused even where a folder by that path exists, and
    // "notes" is refused because it is a file.
    QTest::newRow("parent folder") << ".." << "" << false;
    QTest::newRow("path outside") << "../MASTER" << "" << false;
    QTest::newRow("backslash path") << "a\\b" << "PROJECTS/a\\b" << false;
    QTest::newRow("plain file") << "notes" << "" << false;
}

void WorkspaceTest::rememberedProject()
{
    QFETCH(QString, remembered);
    QFETCH(QString, folderToCreate);
    QFETCH(bool, opens);
    QTemporaryDir dir;
    writeBytes(dir.filePath(QStringLiteral("Tessaro.xml")), settings(remembered, QStringLiteral("0.0.0.0")));
    if (!folderToCreate.isEmpty())
        QDir().mkpath(dir.filePath(folderToCreate));
    // Made in every row, so the "plain file" row finds a file, not a folder, under that name.
    writeBytes(dir.filePath(QStringLiteral("PROJECTS/notes")), "not a folder");

    RecordingServices rec;
    TFTessaroFirmWare window(dir.path(), rec.services());
    const Workspace& ws = window.workspace();
    QCOMPARE(ws.isProjectOpen(), opens);
    if (opens) {
        const QString folder = dir.filePath(QStringLiteral("PROJECTS/Line3"));
        QCOMPARE(ws.projectName(), remembered);
        QCOMPARE(ws.projectFolder(), folder);
        QCOMPARE(window.windowTitle(), QStringLiteral("Velmora - Tessaro TX58213 - CANopen / PROFIBUS s  : Line3"));
        QCOMPARE(ws.parGenPath(), folder + QStringLiteral("/ParGen.xml"));
        QCOMPARE(ws.sdoPath(), folder + QStringLiteral("/sdo.xml"));
        QCOMPARE(ws.sdoClientPath(), folder + QStringLiteral("/sdo_client.xml"));
        QCOMPARE(ws.pdoPath(), folder + QStringLiteral("/pdo.xml"));
        QCOMPARE(ws.nodeGuardPath(), folder + QStringLiteral("/NodeGuard.xml"));
    } else {
        QCOMPARE(ws.projectName(), QString());
        QCOMPARE(window.windowTitle(), QStringLiteral("Velmora - Tessaro TX58213 - CANopen / PROFIBUS s  : "));
        // When the remembered project is refused, any step reports that no valid project is open.
        window.Btn_Click(QStringLiteral("Btn_Prm_Gen"));
        QCOMPARE(rec.messages.errors, QStringList{QStringLiteral("Error! Project not Valid")});
    }
}

void WorkspaceTest::ipAddressKept()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tessaro.xml"));
    // No lastproj element at all; the IP address is still taken and written back with an empty
    // project name.
    writeBytes(path, "<Conf_Settings>\n  <lastipadd><ipaddress>10.0.0.5</ipaddress></lastipadd>\n</Conf_Settings>");
    RecordingServices rec;
    {
        TFTessaroFirmWare window(dir.path(), rec.services());
        window.close();
    }
    QCOMPARE(readBytes(path), settings(QString(), QStringLiteral("10.0.0.5")));
}

void WorkspaceTest::brokenSettingsFileIsReportedOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tessaro.xml"));
    // A cut-off settings file opens no project and gives one error that names the file.
    writeBytes(path, "<Conf_Settings><lastproj>");
    RecordingServices rec;
    {
        TFTessaroFirmWare window(dir.path(), rec.services());
        QVERIFY(!window.workspace().isProjectOpen());
        QCOMPARE(rec.messages.errors.size(), 1);
        QVERIFY(rec.messages.errors[0].contains(shownPath(path)));
        window.close();
    }
    // At close, the broken file is replaced by the default settings.
    QCOMPARE(readBytes(path), settings(QString(), QStringLiteral("0.0.0.0")));
}

// The user may keep the settings file elsewhere and link it beside the program:
// it is read and written through the link, which stays a link. The IP address
// holds a carriage return, which must come back as itself.
void WorkspaceTest::settingsFileMayBeALink()
{
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("tessaro-settings.xml"));
    const QString link = dir.filePath(QStringLiteral("Tessaro.xml"));
    writeBytes(target, "<Conf_Settings><lastproj><projectname>Line1</projectname></lastproj>"
                       "<lastipadd><ipaddress>10.0.0.5&#13;</ipaddress></lastipadd></Conf_Settings>");
    // Symbolic links may be unavailable, for example without the needed rights, so the test is
    // skipped rather than failed.
    if (!makeSymbolicLink(target, link))
        QSKIP("the tests make no symbolic links on this system");
    QDir().mkpath(dir.filePath(QStringLiteral("PROJECTS/Line1")));
    RecordingServices rec;
    {
        TFTessaroFirmWare window(dir.path(), rec.services());
        QCOMPARE(rec.messages.errors, QStringList());
        QCOMPARE(window.workspace().projectName(), QStringLiteral("Line1"));
        // The character reference &#13; is read back as a carriage return.
        QCOMPARE(window.workspace().lastIpAddress(), QStringLiteral("10.0.0.5\r"));
        window.close();
    }
    QVERIFY(QFileInfo(link).isSymLink());
    // The target is rewritten through the link with the same bytes, so the carriage return goes
    // out as &#13; again.
    QCOMPARE(readBytes(target), QByteArray("<Conf_Settings><lastproj><projectname>Line1</projectname></lastproj>"
                                           "<lastipadd><ipaddress>10.0.0.5&#13;</ipaddress></lastipadd></Conf_Settings>"));
}

void WorkspaceTest::stepsNeedAnOpenProject_data()
{
    QTest::addColumn<QString>("button");
    // All nine step buttons, each as its own data row.
    for (const char* b : {"Btn_Prm_Gen", "Btn_SDO_Server", "Btn_SDO_Client", "Btn_PDO_Access", "Btn_NodeGuard",
                          "Btn_EDS", "Btn_GSD", "Btn_CreateBin", "Btn_Devices"})
        QTest::newRow(b) << b;
}

void WorkspaceTest::stepsNeedAnOpenProject()
{
    QFETCH(QString, button);
    QTemporaryDir dir;
    RecordingServices rec;
    TFTessaroFirmWare window(dir.path(), rec.services());
    auto* widget = window.findChild<QPushButton*>(button);
    QVERIFY(widget);
    // A real mouse click, so the button's wiring to the dispatch is checked too, not only
    // Btn_Click.
    QTest::mouseClick(widget, Qt::LeftButton);
    QCOMPARE(rec.messages.errors, QStringList{QStringLiteral("Error! Project not Valid")});
    // The refused step leaves PROJECTS empty, so no project folder is made.
    QVERIFY(QDir(dir.filePath(QStringLiteral("PROJECTS"))).isEmpty());
}

void WorkspaceTest::closingWritesSettings()
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("PROJECTS/Line1")));
    writeBytes(dir.filePath(QStringLiteral("Tessaro.xml")), settings(QStringLiteral("Line1"), QStringLiteral("1.2.3.4")));
    RecordingServices rec;
    {
        TFTessaroFirmWare window(dir.path(), rec.services());
        window.show();
        // The close button hides the window, and the settings are written as they were read,
        // project and IP address unchanged.
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Btn_Close")), Qt::LeftButton);
        QVERIFY(!window.isVisible());
    }
    QCOMPARE(readBytes(dir.filePath(QStringLiteral("Tessaro.xml"))), settings(QStringLiteral("Line1"), QStringLiteral("1.2.3.4")));
}

void WorkspaceTest::webLinkOpensMakerPage()
{
    QTemporaryDir dir;
    RecordingServices rec;
    TFTessaroFirmWare window(dir.path(), rec.services());
    auto* link = window.findChild<QLabel*>(QStringLiteral("L_Velmora"));
    QVERIFY(link);
    // Emitted with an empty link text, so the page that opens comes from the window's own URL and
    // not from the label.
    emit link->linkActivated(QString());
    QCOMPARE(rec.web.opened, QList<QUrl>{QUrl(QStringLiteral("http://www.velmora.example/HOME/default.asp?frompg=TX58213"))});
}

QTEST_MAIN(WorkspaceTest)
#include "tst_workspace.moc"

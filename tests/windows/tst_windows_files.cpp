// Files and names as Windows treats them: project names that Windows itself
// refuses, a project in folders with blanks and non-ASCII letters from start to
// image, saving over a file another program holds open, and paths shown with
// backslashes.
#include "project/error.h"
#include "project/safe_save.h"
#include "shell/new_project.h"
#include "shell/ui/tf_tessaro_firm_ware.h"
#include "support/cli_run.h"
#include "support/recording_services.h"
#include "support/test_files.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <windows.h>

using namespace tessaro;

namespace {

// Presses OK of the modal dialog that the step opens, as soon as it is up.
void confirmStep(TFTessaroFirmWare& window, const QString& step, QString* dialogSeen)
{
    QTimer::singleShot(0, [dialogSeen] {
        QWidget* modal = QApplication::activeModalWidget();
        *dialogSeen = modal ? modal->objectName() : QStringLiteral("<none>");
        if (auto* ok = modal ? modal->findChild<QPushButton*>(QStringLiteral("Btn_OK")) : nullptr)
            QTest::mouseClick(ok, Qt::LeftButton);
        else if (modal)
            modal->close();
    });
    window.Btn_Click(step);
    QCoreApplication::processEvents();
}

// A Windows handle on a file, held open as another program would hold it.
class OpenHandle {
public:
    OpenHandle(const QString& path, DWORD access, DWORD share)
        : m_handle(CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()), access,
                               share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~OpenHandle()
    {
        if (isOpen())
            CloseHandle(m_handle);
    }
    OpenHandle(const OpenHandle&) = delete;
    OpenHandle& operator=(const OpenHandle&) = delete;
    bool isOpen() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};

} // namespace

class TestWindowsFiles : public QObject {
    Q_OBJECT
private slots:
    void namesWindowsRefusesAreRefused_data();
    void namesWindowsRefusesAreRefused();
    void projectWithBlanksAndLettersBeyondAsciiEndToEnd();
    void saveOverAFileHeldOpen_data();
    void saveOverAFileHeldOpen();
    void pathsShownUseBackslashes();
};

void TestWindowsFiles::namesWindowsRefusesAreRefused_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"CON", "prn", "AUX", "NUL", "COM1", "lpt9", "con.txt", "Nul .xml", "a<b", "a>b", "a:b",
                             "a\"b", "a|b", "a?b", "a*b", "ends with a dot."})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Windows either refuses such a folder or makes a different one of it (a
// device, or the name without its trailing dot or blank): the tool refuses the
// name before it asks Windows.
void TestWindowsFiles::namesWindowsRefusesAreRefused()
{
    QFETCH(QString, name);
    QVERIFY(!isPortableProjectName(name));

    QTemporaryDir dir;
    const bool created = QDir(dir.path()).mkdir(name);
    const QStringList folders = QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY2(!created || !folders.contains(name), qPrintable(folders.join(QLatin1Char(','))));

    Workspace workspace(dir.filePath(QStringLiteral("Tool")));
    QDir().mkpath(workspace.projectsFolder());
    QCOMPARE(createNewProject(workspace, name), std::optional<QString>(QStringLiteral("Error! Name project is not valid")));
    QVERIFY(!workspace.isProjectOpen());
}

// A new project in a program folder with blanks and letters beyond ASCII, taken
// through every editor, the EDS and GSD files and the image. The image and the
// description files are those of the same documents elsewhere.
void TestWindowsFiles::projectWithBlanksAndLettersBeyondAsciiEndToEnd()
{
    QTemporaryDir dir;
    const QString programFolder = dir.filePath(QStringLiteral("Tessaro Tool \u00e4\u00f6\u00fc \u0141\u00f3d\u017a"));
    RecordingServices recording;
    TFTessaroFirmWare window(programFolder, recording.services());
    const QString name = QStringLiteral("Linie 3 \u00dft\u00e4bl \u00e9t\u00e9");
    QCOMPARE(createNewProject(window.workspace(), name), std::nullopt);
    const QString project = window.workspace().projectFolder();
    QVERIFY(QFileInfo(project + QStringLiteral("/bin")).isDir());
    copyProjectFiles(exampleProjectPath(), project);

    QString seen;
    const QList<QPair<QString, QString>> editors{{QStringLiteral("Btn_Prm_Gen"), QStringLiteral("Fpargen")},
                                                 {QStringLiteral("Btn_SDO_Server"), QStringLiteral("FSetSDOServerAccess")},
                                                 {QStringLiteral("Btn_SDO_Client"), QStringLiteral("FSetSDOClientAccess")},
                                                 {QStringLiteral("Btn_PDO_Access"), QStringLiteral("FSetPDOAccess")},
                                                 {QStringLiteral("Btn_NodeGuard"), QStringLiteral("FSetNodeGuard")}};
    for (const auto& [step, dialog] : editors) {
        confirmStep(window, step, &seen);
        QCOMPARE(seen, dialog);
        QCOMPARE(recording.messages.errors, QStringList());
    }

    recording.saveChooser.answer = project + QStringLiteral("/GW58213 \u00e4.eds");
    window.Btn_Click(QStringLiteral("Btn_EDS"));
    recording.saveChooser.answer = project + QStringLiteral("/GW58213 \u00e4.gsd");
    window.Btn_Click(QStringLiteral("Btn_GSD"));
    confirmStep(window, QStringLiteral("Btn_CreateBin"), &seen);
    QCOMPARE(seen, QStringLiteral("FBootCAN"));
    QCOMPARE(recording.messages.errors, QStringList());

    QCOMPARE(readBytes(project + QStringLiteral("/bin/bank.bin")), readBytes(TESSARO_TEST_DATA "/image/Line3.bin"));
    QTemporaryDir out;
    const QString eds = out.filePath(QStringLiteral("expected.eds"));
    const QString gsd = out.filePath(QStringLiteral("expected.gsd"));
    QCOMPARE(runTessaroCli({QStringLiteral("eds"), exampleProjectPath(), QStringLiteral("-o"), eds}).exitCode, 0);
    QCOMPARE(runTessaroCli({QStringLiteral("gsd"), exampleProjectPath(), QStringLiteral("-o"), gsd}).exitCode, 0);
    const QByteArray edsBytes = readBytes(project + QStringLiteral("/GW58213 \u00e4.eds"));
    QVERIFY(edsBytes.endsWith("\r\n"));
    QCOMPARE(edsBytes, readBytes(eds));
    QCOMPARE(readBytes(project + QStringLiteral("/GW58213 \u00e4.gsd")), readBytes(gsd));
}

void TestWindowsFiles::saveOverAFileHeldOpen_data()
{
    QTest::addColumn<uint>("share");
    QTest::newRow("shared for reading, writing and deleting") << uint(FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    QTest::newRow("shared for reading only") << uint(FILE_SHARE_READ);
    QTest::newRow("not shared") << uint(0);
}

// Whether the system lets a file held open by another program be replaced
// depends on how that program shares it (and Wine refuses where Windows may
// not): the save either replaces the file whole, or fails naming the file and
// the reason and leaves the old file as it was. No temporary file stays behind.
void TestWindowsFiles::saveOverAFileHeldOpen()
{
    QFETCH(uint, share);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
    writeBytes(path, "<ParGen>old</ParGen>");

    Failure failure;
    {
        OpenHandle holder(path, GENERIC_READ, DWORD(share));
        QVERIFY(holder.isOpen());
        failure = saveFileSafely(path, "<ParGen>new</ParGen>", Links::Refused);
    }
    if (!failure) {
        QCOMPARE(readBytes(path), QByteArray("<ParGen>new</ParGen>"));
    } else {
        QVERIFY2(failure->text().startsWith(shownPath(path) + QStringLiteral(": ")), qPrintable(failure->text()));
        QVERIFY2(failure->text().size() > shownPath(path).size() + 2, "no reason given");
        QCOMPARE(readBytes(path), QByteArray("<ParGen>old</ParGen>"));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("ParGen.xml")});
}

void TestWindowsFiles::pathsShownUseBackslashes()
{
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath(QStringLiteral("no such folder/bank.bin"));
    const Failure failure = saveFileSafely(missingFolder, "x", Links::Refused);
    QVERIFY(failure.has_value());
    QVERIFY2(failure->text().startsWith(QDir::toNativeSeparators(missingFolder) + QStringLiteral(": ")),
             qPrintable(failure->text()));
    QVERIFY(!failure->text().contains(QLatin1Char('/')));

    const CliRun run = runTessaroCli({QStringLiteral("image"), dir.filePath(QStringLiteral("no project"))});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QDir::toNativeSeparators(dir.filePath(QStringLiteral("no project")))), qPrintable(run.err));
}

QTEST_MAIN(TestWindowsFiles)
#include "tst_windows_files.moc"

// The device update as it runs on Windows: the serial ports of the registry, the
// updater started through the shell with the parameter text as its command line,
// the wait, and an updater that is not there.
#include "shell/workspace.h"
#include "support/recording_services.h"
#include "update/port_lister.h"
#include "update/program_launcher.h"
#include "update/ui/tf_boot_can.h"
#include "update/ui/update_progress_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace tessaro;

namespace {

// Registry key where Windows maps device names to COM port names; the helpers below add and remove
// values under it.
const QString kSerialComm = QStringLiteral("HKLM\\HARDWARE\\DEVICEMAP\\SERIALCOMM");

// Adds or deletes a value of the serial port map with the system's own `reg` tool.
bool runReg(const QStringList& arguments)
{
    // The result is true only when reg exits normally with code 0 within 30 seconds, so a timeout
    // or a failed start also counts as failure.
    QProcess reg;
    reg.start(QStringLiteral("reg"), arguments);
    return reg.waitForFinished(30000) && reg.exitStatus() == QProcess::NormalExit && reg.exitCode() == 0;
}

bool addSerialPort(const QString& device, const QString& port)
{
    // REG_SZ stores the port as a string value named after the device, and /f overwrites an
    // existing value without a prompt.
    return runReg({QStringLiteral("add"), kSerialComm, QStringLiteral("/v"), device, QStringLiteral("/t"),
                   QStringLiteral("REG_SZ"), QStringLiteral("/d"), port, QStringLiteral("/f")});
}

bool removeSerialPort(const QString& device)
{
    // /f deletes without asking for confirmation; deleting a value that is already gone makes reg
    // fail and returns false.
    return runReg({QStringLiteral("delete"), kSerialComm, QStringLiteral("/v"), device, QStringLiteral("/f")});
}

QStringList sortedByComNumber(QStringList ports)
{
    // Orders by the number after the first three characters, so COM9, COM27, COM201 sort as 9 < 27
    // < 201, where plain string order would put COM201 before COM27.
    std::sort(ports.begin(), ports.end(),
              [](const QString& a, const QString& b) { return a.mid(3).toInt() < b.mid(3).toInt(); });
    return ports;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // An unreadable file yields visible text instead of an empty array, so a failed comparison
    // prints something meaningful.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

} // namespace

class TestWindowsUpdate : public QObject {
    Q_OBJECT
private slots:
    void serialPortsComeFromTheRegistry();
    void updaterGetsTheParameterTextAsItsCommandLine();
    void missingUpdaterGivesTheErrorBox();
};

// The test adds ports of its own beside those the system has and takes them
// away again, so it leaves the registry as it found it.
void TestWindowsUpdate::serialPortsComeFromTheRegistry()
{
    SerialPortLister lister;
    // Ports the machine already has; the test only adds to this list and must end with it
    // unchanged.
    const QStringList before = lister.listPorts();
    const QList<QPair<QString, QString>> added{{QStringLiteral("\\Device\\TessaroTest201"), QStringLiteral("COM201")},
                                               {QStringLiteral("\\Device\\TessaroTest27"), QStringLiteral("COM27")},
                                               {QStringLiteral("\\Device\\TessaroTest9"), QStringLiteral("COM209")}};
    for (const auto& [device, port] : added)
        QVERIFY2(addSerialPort(device, port), qPrintable(device));
    // The guard is armed only after all adds succeeded; it removes all three values on any early
    // return from a failed check, and ignores removals of values the test already deleted.
    auto cleanup = qScopeGuard([&] {
        for (const auto& entry : added)
            removeSerialPort(entry.first);
    });

    QStringList expected = before;
    expected << QStringLiteral("COM201") << QStringLiteral("COM27") << QStringLiteral("COM209");
    // Comparing against the numerically sorted list requires the lister to return ports ordered by
    // COM number, e.g. COM27 before COM201 before COM209.
    QCOMPARE(lister.listPorts(), sortedByComNumber(expected));

    // Removing the middle port checks that the list shrinks without disturbing the order of the
    // rest.
    QVERIFY(removeSerialPort(added[1].first));
    expected.removeOne(QStringLiteral("COM27"));
    QCOMPARE(lister.listPorts(), sortedByComNumber(expected));

    QVERIFY(removeSerialPort(added[0].first));
    QVERIFY(removeSerialPort(added[2].first));
    QCOMPARE(lister.listPorts(), before);
}

// The update dialog with the real launcher: the stand-in updater receives exactly
// the parameter text as its command line, after its own quoted path; the
// progress window is up while it runs; the wait ends when it ends.
void TestWindowsUpdate::updaterGetsTheParameterTextAsItsCommandLine()
{
    QTemporaryDir dir;
    // The space and the non-ASCII letter in the folder, and the space, umlaut and apostrophe in
    // the project name, test quoting and encoding of the updater's command line.
    const QString programFolder = dir.filePath(QStringLiteral("Tessaro Tool \u00e4"));
    Workspace workspace(programFolder);
    workspace.openProject(QStringLiteral("Linie 3 \u00fc it's"));
    const QString updater = programFolder + QStringLiteral("/CAN_58213_Update.exe");
    QVERIFY(QDir().mkpath(programFolder));
    QVERIFY(QFile::copy(QStringLiteral(TESSARO_BIN_DIR "/fake_updater.exe"), updater));
    const QString record = dir.filePath(QStringLiteral("arguments.json"));
    // The copied updater inherits these variables: where to record its command line, how long to
    // sleep, and which exit code to return.
    qputenv("TESSARO_FAKE_UPDATER_RECORD", QDir::toNativeSeparators(record).toUtf8());
    qputenv("TESSARO_FAKE_UPDATER_SLEEP_MS", "1500");
    qputenv("TESSARO_FAKE_UPDATER_EXIT_CODE", "7");

    RecordingServices recording;
    SystemProgramLauncher launcher;
    const DesktopServices services{recording.messages, recording.web, recording.saveChooser, recording.openChooser,
                                   recording.ports, launcher};
    recording.ports.ports = QStringList{QStringLiteral("COM3")};
    UpdaterRunner runner(services);
    // Each update request from the dialog runs the updater through the real launcher, with a 60
    // second limit and the dialog as parent.
    TFBootCAN dialog(workspace, recording.ports, [&](const ProgramCommand& command, bool hidden) {
        runner.run(command, hidden, std::chrono::seconds(60), &dialog);
    });
    dialog.show();
    dialog.findChild<QComboBox*>(QStringLiteral("CB_CAN_Search"))->setCurrentIndex(8);
    QTest::mouseClick(dialog.findChild<QAbstractButton*>(QStringLiteral("LbButton2")), Qt::LeftButton);

    QString seenWhileRunning;
    // Fires at 800 ms, inside the 1500 ms the updater sleeps, so it sees which modal window is up
    // while the click below is still waiting.
    QTimer::singleShot(800, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        seenWhileRunning = modal ? modal->objectName() : QStringLiteral("<none>");
    });
    QElapsedTimer clock;
    clock.start();
    // This click returns only after the wait for the updater is over, so the elapsed time measures
    // that wait.
    QTest::mouseClick(dialog.findChild<QAbstractButton*>(QStringLiteral("LbButton4")), Qt::LeftButton);
    const qint64 waited = clock.elapsed();

    QCOMPARE(seenWhileRunning, QStringLiteral("FUpdateProgress"));
    QVERIFY2(QFile::exists(record + QStringLiteral(".finished")), "the wait ended before the updater");
    // At least the updater's 1500 ms sleep, and well below the 60 second limit.
    QVERIFY2(waited >= 1500 && waited < 20000, qPrintable(QString::number(waited)));
    QCOMPARE(recording.messages.errors, QStringList());
    // Exit code 7 is reported as information, not as an error.
    QCOMPARE(recording.messages.informations,
             QStringList{QStringLiteral("The updater has ended with exit status 7.")});

    const QString nativeFolder = QDir::toNativeSeparators(programFolder);
    const QString parameterText = QStringLiteral("COM3 8 FW FR PW PR \"") + nativeFolder
        + QStringLiteral("\\MASTER\\sim58213.sim\" \"") + nativeFolder
        + QStringLiteral("\\PROJECTS\\Linie 3 \u00fc it's\\bin\\bank.bin\"");
    const QString commandLine = QString::fromUtf8(readAll(record + QStringLiteral(".cmdline")));
    // Everything before the parameter text must be the program part, ending in a space and naming
    // the updater, compared case-insensitively.
    const QString programPart = commandLine.left(commandLine.size() - parameterText.size());
    QVERIFY2(commandLine.endsWith(parameterText), qPrintable(commandLine));
    QVERIFY2(programPart.endsWith(QLatin1Char(' ')), qPrintable(commandLine));
    QVERIFY2(programPart.contains(QStringLiteral("CAN_58213_Update.exe"), Qt::CaseInsensitive),
             qPrintable(commandLine));
}

void TestWindowsUpdate::missingUpdaterGivesTheErrorBox()
{
    QTemporaryDir dir;
    RecordingServices recording;
    SystemProgramLauncher launcher;
    const DesktopServices services{recording.messages, recording.web, recording.saveChooser, recording.openChooser,
                                   recording.ports, launcher};
    // The path lies in an empty temporary folder, so the updater file never exists.
    const QString missing = QDir::toNativeSeparators(dir.filePath(QStringLiteral("CAN_58213_Update.exe")));
    QElapsedTimer clock;
    clock.start();
    UpdaterRunner(services).run(ProgramCommand{missing, QStringLiteral("COM3 8 FW FR PW PR"), {}}, false,
                                std::chrono::seconds(60), nullptr);
    // A launch failure must be reported at once, not after the 60 second limit.
    QVERIFY(clock.elapsed() < 10000);
    QCOMPARE(recording.messages.errors.size(), 1);
    const QString prefix = QStringLiteral("The device was not updated: the updater could not be started.\n") + missing
        + QStringLiteral(": ");
    QVERIFY2(recording.messages.errors[0].startsWith(prefix), qPrintable(recording.messages.errors[0]));
    // Text after the prefix must carry the reason the start failed.
    QVERIFY2(recording.messages.errors[0].size() > prefix.size(), "no reason given");
}

// QTEST_MAIN creates the QApplication that the dialogs and modal windows above need.
QTEST_MAIN(TestWindowsUpdate)
#include "tst_windows_update.moc"

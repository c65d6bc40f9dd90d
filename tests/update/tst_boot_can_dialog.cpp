#include "support/test_files.h"
#include "support/captions.h"
#include "support/recording_services.h"
#include "update/ui/tf_boot_can.h"
#include "update/ui/update_progress_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace tessaro;

namespace {

template <typename T>
T* child(QWidget& parent, const char* name)
{
    // A missing widget ends the whole run through qFatal, so the callers use the result without
    // checking it.
    T* widget = parent.findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

QStringList entries(QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

void click(QWidget& dialog, const char* buttonName)
{
    // Any QAbstractButton is accepted, so both the push buttons and the tool button LbButton1 can
    // be clicked.
    QTest::mouseClick(child<QAbstractButton>(dialog, buttonName), Qt::LeftButton);
}

} // namespace

class TestBootCanDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void showsBothPages();
    void probesPortsAtEveryShowing();
    void keepsRateAndOptionsBetweenShowings();
    void executeStartsTheUpdater();
    void executeWithoutPortPassesAnEmptyPort();
    void progressWindowShowsElapsedSecondsWhileWaiting();
    void timeLimitEndsTheWait();
    void updaterThatCannotStartIsReported();

private:
    // Recreated by init() before each test, which deletes the previous folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Workspace> m_workspace;
    // Shared by all tests; init() resets the fields the tests change.
    RecordingServices m_recording;
    QList<ProgramCommand> m_started;
};

void TestBootCanDialog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_workspace = std::make_unique<Workspace>(m_dir->filePath(QStringLiteral("Tessaro Tool")));
    m_workspace->openProject(QStringLiteral("Line 3"));
    // Two ports, so a test can choose the second one, COM5.
    m_recording.ports.ports = QStringList{QStringLiteral("COM3"), QStringLiteral("COM5")};
    m_recording.ports.probes = 0;
    m_recording.launcher.starts.clear();
    m_recording.launcher.failure.reset();
    m_recording.launcher.pollsUntilEnd = 0;
    m_recording.launcher.exitCode = 0;
    m_recording.messages.errors.clear();
    m_recording.messages.informations.clear();
    m_started.clear();
}

void TestBootCanDialog::showsBothPages()
{
    TFBootCAN dialog(*m_workspace, m_recording.ports, [this](const ProgramCommand& c, bool) { m_started << c; });
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Update Firmware by CAN Bus"));
    QCOMPARE(dialog.size(), QSize(358, 210));
    // shownCaption drops the "&" mnemonic marks, so only the visible text is compared.
    QCOMPARE(shownCaption(child<QLabel>(dialog, "Label1")->text()), QStringLiteral("Update the GW58213 by the CAN Bus"));
    QCOMPARE(shownCaption(child<QLabel>(dialog, "Label4")->text()), QStringLiteral(" Select the COM port of USB to CAN Converter"));
    QCOMPARE(shownCaption(child<QLabel>(dialog, "Label3")->text()), QStringLiteral("Select the BaudRate of CAN "));
    QCOMPARE(shownCaption(child<QPushButton>(dialog, "LbButton3")->text()), QStringLiteral("Cancel"));
    QCOMPARE(shownCaption(child<QPushButton>(dialog, "LbButton2")->text()), QStringLiteral("Next"));
    // LbButton1 has no caption; probesPortsAtEveryShowing uses it to probe the ports again.
    QVERIFY(child<QToolButton>(dialog, "LbButton1")->text().isEmpty());
    QComboBox* rate = child<QComboBox>(dialog, "CB_CAN_Search");
    QCOMPARE(entries(rate),
             (QStringList{QStringLiteral("Search Baudrate"), QStringLiteral("5000"), QStringLiteral("10000"),
                          QStringLiteral("20000"), QStringLiteral("50000"), QStringLiteral("62500"),
                          QStringLiteral("100000"), QStringLiteral("125000"), QStringLiteral("250000"),
                          QStringLiteral("500000"), QStringLiteral("800000"), QStringLiteral("1000000")}));
    // Index 0 is the "Search Baudrate" entry, not a rate.
    QCOMPARE(rate->currentIndex(), 0);
    QVERIFY(rate->isVisible());
    QVERIFY(!child<QWidget>(dialog, "P_Options")->isVisible());

    // Next swaps the pages: the options page appears and the widgets of the first page are hidden.
    click(dialog, "LbButton2");
    QVERIFY(child<QWidget>(dialog, "P_Options")->isVisible());
    QVERIFY(!rate->isVisible());
    QVERIFY(!child<QLabel>(dialog, "Label1")->isVisible());
    QCOMPARE(shownCaption(child<QLabel>(dialog, "Label7")->text()), QStringLiteral("Update Device Options"));
    const QList<QPair<const char*, QString>> boxes = {
        {"CB_Firm", QStringLiteral("Firmware")},
        {"CB_RFirm", QStringLiteral("Read Firmware when finish")},
        {"CB_Proj", QStringLiteral("Project")},
        {"CB_RProj", QStringLiteral("Read Project when finish")},
    };
    for (const auto& [name, text] : boxes) {
        QCOMPARE(shownCaption(child<QCheckBox>(dialog, name)->text()), text);
        // All four options start checked.
        QVERIFY(child<QCheckBox>(dialog, name)->isChecked());
    }
    QCOMPARE(shownCaption(child<QPushButton>(dialog, "LbButton4")->text()), QStringLiteral("Execute update firmware"));

    click(dialog, "LbButton4");
    // Execute starts the updater once, and the dialog stays open on the options page.
    QCOMPARE(m_started.size(), 1);
    QVERIFY(dialog.isVisible());
    QVERIFY(child<QWidget>(dialog, "P_Options")->isVisible());
}

void TestBootCanDialog::probesPortsAtEveryShowing()
{
    TFBootCAN dialog(*m_workspace, m_recording.ports, [](const ProgramCommand&, bool) {});
    QComboBox* ports = child<QComboBox>(dialog, "CB_Com");
    dialog.show();
    // Showing the dialog probes the ports once.
    QCOMPARE(m_recording.ports.probes, 1);
    QCOMPARE(entries(ports), (QStringList{QStringLiteral("COM3"), QStringLiteral("COM5")}));
    QCOMPARE(ports->currentIndex(), 0);
    ports->setCurrentIndex(1);

    // Cancel hides the dialog; the choice of COM5 is not kept, because the next showing fills the
    // list anew and selects its first entry.
    click(dialog, "LbButton3");
    QVERIFY(!dialog.isVisible());
    m_recording.ports.ports = QStringList{QStringLiteral("COM7")};
    dialog.show();
    QCOMPARE(m_recording.ports.probes, 2);
    QCOMPARE(entries(ports), QStringList{QStringLiteral("COM7")});
    QCOMPARE(ports->currentText(), QStringLiteral("COM7"));

    m_recording.ports.ports.clear();
    // The tool button probes again without showing the dialog again; an empty list leaves no
    // current entry, so the index is -1.
    click(dialog, "LbButton1");
    QCOMPARE(m_recording.ports.probes, 3);
    QCOMPARE(ports->count(), 0);
    QCOMPARE(ports->currentIndex(), -1);
}

void TestBootCanDialog::keepsRateAndOptionsBetweenShowings()
{
    TFBootCAN dialog(*m_workspace, m_recording.ports, [](const ProgramCommand&, bool) {});
    dialog.show();
    QComboBox* rate = child<QComboBox>(dialog, "CB_CAN_Search");
    rate->setFocus();
    // Eight presses of Down from index 0 reach index 8: 5000, 10000, 20000, 50000, 62500, 100000,
    // 125000, 250000.
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(rate, Qt::Key_Down);
    QCOMPARE(rate->currentText(), QStringLiteral("250000"));
    click(dialog, "LbButton2");
    // Space clears Read Firmware and Project, so only Firmware and Read Project stay checked.
    QTest::keyClick(child<QCheckBox>(dialog, "CB_RFirm"), Qt::Key_Space);
    QTest::keyClick(child<QCheckBox>(dialog, "CB_Proj"), Qt::Key_Space);
    dialog.close();

    // Showing again returns to the first page while the rate index and the options keep their
    // values.
    dialog.show();
    QVERIFY(rate->isVisible());
    QVERIFY(!child<QWidget>(dialog, "P_Options")->isVisible());
    QCOMPARE(rate->currentIndex(), 8);
    const UpdateChoices kept = dialog.choices();
    QCOMPARE(kept.rateIndex, 8);
    QVERIFY(kept.writeFirmware);
    QVERIFY(!kept.readFirmware);
    QVERIFY(!kept.writeProject);
    QVERIFY(kept.readProject);
}

void TestBootCanDialog::executeStartsTheUpdater()
{
    TFBootCAN dialog(*m_workspace, m_recording.ports, [this](const ProgramCommand& c, bool hidden) {
        QVERIFY(!hidden);
        m_started << c;
    });
    dialog.show();
    // Index 1 is COM5 of the two ports set in init().
    child<QComboBox>(dialog, "CB_Com")->setCurrentIndex(1);
    child<QComboBox>(dialog, "CB_CAN_Search")->setCurrentIndex(8);
    click(dialog, "LbButton2");
    QTest::keyClick(child<QCheckBox>(dialog, "CB_RProj"), Qt::Key_Space);
    click(dialog, "LbButton4");
    // A second click starts a second identical command, because the lambda passed as launcher
    // keeps no count of running updaters.
    click(dialog, "LbButton4");

    // The expected paths use the separators of the host system the command is built for.
    const bool windows = currentHostSystem() == HostSystem::Windows;
    const QString sep = windows ? QStringLiteral("\\") : QStringLiteral("/");
    const QString tool = windows ? QDir::toNativeSeparators(m_dir->filePath(QStringLiteral("Tessaro Tool")))
                                 : m_dir->filePath(QStringLiteral("Tessaro Tool"));
    const QString firmware = tool + sep + QStringLiteral("MASTER") + sep + QStringLiteral("sim58213.sim");
    const QString image = tool + sep + QStringLiteral("PROJECTS") + sep + QStringLiteral("Line 3") + sep
        + QStringLiteral("bin") + sep + QStringLiteral("bank.bin");
    // The parameters are the port, the rate index 8 rather than the rate 250000, then four option
    // words, with the two paths in quotes; the fourth word is NO because Read Project was cleared,
    // while with every box checked it is PR, as executeWithoutPortPassesAnEmptyPort shows. The
    // argument list holds the same eight words, each path as one argument without its quotes.
    const ProgramCommand expected{
        tool + sep + (windows ? QStringLiteral("CAN_58213_Update.exe") : QStringLiteral("CAN_58213_Update")),
        QStringLiteral("COM5 8 FW FR PW NO \"") + firmware + QStringLiteral("\" \"") + image + QStringLiteral("\""),
        {QStringLiteral("COM5"), QStringLiteral("8"), QStringLiteral("FW"), QStringLiteral("FR"), QStringLiteral("PW"),
         QStringLiteral("NO"), firmware, image}};
    QCOMPARE(m_started.size(), 2);
    // Comparing field by field first names the field that differs when the test fails.
    QCOMPARE(m_started[0].program, expected.program);
    QCOMPARE(m_started[0].parameterText, expected.parameterText);
    QCOMPARE(m_started[0].arguments, expected.arguments);
    QCOMPARE(m_started[1], expected);
}

void TestBootCanDialog::executeWithoutPortPassesAnEmptyPort()
{
    // With no ports the port box stays empty.
    m_recording.ports.ports.clear();
    TFBootCAN dialog(*m_workspace, m_recording.ports, [this](const ProgramCommand& c, bool) { m_started << c; });
    dialog.show();
    click(dialog, "LbButton2");
    click(dialog, "LbButton4");
    QCOMPARE(m_started.size(), 1);
    // The empty port still takes the first place, so the text starts with the blank before the
    // rate index 0 and the four words of the all-checked options.
    QVERIFY(m_started[0].parameterText.startsWith(QStringLiteral(" 0 FW FR PW PR \"")));
    QCOMPARE(m_started[0].arguments.value(0, QStringLiteral("<none>")), QString());
    // Eight arguments: the empty port counts as one.
    QCOMPARE(m_started[0].arguments.size(), 8);
}

// The wait keeps the event loop turning: a timer fires during it and sees the
// progress window, modal, with the seconds passed.
void TestBootCanDialog::progressWindowShowsElapsedSecondsWhileWaiting()
{
    m_recording.launcher.pollsUntilEnd = 160; // about 1.6 s of 10 ms polls
    QWidget parent;
    parent.show();
    QString seenWindow;
    QString seenElapsed;
    // Captured by reference and checked only after run() returns; at 1.3 s the window shows 1
    // whole second.
    QTimer::singleShot(1300, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        seenWindow = modal ? modal->objectName() : QString();
        if (auto* elapsed = modal ? modal->findChild<QLabel*>(QStringLiteral("L_Elapsed")) : nullptr)
            seenElapsed = elapsed->text();
    });
    const ProgramCommand command{QStringLiteral("/opt/tessaro/CAN_58213_Update"), QStringLiteral("x"), {}};
    // Exit code 3 is reported as an information, not as an error.
    m_recording.launcher.exitCode = 3;
    UpdaterRunner runner(m_recording.services());
    runner.run(command, false, std::chrono::seconds(20), &parent);

    QCOMPARE(m_recording.launcher.starts.size(), 1);
    QCOMPARE(m_recording.launcher.starts[0].command, command);
    QVERIFY(!m_recording.launcher.starts[0].hidden);
    QCOMPARE(seenWindow, QStringLiteral("FUpdateProgress"));
    QCOMPARE(seenElapsed, QStringLiteral("Elapsed time: 1 s of at most 20 s"));
    // Nothing modal remains after run() returns, so the progress window has been closed.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(m_recording.messages.errors.isEmpty());
    QCOMPARE(m_recording.messages.informations, QStringList{"The updater has ended with exit status 3."});

    // Ended, it may be started again.
    m_recording.launcher.pollsUntilEnd = 1;
    // One poll ends the second program at once; with no exit code it is reported as stopped by the
    // system.
    m_recording.launcher.exitCode.reset();
    runner.run(command, false, std::chrono::seconds(20), &parent);
    QCOMPARE(m_recording.launcher.starts.size(), 2);
    QCOMPARE(m_recording.messages.informations.last(),
             QStringLiteral("The updater has ended without an exit status: the system stopped it."));
}

void TestBootCanDialog::timeLimitEndsTheWait()
{
    // The recording program counts down only from a positive number, so -1 never reaches zero.
    m_recording.launcher.pollsUntilEnd = -1; // never ends
    QElapsedTimer clock;
    clock.start();
    UpdaterRunner runner(m_recording.services());
    // With no parent and an empty command only the time limit of 300 ms ends the wait.
    runner.run(ProgramCommand{}, false, std::chrono::milliseconds(300), nullptr);
    // The upper bound of 2 s allows for a slow machine while still showing that the wait did not
    // run on for long.
    QVERIFY2(clock.elapsed() >= 300 && clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(m_recording.messages.errors.isEmpty());
    // 300 ms is shown as 0 whole seconds.
    QCOMPARE(m_recording.messages.informations,
             QStringList{"The updater is still running after 0 s. The tool no longer waits for it; it runs on, and "
                         "the device may still be updating."});

    // While it runs on, Execute starts no second updater beside it.
    runner.run(ProgramCommand{}, false, std::chrono::milliseconds(300), nullptr);
    // The first program never ended, so the second run starts nothing and names the process id
    // 4242 that the recording program reports.
    QCOMPARE(m_recording.launcher.starts.size(), 1);
    QCOMPARE(m_recording.messages.errors,
             QStringList{"The updater started before is still running (process 4242). Wait until it has ended before "
                         "starting it again."});
}

void TestBootCanDialog::updaterThatCannotStartIsReported()
{
    // With a failure set, the launcher returns it without making a program.
    m_recording.launcher.failure =
        Error{QStringLiteral("/opt/tessaro/CAN_58213_Update"), {}, QStringLiteral("No such file or directory")};
    const ProgramCommand command{QStringLiteral("/opt/tessaro/CAN_58213_Update"), QStringLiteral("x"), {}};
    UpdaterRunner(m_recording.services()).run(command, false, std::chrono::seconds(20), nullptr);
    // shownPath gives the native separators the message uses on Windows.
    const QString expected = QStringLiteral("The device was not updated: the updater could not be started.\n")
        + shownPath(QStringLiteral("/opt/tessaro/CAN_58213_Update")) + QStringLiteral(": No such file or directory");
    QCOMPARE(m_recording.messages.errors, QStringList{expected});
}

// Creates the QApplication that the widgets and activeModalWidget() need.
QTEST_MAIN(TestBootCanDialog)
#include "tst_boot_can_dialog.moc"

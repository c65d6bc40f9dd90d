// Starts a stand-in updater (tests/fixtures/fake_updater.cpp) as the real program would.
#include "update/program_launcher.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaro;

Q_DECLARE_METATYPE(UpdateChoices)

namespace {

// The fake updater is built into TESSARO_BIN_DIR; the .exe suffix is added on Windows so the copy
// finds the built file.
QString fakeUpdaterPath()
{
    return QStringLiteral(TESSARO_BIN_DIR "/fake_updater")
        + (currentHostSystem() == HostSystem::Windows ? QStringLiteral(".exe") : QString());
}

// Reads the JSON array the fake updater writes and returns its entries as strings. If the file
// cannot be opened, the result is the single entry "<no record>", so a comparison fails showing
// that rather than an empty list. Content that is not a JSON array gives an empty list.
QStringList recordedArguments(const QString& recordPath)
{
    QFile file(recordPath);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<no record>")};
    QStringList arguments;
    for (const QJsonValue& argument : QJsonDocument::fromJson(file.readAll()).array())
        arguments << argument.toString();
    return arguments;
}

} // namespace

// Launches the fake updater through SystemProgramLauncher and checks what arrives in it, how
// waitForProgram ends and what a failed start reports. Environment variables steer the updater,
// and it leaves its record in a file inside the temporary folder.
class TestUpdaterLaunch : public QObject {
    Q_OBJECT
private slots:
    void init();
    void argumentsArriveExactly_data();
    void argumentsArriveExactly();
    void updaterThatEndsAtOnceReturnsAtOnce();
    void exitStatusIsReported();
    void timeLimitEndsTheWaitAndLeavesTheUpdaterRunning();
    void updaterThatCannotStartGivesAnError_data();
    void updaterThatCannotStartGivesAnError();

private:
    // A program folder named with blanks and the stand-in installed as the updater.
    QString installUpdater();
    ProgramCommand commandFor(const UpdateChoices& choices) const;

    // Held by pointer so init can replace it for each test function; reassigning destroys the
    // previous QTemporaryDir, which removes its folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_programFolder;
    // Path of the JSON record; the time limit test also checks for a .finished file beside it.
    QString m_record;
};

// Runs before each test function. The program folder's name has a blank, so every launch goes
// through such a path. The record path is set in this process's environment, which the started
// updater inherits. The sleep variable is cleared so a value from an earlier test cannot carry
// over.
void TestUpdaterLaunch::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_programFolder = m_dir->filePath(QStringLiteral("Tessaro Tool"));
    QVERIFY(QDir().mkpath(m_programFolder));
    m_record = m_dir->filePath(QStringLiteral("arguments.json"));
    qputenv("TESSARO_FAKE_UPDATER_RECORD", QFile::encodeName(m_record));
    qunsetenv("TESSARO_FAKE_UPDATER_SLEEP_MS");
}

QString TestUpdaterLaunch::installUpdater()
{
    const QString updater = updaterProgramPath(m_programFolder, currentHostSystem());
    // QFile::copy fails on an existing target, which the fresh folder from init avoids. An empty
    // result signals failure, and each caller checks for it.
    if (!QFile::copy(fakeUpdaterPath(), updater))
        return {};
    return updater;
}

ProgramCommand TestUpdaterLaunch::commandFor(const UpdateChoices& choices) const
{
    // The blank and apostrophe in the project folder check that the path arrives as one argument,
    // intact.
    const UpdateFolders folders{m_programFolder, m_programFolder + QStringLiteral("/MASTER"),
                                m_programFolder + QStringLiteral("/PROJECTS/Line 3 it's")};
    return updaterCommand(choices, folders, currentHostSystem());
}

void TestUpdaterLaunch::argumentsArriveExactly_data()
{
    QTest::addColumn<UpdateChoices>("choices");
    QTest::addColumn<QStringList>("expectedStart");

    QTest::newRow("port, rate and all options")
        << UpdateChoices{QStringLiteral("COM3"), 8, true, true, true, true}
        << QStringList{QStringLiteral("COM3"), QStringLiteral("8"), QStringLiteral("FW"), QStringLiteral("FR"),
                       QStringLiteral("PW"), QStringLiteral("PR")};
    QTest::newRow("rate search, options cleared")
        << UpdateChoices{QStringLiteral("/dev/ttyUSB0"), 0, false, false, false, false}
        << QStringList{QStringLiteral("/dev/ttyUSB0"), QStringLiteral("0"), QStringLiteral("NO"), QStringLiteral("NO"),
                       QStringLiteral("NO"), QStringLiteral("NO")};
    // On Windows the parameter text is the command line, where a leading blank is no argument.
    if (currentHostSystem() == HostSystem::Posix)
        QTest::newRow("no port")
            << UpdateChoices{QString(), 11, true, false, true, false}
            << QStringList{QString(), QStringLiteral("11"), QStringLiteral("FW"), QStringLiteral("NO"),
                           QStringLiteral("PW"), QStringLiteral("NO")};
}

void TestUpdaterLaunch::argumentsArriveExactly()
{
    QFETCH(UpdateChoices, choices);
    QFETCH(QStringList, expectedStart);
    QVERIFY(!installUpdater().isEmpty());

    SystemProgramLauncher launcher;
    Result<std::unique_ptr<RunningProgram>> started = launcher.start(commandFor(choices), false);
    QVERIFY2(started.ok(), qPrintable(started.ok() ? QString() : started.error().text()));
    QCOMPARE(waitForProgram(*started.value(), std::chrono::seconds(20)), WaitEnd::ProgramEnded);

    // updaterCommand gives native separators, so the expected paths are built the same way:
    // backslashes on Windows, slashes elsewhere.
    const QString sep = currentHostSystem() == HostSystem::Windows ? QStringLiteral("\\") : QStringLiteral("/");
    const QString folder = QDir::toNativeSeparators(m_programFolder);
    const QStringList expected = expectedStart
        + QStringList{folder + sep + QStringLiteral("MASTER") + sep + QStringLiteral("sim58213.sim"),
                      folder + sep + QStringLiteral("PROJECTS") + sep + QStringLiteral("Line 3 it's") + sep
                          + QStringLiteral("bin") + sep + QStringLiteral("bank.bin")};
    QCOMPARE(recordedArguments(m_record), expected);
}

void TestUpdaterLaunch::updaterThatEndsAtOnceReturnsAtOnce()
{
    QVERIFY(!installUpdater().isEmpty());
    SystemProgramLauncher launcher;
    QElapsedTimer clock;
    clock.start();
    Result<std::unique_ptr<RunningProgram>> started =
        launcher.start(commandFor(UpdateChoices{QStringLiteral("COM3"), 8, true, true, true, true}), false);
    QVERIFY(started.ok());
    QCOMPARE(waitForProgram(*started.value(), std::chrono::seconds(20)), WaitEnd::ProgramEnded);
    // The 800 ms bound shows that the wait returns when the program ends, instead of running to
    // the 20 s limit.
    QVERIFY2(clock.elapsed() < 800, qPrintable(QStringLiteral("took %1 ms").arg(clock.elapsed())));
    QVERIFY(QFileInfo::exists(m_record));
    QCOMPARE(started.value()->exitCode(), std::optional<int>(0));
}

void TestUpdaterLaunch::exitStatusIsReported()
{
    QVERIFY(!installUpdater().isEmpty());
    qputenv("TESSARO_FAKE_UPDATER_EXIT_CODE", "7");
    SystemProgramLauncher launcher;
    Result<std::unique_ptr<RunningProgram>> started =
        launcher.start(commandFor(UpdateChoices{QStringLiteral("COM3"), 8, true, true, true, true}), false);
    // The child's environment is taken at start, so clearing the variable here does not affect
    // this run but keeps it out of later tests.
    qunsetenv("TESSARO_FAKE_UPDATER_EXIT_CODE");
    QVERIFY(started.ok());
    // The exit code stays empty until waitForProgram has seen the program end.
    QCOMPARE(started.value()->exitCode(), std::nullopt);
    QCOMPARE(waitForProgram(*started.value(), std::chrono::seconds(20)), WaitEnd::ProgramEnded);
    QCOMPARE(started.value()->exitCode(), std::optional<int>(7));
}

void TestUpdaterLaunch::timeLimitEndsTheWaitAndLeavesTheUpdaterRunning()
{
    QVERIFY(!installUpdater().isEmpty());
    // The sleep variable keeps the updater running well past the 300 ms limit, so the wait must
    // end by the limit.
    qputenv("TESSARO_FAKE_UPDATER_SLEEP_MS", "2000");
    const QString finished = m_record + QStringLiteral(".finished");
    SystemProgramLauncher launcher;
    Result<std::unique_ptr<RunningProgram>> started =
        launcher.start(commandFor(UpdateChoices{QStringLiteral("COM3"), 8, true, true, true, true}), false);
    QVERIFY(started.ok());
    const qint64 pid = started.value()->processId();

    QElapsedTimer clock;
    clock.start();
    QList<qint64> reported;
    // The callback receives the elapsed time during the wait; it must be called at least once,
    // with non-decreasing values.
    const WaitEnd end = waitForProgram(*started.value(), std::chrono::milliseconds(300),
                                       [&reported](std::chrono::milliseconds elapsed) { reported << elapsed.count(); });
    const qint64 waited = clock.elapsed();
    QCOMPARE(end, WaitEnd::TimeLimitReached);
    QVERIFY2(waited >= 300 && waited < 1500, qPrintable(QStringLiteral("waited %1 ms").arg(waited)));
    QVERIFY(!reported.isEmpty());
    QVERIFY(std::is_sorted(reported.cbegin(), reported.cend()));
    // The absence of a .finished file shows the updater was still running when the wait gave up.
    QVERIFY(!QFileInfo::exists(finished));

    // No longer watched, the updater runs on to its end.
    started.value().reset();
    // Releasing the RunningProgram must not stop the updater: the .finished file appears once it
    // runs to its end, within 15 s.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(finished), 15000);
#ifdef Q_OS_LINUX
    // Once ended it is collected: no zombie stays behind.
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)), 5000);
#else
    // pid is checked only on Linux, where /proc shows whether the ended process was collected.
    Q_UNUSED(pid);
#endif
}

void TestUpdaterLaunch::updaterThatCannotStartGivesAnError_data()
{
    QTest::addColumn<QByteArray>("content");

    // Empty content writes no file, so the program is missing; the other row writes text in place
    // of a program.
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not a program") << QByteArray("this is not a program\n");
}

void TestUpdaterLaunch::updaterThatCannotStartGivesAnError()
{
    QFETCH(QByteArray, content);
    const ProgramCommand command = commandFor(UpdateChoices{QStringLiteral("COM3"), 8, true, true, true, true});
    if (!content.isEmpty()) {
        QFile file(command.program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    SystemProgramLauncher launcher;
    Result<std::unique_ptr<RunningProgram>> started = launcher.start(command, false);
    // The error names the program file and gives a non-empty reason, and no record exists because
    // no updater ran.
    QVERIFY(!started.ok());
    QCOMPARE(started.error().file, command.program);
    QVERIFY(!started.error().reason.isEmpty());
    QVERIFY(!QFileInfo::exists(m_record));
}

// Runs without a GUI; the QCoreApplication it creates provides the event loop that
// QTRY_VERIFY_WITH_TIMEOUT spins.
QTEST_GUILESS_MAIN(TestUpdaterLaunch)
#include "tst_updater_launch.moc"

// The platform file of the device update: how this system is named and how a
// program is started and watched. The Windows and the POSIX variants stand side by side.
#include "update/host_system.h"
#include "update/program_launcher.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellapi.h>
#else
#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>
extern char** environ;
#endif

namespace tessaro {

#ifdef Q_OS_WIN
HostSystem currentHostSystem()
{
    return HostSystem::Windows;
}

namespace {

class WindowsRunningProgram final : public RunningProgram {
public:
    explicit WindowsRunningProgram(HANDLE process) : m_process(process) {}
    ~WindowsRunningProgram() override { CloseHandle(m_process); }

    bool hasEnded() override
    {
        if (m_exitCode)
            return true;
        if (WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT)
            return false;
        DWORD code = 0;
        if (GetExitCodeProcess(m_process, &code))
            m_exitCode = static_cast<int>(code);
        return true;
    }
    std::optional<int> exitCode() const override { return m_exitCode; }
    qint64 processId() const override { return GetProcessId(m_process); }

private:
    HANDLE m_process;
    std::optional<int> m_exitCode;
};

} // namespace

// Started through the shell, as a double click would, with the parameter text
// as the program's command line; the shell also asks for elevation when the
// program's manifest requires it.
Result<std::unique_ptr<RunningProgram>> SystemProgramLauncher::start(const ProgramCommand& command, bool hidden)
{
    const std::wstring file = QDir::toNativeSeparators(command.program).toStdWString();
    const std::wstring parameters = command.parameterText.toStdWString();
    SHELLEXECUTEINFOW request{};
    request.cbSize = sizeof request;
    request.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    request.lpFile = file.c_str();
    request.lpParameters = parameters.c_str();
    request.nShow = hidden ? SW_HIDE : SW_SHOWNORMAL;
    if (!ShellExecuteExW(&request))
        return Error{command.program, {}, qt_error_string(static_cast<int>(GetLastError()))};
    if (!request.hProcess)
        return Error{command.program, {}, QStringLiteral("the system gave no handle of the started program")};
    return std::unique_ptr<RunningProgram>(new WindowsRunningProgram(request.hProcess));
}

#else
HostSystem currentHostSystem()
{
    return HostSystem::Posix;
}

namespace {

class PosixRunningProgram final : public RunningProgram {
public:
    explicit PosixRunningProgram(pid_t pid) : m_pid(pid) {}

    // A child that has not ended yet is left running; a detached thread collects
    // its exit status when it ends, so that it does not stay behind as a zombie.
    ~PosixRunningProgram() override
    {
        if (m_ended)
            return;
        std::thread([pid = m_pid] {
            while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    }

    bool hasEnded() override
    {
        if (m_ended)
            return true;
        pid_t result;
        int status = 0;
        do
            result = waitpid(m_pid, &status, WNOHANG);
        while (result < 0 && errno == EINTR);
        // An error means the child no longer exists (it was collected elsewhere).
        m_ended = result != 0;
        if (result > 0 && WIFEXITED(status))
            m_exitCode = WEXITSTATUS(status);
        return m_ended;
    }

    std::optional<int> exitCode() const override { return m_exitCode; }
    qint64 processId() const override { return m_pid; }

private:
    pid_t m_pid;
    bool m_ended = false;
    std::optional<int> m_exitCode;
};

} // namespace

// Started directly, without a shell: the arguments reach the program exactly,
// an empty port stays an empty argument and quotes in folder names are harmless.
Result<std::unique_ptr<RunningProgram>> SystemProgramLauncher::start(const ProgramCommand& command, bool)
{
    const QByteArray program = QFile::encodeName(command.program);
    QList<QByteArray> encoded{program};
    for (const QString& argument : command.arguments)
        encoded.append(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& argument : encoded)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int error = posix_spawn(&pid, program.constData(), nullptr, nullptr, argv.data(), environ);
    if (error != 0)
        return Error{command.program, {}, qt_error_string(error)};
    return std::unique_ptr<RunningProgram>(new PosixRunningProgram(pid));
}

#endif

} // namespace tessaro

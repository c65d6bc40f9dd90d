#pragma once

#include "project/error.h"
#include "update/updater_command.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace tessaro {

// A program that was started and is watched until it ends.
class RunningProgram {
public:
    virtual ~RunningProgram() = default;
    // True once the program has ended; never blocks.
    virtual bool hasEnded() = 0;
    // The program's exit status once hasEnded() has seen it end; nothing while
    // it runs, or when the system stopped it (a signal on POSIX).
    virtual std::optional<int> exitCode() const = 0;
    virtual qint64 processId() const = 0;
};
// Destroying a RunningProgram only stops watching: a program still running keeps
// running, and the system releases it when it ends (no zombie process on POSIX).

class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // Starts the program with a hidden window when `hidden` is set (Windows only).
    // The error names the program and says why it could not be started.
    virtual Result<std::unique_ptr<RunningProgram>> start(const ProgramCommand& command, bool hidden) = 0;
};

// Starts programs on this system: without a shell and with the argument list on
// POSIX, with the parameter text as the command line on Windows.
class SystemProgramLauncher final : public ProgramLauncher {
public:
    Result<std::unique_ptr<RunningProgram>> start(const ProgramCommand& command, bool hidden) override;
};

// How long the tool waits for the updater before it gives up waiting.
inline constexpr std::chrono::milliseconds updaterTimeLimit = std::chrono::seconds(150);

enum class WaitEnd { ProgramEnded, TimeLimitReached };

// Polls `program` about every 10 ms until it ends or `limit` has passed. Between
// polls `whileWaiting` gets the time passed so far, so that a window can keep
// repainting. The program is not stopped when the limit is reached.
WaitEnd waitForProgram(RunningProgram& program, std::chrono::milliseconds limit,
                       const std::function<void(std::chrono::milliseconds elapsed)>& whileWaiting = {});

} // namespace tessaro

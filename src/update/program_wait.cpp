/*
 * Waits by polling in the calling thread. Each round checks for the end before checking the limit,
 * so a program found ended at the limit still counts as ended. The callback runs only between
 * polls.
 */
#include "update/program_launcher.h"

#include <QElapsedTimer>
#include <QThread>

namespace tessaro {

WaitEnd waitForProgram(RunningProgram& program, std::chrono::milliseconds limit,
                       const std::function<void(std::chrono::milliseconds elapsed)>& whileWaiting)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (program.hasEnded())
            return WaitEnd::ProgramEnded;
        const std::chrono::milliseconds elapsed(clock.elapsed());
        if (elapsed >= limit)
            return WaitEnd::TimeLimitReached;
        if (whileWaiting)
            whileWaiting(elapsed);
        QThread::msleep(10);
    }
}

} // namespace tessaro

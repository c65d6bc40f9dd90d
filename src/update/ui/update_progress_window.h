#pragma once

#include "shell/desktop_services.h"
#include "update/program_launcher.h"
#include "update/updater_command.h"

#include <QDialog>

#include <chrono>
#include <memory>

class QLabel;

namespace tessaro {

// The modal window shown while the tool waits for the updater. It keeps the tool
// repainting and shows the seconds passed, so the desktop does not take the tool
// for hung; it cannot be closed, as the wait ends only with the updater or the time limit.
class UpdateProgressWindow final : public QDialog {
    Q_OBJECT
public:
    UpdateProgressWindow(std::chrono::milliseconds limit, QWidget* parent = nullptr);

    // "Elapsed time: 37 s of at most 150 s".
    static QString elapsedText(int seconds, int limitSeconds);
    void showElapsed(std::chrono::milliseconds elapsed);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_limitSeconds;
    QLabel* m_elapsed;
};

// Starts the updater and waits until it ends or the time limit passes, showing
// the progress window meanwhile, then tells the user which happened: the exit
// status, or that the updater runs on unwatched. An updater still running
// after the limit is remembered, so that a second one is not started beside
// it while it talks to the device. When it cannot be started, an error box
// names the program and the reason.
class UpdaterRunner {
public:
    explicit UpdaterRunner(DesktopServices services) : m_services(services) {}

    void run(const ProgramCommand& command, bool hidden, std::chrono::milliseconds limit, QWidget* parent);

private:
    DesktopServices m_services;
    std::unique_ptr<RunningProgram> m_stillRunning;
};

} // namespace tessaro

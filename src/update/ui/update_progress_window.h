#pragma once

#include "shell/desktop_services.h"
#include "update/updater_command.h"

#include <QDialog>

#include <chrono>

class QLabel;

// The modal window shown while the tool waits for the updater. It keeps the tool
// repainting and shows the seconds passed, so the desktop does not take the tool
// for hung; it cannot be closed, as the wait ends only with the updater or the time limit.
class UpdateProgressWindow final : public QDialog {
    Q_OBJECT
public:
    explicit UpdateProgressWindow(QWidget* parent = nullptr);

    static QString elapsedText(int seconds);
    void showElapsed(std::chrono::milliseconds elapsed);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_elapsed;
};

// Starts the program and waits until it ends or `limit` passes, showing the
// progress window meanwhile. The program keeps running after the limit. When it
// cannot be started, an error box names the program and the reason.
void startProgramAndWait(DesktopServices services, const ProgramCommand& command, bool hidden,
                         std::chrono::milliseconds limit, QWidget* parent);

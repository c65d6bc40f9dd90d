/*
 * Shows an uncloseable modal window with a ticking elapsed-seconds label while UpdaterRunner
 * starts the updater and waits for it, then reports how the wait ended. run blocks the caller, so
 * the wait callback refreshes the label and processes pending events to keep the window painted.
 * An updater that outlives the limit is kept in m_stillRunning, and the next run checks it before
 * it starts anything new.
 */
#include "update/ui/update_progress_window.h"

#include "update/program_launcher.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace tessaro {

// Only a title hint is added to CustomizeWindowHint, so no close button is requested. The limit is
// truncated to whole seconds: 150999 ms gives 150.
UpdateProgressWindow::UpdateProgressWindow(std::chrono::milliseconds limit, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_limitSeconds(static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(limit).count()))
{
    setObjectName(QStringLiteral("FUpdateProgress"));
    setWindowTitle(QStringLiteral("Update Firmware by CAN Bus"));
    setWindowModality(Qt::ApplicationModal);

    auto* message = new QLabel(QStringLiteral("The updater is updating the device. Please wait."), this);
    message->setObjectName(QStringLiteral("L_Message"));
    m_elapsed = new QLabel(elapsedText(0, m_limitSeconds), this);
    m_elapsed->setObjectName(QStringLiteral("L_Elapsed"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addWidget(m_elapsed);
    // At least 320 by 90 pixels, larger if the labels' size hint asks for it, and never resizable.
    setFixedSize(sizeHint().expandedTo(QSize(320, 90)));
}

QString UpdateProgressWindow::elapsedText(int seconds, int limitSeconds)
{
    return QStringLiteral("Elapsed time: %1 s of at most %2 s").arg(seconds).arg(limitSeconds);
}

void UpdateProgressWindow::showElapsed(std::chrono::milliseconds elapsed)
{
    // Truncation again: 1999 ms shows as 1 s.
    const QString text = elapsedText(static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count()),
                                     m_limitSeconds);
    // The callback can fire several times within one second, and skipping identical text spares a
    // relayout each time.
    if (m_elapsed->text() != text)
        m_elapsed->setText(text);
}

void UpdateProgressWindow::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open on a window-manager close; run's hide() still works
    // because hiding sends no close event.
    event->ignore();
}

void UpdateProgressWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape would close a dialog; this one stays until the wait is over.
    if (event->key() == Qt::Key_Escape)
        return;
    // Every other key gets the dialog's usual handling.
    QDialog::keyPressEvent(event);
}

void UpdaterRunner::run(const ProgramCommand& command, bool hidden, std::chrono::milliseconds limit, QWidget* parent)
{
    // Only a kept updater that is still alive blocks a new start. One that has ended is dropped at
    // the next line.
    if (m_stillRunning && !m_stillRunning->hasEnded()) {
        m_services.messages.showError(
            QStringLiteral("The updater started before is still running (process %1). Wait until it has ended "
                           "before starting it again.")
                .arg(m_stillRunning->processId()));
        return;
    }
    m_stillRunning.reset();
    // A failed start leaves nothing to wait for, so the error text from the launcher goes straight
    // into the message.
    Result<std::unique_ptr<RunningProgram>> started = m_services.launcher.start(command, hidden);
    if (!started) {
        m_services.messages.showError(QStringLiteral("The device was not updated: the updater could not be started.\n")
                                      + started.error().text());
        return;
    }
    std::unique_ptr<RunningProgram> program = std::move(started.value());
    // The window lives on this stack frame and is destroyed when run returns.
    UpdateProgressWindow window(limit, parent);
    window.show();
    const WaitEnd end = waitForProgram(*program, limit, [&window](std::chrono::milliseconds elapsed) {
        window.showElapsed(elapsed);
        // Without this the event loop would not run during the wait, and the window would neither
        // repaint nor update.
        QCoreApplication::processEvents();
    });
    // Hidden first, so the message boxes below do not open under a modal window.
    window.hide();

    if (end == WaitEnd::TimeLimitReached) {
        m_services.messages.showInformation(
            QStringLiteral("The updater is still running after %1 s. The tool no longer waits for it; it runs on, "
                           "and the device may still be updating.")
                .arg(std::chrono::duration_cast<std::chrono::seconds>(limit).count()));
        // The process is not stopped; ownership moves here so the check at the top of run sees it.
        m_stillRunning = std::move(program);
        return;
    }
    // An empty exit code is reported as the system having stopped the updater.
    const std::optional<int> code = program->exitCode();
    m_services.messages.showInformation(code ? QStringLiteral("The updater has ended with exit status %1.").arg(*code)
                                             : QStringLiteral("The updater has ended without an exit status: the "
                                                              "system stopped it."));
}

} // namespace tessaro

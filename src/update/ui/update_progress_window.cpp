#include "update/ui/update_progress_window.h"

#include "update/program_launcher.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

UpdateProgressWindow::UpdateProgressWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FUpdateProgress"));
    setWindowTitle(QStringLiteral("Update Firmware by CAN Bus"));
    setWindowModality(Qt::ApplicationModal);

    auto* message = new QLabel(QStringLiteral("The updater is updating the device. Please wait."), this);
    message->setObjectName(QStringLiteral("L_Message"));
    m_elapsed = new QLabel(elapsedText(0), this);
    m_elapsed->setObjectName(QStringLiteral("L_Elapsed"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addWidget(m_elapsed);
    setFixedSize(sizeHint().expandedTo(QSize(320, 90)));
}

QString UpdateProgressWindow::elapsedText(int seconds)
{
    return QStringLiteral("Elapsed time: %1 s").arg(seconds);
}

void UpdateProgressWindow::showElapsed(std::chrono::milliseconds elapsed)
{
    const QString text = elapsedText(static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count()));
    if (m_elapsed->text() != text)
        m_elapsed->setText(text);
}

void UpdateProgressWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

void UpdateProgressWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape would close a dialog; this one stays until the wait is over.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void startProgramAndWait(DesktopServices services, const ProgramCommand& command, bool hidden,
                         std::chrono::milliseconds limit, QWidget* parent)
{
    Result<std::unique_ptr<RunningProgram>> started = services.launcher.start(command, hidden);
    if (!started) {
        services.messages.showError(QStringLiteral("The device was not updated: the updater could not be started.\n")
                                    + started.error().text());
        return;
    }
    UpdateProgressWindow window(parent);
    window.show();
    waitForProgram(*started.value(), limit, [&window](std::chrono::milliseconds elapsed) {
        window.showElapsed(elapsed);
        QCoreApplication::processEvents();
    });
    window.hide();
}

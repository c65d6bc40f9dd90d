/*
 * Implements the desktop service interfaces with Qt: message boxes, opening a URL with the system
 * handler, and file choosers for saving and opening. Every message box and chooser is parented
 * through activeParent, and message boxes take the application display name as their title. Both
 * choosers return an empty string when the user cancels or selects nothing.
 */
#include "shell/ui/qt_desktop_services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>

namespace tessaro {

namespace {

// A modal dialog comes first, so a box raised while it is open stacks on top of it; with no active
// window the result is null and the box has no parent.
QWidget* activeParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace

void QtMessages::showError(const QString& text)
{
    QMessageBox::critical(activeParent(), QApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

void QtMessages::showInformation(const QString& text)
{
    QMessageBox::information(activeParent(), QApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

bool QtMessages::askYesNo(const QString& text)
{
    // No is the default button, so Enter alone answers no; any answer but Yes gives false.
    return QMessageBox::question(activeParent(), QApplication::applicationDisplayName(), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

void QtWebOpener::openUrl(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

QString QtSaveFileChooser::chooseSaveFile(const QString& dialogName, const QString& title, const QString& folder,
                                          const QString& filter, const QString& defaultSuffix)
{
    QFileDialog dialog(activeParent(), title);
    dialog.setObjectName(dialogName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDirectory(folder);
    // The filter has the form "description|pattern" and only the part before the bar is shown,
    // e.g. "Electronic Data Sheet (*.eds)|*.eds" gives "Electronic Data Sheet (*.eds)".
    dialog.setNameFilter(filter.section(QLatin1Char('|'), 0, 0));
    dialog.setDefaultSuffix(defaultSuffix);
    // The chooser asks nothing about an existing file; the caller decides what to do with it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtOpenFileChooser::chooseOpenFile(const QString& dialogName, const QString& title, const QString& folder,
                                          const QString& filter)
{
    QFileDialog dialog(activeParent(), title);
    dialog.setObjectName(dialogName);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDirectory(folder);
    dialog.setNameFilters({filter.section(QLatin1Char('|'), 0, 0), QStringLiteral("All files (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace tessaro

#pragma once

#include "update/port_lister.h"
#include "update/program_launcher.h"

#include <QString>
#include <QUrl>

namespace tessaro {

// The desktop services that dialogs need, as small interfaces: the program uses
// the Qt implementations (shell/ui/qt_desktop_services.h), tests use recording
// ones, so no test ever shows a real modal box or waits on one.

class Messages {
public:
    virtual ~Messages() = default;
    // A modal error box with a single OK button.
    virtual void showError(const QString& text) = 0;
    // A modal information box with a single OK button.
    virtual void showInformation(const QString& text) = 0;
    // A modal confirmation box with Yes and No; true for Yes.
    virtual bool askYesNo(const QString& text) = 0;
};

class WebOpener {
public:
    virtual ~WebOpener() = default;
    virtual void openUrl(const QUrl& url) = 0;
};

class SaveFileChooser {
public:
    virtual ~SaveFileChooser() = default;
    // Asks for the name of a file to save, starting in `folder`, in a window
    // titled `title` ("Save EDS file"). `filter` is in the form
    // "Description (*.ext)|*.ext"; `defaultSuffix` is added when the name has none.
    // No overwrite question. An empty result means the user cancelled.
    virtual QString chooseSaveFile(const QString& dialogName, const QString& title, const QString& folder,
                                   const QString& filter, const QString& defaultSuffix) = 0;
};

class OpenFileChooser {
public:
    virtual ~OpenFileChooser() = default;
    // Asks for an existing file to open, starting in `folder`, in a window
    // titled `title` ("Add device: EDS file"). `filter` is in the form
    // "Description (*.ext)|*.ext". An empty result means the user cancelled.
    virtual QString chooseOpenFile(const QString& dialogName, const QString& title, const QString& folder,
                                   const QString& filter) = 0;
};

// The services handed to the main window and the dialogs at construction.
struct DesktopServices {
    Messages& messages;
    WebOpener& web;
    SaveFileChooser& saveChooser;
    OpenFileChooser& openChooser;
    // Listing serial ports and starting programs (update/port_lister.h, update/program_launcher.h).
    PortLister& ports;
    ProgramLauncher& launcher;
};

} // namespace tessaro

/*
 * Declares the Qt-backed implementations of the Messages, WebOpener, SaveFileChooser and
 * OpenFileChooser interfaces; each is final and only overrides the interface's methods, which are
 * defined in qt_desktop_services.cpp.
 */
#pragma once

#include "shell/desktop_services.h"

namespace tessaro {

class QtMessages final : public Messages {
public:
    void showError(const QString& text) override;
    void showInformation(const QString& text) override;
    bool askYesNo(const QString& text) override;
};

class QtWebOpener final : public WebOpener {
public:
    void openUrl(const QUrl& url) override;
};

class QtSaveFileChooser final : public SaveFileChooser {
public:
    // Returns an empty string when the user cancels.
    QString chooseSaveFile(const QString& dialogName, const QString& title, const QString& folder,
                           const QString& filter, const QString& defaultSuffix) override;
};

class QtOpenFileChooser final : public OpenFileChooser {
public:
    QString chooseOpenFile(const QString& dialogName, const QString& title, const QString& folder,
                           const QString& filter) override;
};

} // namespace tessaro

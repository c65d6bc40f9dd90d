#pragma once

#include "shell/ui/tf_tessaro_firm_ware.h"
#include "support/recording_services.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace tessaro {

// A program folder in a temporary folder, with the project Line1 open in the
// main window. The project folder exists and holds a copy of the files of
// `documents` (nothing when it is empty); the window asks the desktop for
// everything through recording().
class OpenProject {
public:
    explicit OpenProject(const QString& documents = QString());
    OpenProject(const OpenProject&) = delete;
    OpenProject& operator=(const OpenProject&) = delete;

    QString programFolder() const { return m_programFolder.path(); }
    QString projectFolder() const;
    TFTessaroFirmWare& window() { return *m_window; }
    RecordingServices& recording() { return m_recording; }

private:
    QTemporaryDir m_programFolder;
    // Declared before the window, which refers to them until it is gone.
    RecordingServices m_recording;
    std::unique_ptr<TFTessaroFirmWare> m_window;
};

} // namespace tessaro

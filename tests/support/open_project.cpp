/*
 * Sets up OpenProject: the fixture files are copied into PROJECTS/Line1 of the temporary program
 * folder before the window, wired to the recording services, opens that project.
 */
#include "support/open_project.h"

#include "support/test_files.h"

namespace tessaro {

namespace {

const QString kProjectName = QStringLiteral("Line1");

} // namespace

OpenProject::OpenProject(const QString& documents)
{
    copyProjectFiles(documents, projectFolder());
    m_window = std::make_unique<TFTessaroFirmWare>(programFolder(), m_recording.services());
    m_window->workspace().openProject(kProjectName);
}

QString OpenProject::projectFolder() const
{
    return m_programFolder.filePath(QStringLiteral("PROJECTS/") + kProjectName);
}

} // namespace tessaro

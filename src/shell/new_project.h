#pragma once

#include "shell/workspace.h"

#include <QString>

#include <optional>

namespace tessaro {

// True for a name that is the same plain folder on every desktop system: not
// empty, no / \ : * ? " < > | and no control character, not "." or "..", not
// ending in a blank or a dot, and not a reserved device name (CON, PRN, AUX,
// NUL, COM1 to COM9, LPT1 to LPT9 in any letter case, with or without an
// extension). A project copied between systems keeps its folder.
bool isPortableProjectName(const QString& name);

// Creates the project folder with its bin folder directly below the projects
// folder and makes the project current (name, folder and document paths). The
// name is used exactly as typed. Returns the message for the user when the name
// is refused; then nothing has been created and the workspace is unchanged.
std::optional<QString> createNewProject(Workspace& workspace, const QString& name);

} // namespace tessaro

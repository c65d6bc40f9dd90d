#pragma once

#include "project/error.h"
#include "shell/workspace.h"

#include <optional>

namespace tessaro {

// Tessaro.xml beside the executable: the last project and the last IP address.

struct StartUpReport {
    // Set when the settings file exists but could not be read; the run goes on
    // as if there were no settings file.
    std::optional<Error> settingsError;
};

// The start-up sequence: creates MASTER and PROJECTS when missing, reads the
// settings file and reopens the remembered project when its folder still
// exists. A remembered name that is not a plain folder name opens nothing.
StartUpReport startUp(Workspace& workspace);

// Writes the settings file (root Conf_Settings with lastproj/projectname and
// lastipadd/ipaddress) through the safe save.
Failure Save_Setting(const Workspace& workspace);

} // namespace tessaro

#pragma once

#include "shell/desktop_services.h"

#include <QString>

namespace tessaro {

// An editor whose document exists but could not be read saves over it only
// when the user agrees, and keeps the old bytes beside it as NAME.bak first,
// so that a hand-edited file is never lost. Returns true when the save may go
// on; a refusal or a failed copy (reported) returns false.
bool agreeToReplaceUnreadableDocument(Messages& messages, const QString& path);

} // namespace tessaro

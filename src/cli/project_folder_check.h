#pragma once

#include <QString>

#include <optional>

namespace tessaro {

// Why `folder` cannot be a project folder ("the project folder does not exist",
// "this is not a folder"), or nothing when it is a folder. A mistyped folder
// must not pass as a project without documents.
std::optional<QString> projectFolderProblem(const QString& folder);

} // namespace tessaro

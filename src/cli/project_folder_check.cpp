/*
 * Tells why a path cannot serve as a project folder, either because nothing exists there or
 * because it is not a directory; otherwise there is no problem.
 */
#include "cli/project_folder_check.h"

#include <QFileInfo>

namespace tessaro {

std::optional<QString> projectFolderProblem(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.exists())
        return QStringLiteral("the project folder does not exist");
    if (!info.isDir())
        return QStringLiteral("this is not a folder");
    return std::nullopt;
}

} // namespace tessaro

#include "shell/new_project.h"

#include "shell/project_list.h"

#include <QDir>
#include <QFileInfo>

namespace tessaro {

namespace {

const QString kEmptyName = QStringLiteral("Error! Name Project is not valid");
const QString kNotValid = QStringLiteral("Error! Name project is not valid");
const QString kAlreadyExists = QStringLiteral("Error! Name project is not valid because directory already exists");

bool isReservedDeviceName(const QString& name)
{
    // The device is meant whatever follows the first dot, and blanks before that dot do not count.
    QString base = name.section(QLatin1Char('.'), 0, 0);
    while (base.endsWith(QLatin1Char(' ')))
        base.chop(1);
    base = base.toUpper();
    if (base == QLatin1String("CON") || base == QLatin1String("PRN") || base == QLatin1String("AUX")
        || base == QLatin1String("NUL"))
        return true;
    if (base.size() != 4 || !(base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"))))
        return false;
    const QChar digit = base.at(3);
    return (digit >= QLatin1Char('1') && digit <= QLatin1Char('9')) || digit == QChar(0x00B9)
        || digit == QChar(0x00B2) || digit == QChar(0x00B3);
}

// A folder of that name, in any letter case, is already there: on a system
// that ignores case it is the same folder.
bool projectFolderExists(const Workspace& workspace, const QString& name)
{
    if (QFileInfo(workspace.folderForProject(name)).isDir())
        return true;
    return indexOfProject(projectFolderNames(workspace.projectsFolder()), name) >= 0;
}

} // namespace

bool isPortableProjectName(const QString& name)
{
    if (!isPlainFolderName(name))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.category() == QChar::Other_Control
            || QStringView(u"/\\:*?\"<>|").contains(c))
            return false;
    }
    if (name.endsWith(QLatin1Char(' ')) || name.endsWith(QLatin1Char('.')))
        return false;
    return !isReservedDeviceName(name);
}

std::optional<QString> createNewProject(Workspace& workspace, const QString& name)
{
    if (name.isEmpty())
        return kEmptyName;
    if (!isPortableProjectName(name))
        return kNotValid;
    if (projectFolderExists(workspace, name))
        return kAlreadyExists;
    QDir projects(workspace.projectsFolder());
    if (!projects.mkdir(name))
        return kNotValid;
    // A missing bin folder only makes the later image write fail, so its creation is not checked.
    QDir(workspace.folderForProject(name)).mkdir(QStringLiteral("bin"));
    workspace.openProject(name);
    return std::nullopt;
}

} // namespace tessaro

/*
 * Loads and saves the program's settings file. startUp creates the master and projects folders,
 * resets the workspace to no project and the default IP address, then reads the file when one is
 * present and reopens the remembered project. A file that cannot be read is reported rather than
 * stopping start-up, and the run goes on with the defaults. Save_Setting writes the current
 * project name and IP address back through the safe save.
 */
#include "shell/settings_file.h"

#include "project/safe_save.h"
#include "project/xml_element.h"

#include <QDir>
#include <QFileInfo>

namespace tessaro {

namespace {

// Gives the text of root/outer/inner, or nothing when either element is missing; an element that
// is there but has no text gives an empty string, not nothing.
std::optional<QString> textBelow(const XmlElement& root, const char* outer, const char* inner)
{
    const XmlElement* o = root.child(QString::fromLatin1(outer));
    const XmlElement* i = o ? o->child(QString::fromLatin1(inner)) : nullptr;
    if (!i)
        return std::nullopt;
    return i->text();
}

} // namespace

StartUpReport startUp(Workspace& workspace)
{
    StartUpReport report;
    QDir().mkpath(workspace.masterFolder());
    QDir().mkpath(workspace.projectsFolder());

    // Resetting first means that a missing, unreadable or partial settings file leaves no project
    // open and the default address.
    workspace.closeProject();
    workspace.setLastIpAddress(Workspace::defaultIpAddress());

    QString projectName;
    // The settings file may be a link the user made (to keep it elsewhere);
    // what it points to must be a regular file.
    const Result<bool> present = regularFileAt(workspace.settingsPath(), Links::Followed);
    // A failed check records the error and skips reading; a check that finds no regular file gives
    // false, which is not an error and keeps the defaults.
    if (!present) {
        report.settingsError = present.error();
    } else if (*present) {
        const auto document = readXmlFile(workspace.settingsPath(), Links::Followed);
        if (document) {
            // A file with lastproj but no lastipadd keeps the default address, and a missing
            // projectname leaves the name empty.
            projectName = textBelow(*document, "lastproj", "projectname").value_or(QString());
            workspace.setLastIpAddress(
                textBelow(*document, "lastipadd", "ipaddress").value_or(Workspace::defaultIpAddress()));
        } else {
            report.settingsError = document.error();
        }
    }

    // A name with a separator or a dot folder could reach outside PROJECTS.
    if (isPlainFolderName(projectName) && QFileInfo(workspace.folderForProject(projectName)).isDir())
        workspace.openProject(projectName);
    // Set_Files runs whether or not a project was reopened.
    workspace.Set_Files();
    return report;
}

Failure Save_Setting(const Workspace& workspace)
{
    XmlElement root(QStringLiteral("Conf_Settings"));
    root.addChild(QStringLiteral("lastproj")).addChild(QStringLiteral("projectname")).setText(workspace.projectName());
    root.addChild(QStringLiteral("lastipadd")).addChild(QStringLiteral("ipaddress")).setText(workspace.lastIpAddress());
    // Building the bytes can fail, and then nothing is written and the old file stays.
    const auto bytes = toXmlBytes(root, workspace.settingsPath());
    if (!bytes)
        return bytes.error();
    // Written with links followed, the same as the read, so a settings file the user made as a
    // link is saved through that link.
    return saveFileSafely(workspace.settingsPath(), *bytes, Links::Followed);
}

} // namespace tessaro

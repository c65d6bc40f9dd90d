/*
 * Every path of the workspace is built by joining strings below the program folder, so nothing
 * here touches the disk. Opening or closing a project changes the name and folder first, then
 * calls Set_Files, which rebuilds the five document paths from that folder.
 */
#include "shell/workspace.h"

namespace tessaro {

Workspace::Workspace(const QString& programFolder)
    : m_programFolder(programFolder),
      m_masterFolder(programFolder + QStringLiteral("/MASTER")),
      m_projectsFolder(programFolder + QStringLiteral("/PROJECTS")),
      m_lastIpAddress(defaultIpAddress())
{
    // No project is open yet, so the project folder is empty and each document path is only its
    // leaf, for example "/sdo.xml".
    Set_Files();
}

QString Workspace::titlePrefix()
{
    return QStringLiteral("Velmora - Tessaro TX58213 - CANopen / PROFIBUS s ");
}

QString Workspace::defaultIpAddress()
{
    return QStringLiteral("0.0.0.0");
}

QString Workspace::settingsPath() const
{
    return m_programFolder + QStringLiteral("/Tessaro.xml");
}

QString Workspace::folderForProject(const QString& name) const
{
    return m_projectsFolder + QLatin1Char('/') + name;
}

void Workspace::openProject(const QString& name)
{
    m_projectName = name;
    m_projectFolder = folderForProject(name);
    Set_Files();
}

void Workspace::closeProject()
{
    m_projectName.clear();
    m_projectFolder.clear();
    Set_Files();
}

void Workspace::Set_Files()
{
    m_parGenPath = m_projectFolder + QStringLiteral("/ParGen.xml");
    m_sdoPath = m_projectFolder + QStringLiteral("/sdo.xml");
    m_sdoClientPath = m_projectFolder + QStringLiteral("/sdo_client.xml");
    m_pdoPath = m_projectFolder + QStringLiteral("/pdo.xml");
    m_nodeGuardPath = m_projectFolder + QStringLiteral("/NodeGuard.xml");
}

QString Workspace::caption() const
{
    // With no project open the caption ends in " : " with nothing after it.
    return titlePrefix() + QStringLiteral(" : ") + m_projectName;
}

bool isPlainFolderName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace tessaro

#pragma once

#include "project/error.h"

#include <QString>

namespace tessaro {

// The workspace of one run: the program's folders, the current project and the
// paths of its five documents. A project is open exactly when the project
// folder is not empty. Paths use "/" on every system (Qt maps it on Windows).
class Workspace {
public:
    // The folders below the program folder; nothing is created here.
    explicit Workspace(const QString& programFolder);

    static QString titlePrefix();
    static QString defaultIpAddress();

    const QString& programFolder() const { return m_programFolder; }
    const QString& masterFolder() const { return m_masterFolder; }
    const QString& projectsFolder() const { return m_projectsFolder; }
    QString settingsPath() const;

    const QString& projectName() const { return m_projectName; }
    const QString& projectFolder() const { return m_projectFolder; }
    bool isProjectOpen() const { return !m_projectFolder.isEmpty(); }

    const QString& lastIpAddress() const { return m_lastIpAddress; }
    void setLastIpAddress(const QString& address) { m_lastIpAddress = address; }

    const QString& parGenPath() const { return m_parGenPath; }
    const QString& sdoPath() const { return m_sdoPath; }
    const QString& sdoClientPath() const { return m_sdoClientPath; }
    const QString& pdoPath() const { return m_pdoPath; }
    const QString& nodeGuardPath() const { return m_nodeGuardPath; }

    // The folder the project of that name has (or would have) below the projects folder.
    QString folderForProject(const QString& name) const;

    // Makes the named project current: its name, its folder and the document paths.
    void openProject(const QString& name);
    // No project open.
    void closeProject();

    // Sets the five document paths from the project folder.
    void Set_Files();

    // The main window's caption: the title prefix, " : " and the project name.
    QString caption() const;

private:
    QString m_programFolder;
    QString m_masterFolder;
    QString m_projectsFolder;
    QString m_projectName;
    QString m_projectFolder;
    QString m_lastIpAddress;
    QString m_parGenPath;
    QString m_sdoPath;
    QString m_sdoClientPath;
    QString m_pdoPath;
    QString m_nodeGuardPath;
};

// True for a name that can only ever name a folder directly below the projects
// folder: not empty, no / or \, not "." or "..".
bool isPlainFolderName(const QString& name);

} // namespace tessaro

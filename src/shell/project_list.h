#pragma once

#include <QString>
#include <QStringList>

namespace tessaro {

// The names of the project folders directly below the projects folder, plain
// files left out, in name order without regard to letter case. Hidden folders
// are listed too: every folder there is a project.
QStringList projectFolderNames(const QString& projectsFolder);

// The entries of the projects folder that cannot be reached by their name as
// the program reads it: names that are not valid UTF-8, shown with the
// replacement character, in name order. Such a folder cannot be opened until
// it is renamed.
QStringList unreachableProjectFolderNames(const QString& projectsFolder);

// The position of the name equal to `name`; when there is none, of the first
// name equal to it without regard to letter case; else -1.
qsizetype indexOfProject(const QStringList& names, const QString& name);

} // namespace tessaro

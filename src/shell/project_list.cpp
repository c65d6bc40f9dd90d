#include "shell/project_list.h"

#include "project/platform_files.h"

#include <QDir>

namespace tessaro {

QStringList projectFolderNames(const QString& projectsFolder)
{
    return QDir(projectsFolder)
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
}

QStringList unreachableProjectFolderNames(const QString& projectsFolder)
{
    QStringList names = foldersWithUndecodableNames(projectsFolder);
    names.sort(Qt::CaseInsensitive);
    return names;
}

qsizetype indexOfProject(const QStringList& names, const QString& name)
{
    // Folders may differ only in case (Line1 and line1): the open one is the exact name.
    if (const qsizetype exact = names.indexOf(name); exact >= 0)
        return exact;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace tessaro

#include "shell/project_list.h"

#include <QDir>

QStringList projectFolderNames(const QString& projectsFolder)
{
    return QDir(projectsFolder)
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
}

qsizetype indexOfProject(const QStringList& names, const QString& name)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

#include "image/bank_file.h"

#include "project/safe_save.h"

#include <QDir>
#include <QFileInfo>

QString bankFilePath(const QString& projectFolder)
{
    return projectFolder + QStringLiteral("/bin/bank.bin");
}

Failure writeBankFile(const QString& projectFolder, const QByteArray& image)
{
    const QString path = bankFilePath(projectFolder);
    const QString binFolder = QFileInfo(path).path();
    if (!QFileInfo(binFolder).isDir() && !QDir().mkpath(binFolder))
        return Error{binFolder, {}, QStringLiteral("the folder could not be created")};
    return saveFileSafely(path, image);
}

#include "image/bank_file.h"

#include "project/safe_save.h"

#include <QDir>
#include <QFileInfo>

namespace tessaro {

QString bankFilePath(const QString& projectFolder)
{
    return projectFolder + QStringLiteral("/bin/bank.bin");
}

Failure writeBankFile(const QString& projectFolder, const QByteArray& image)
{
    const QString path = bankFilePath(projectFolder);
    const QString binFolder = QFileInfo(path).path();
    // A bin/ that is a link would carry the image out of the project.
    const Result<bool> binPresent = folderAt(binFolder, Links::Refused);
    if (!binPresent)
        return binPresent.error();
    // Only bin/ itself is created: a project folder that is gone (deleted or
    // renamed while open) must not come back holding nothing but an image.
    if (!*binPresent && !QDir().mkdir(binFolder))
        return Error{binFolder, {}, QStringLiteral("the folder could not be created")};
    return saveFileSafely(path, image, Links::Refused);
}

} // namespace tessaro

#include "project/safe_save.h"

#include <QSaveFile>

Failure saveFileSafely(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Error{path, {}, file.errorString()};

    // QSaveFile::commit() succeeds even after a short write (disk full, file size
    // limit), so every byte and the flush are checked before committing.
    const qint64 written = file.write(bytes);
    if (written != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        file.commit();
        return Error{path, {}, reason.isEmpty() ? QStringLiteral("the file could not be written completely") : reason};
    }
    if (!file.commit())
        return Error{path, {}, file.errorString()};
    return std::nullopt;
}

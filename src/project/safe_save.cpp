#include "project/safe_save.h"

#include "project/platform_files.h"

#include <QFile>
#include <QSaveFile>

#include <functional>

namespace tessaro {

namespace {

// Pieces in which a copy is made, so that a file of any size needs no more memory than this.
constexpr qint64 kCopyPieceSize = 64 * 1024;

QString reasonOrIncomplete(const QFileDevice& file)
{
    const QString reason = file.errorString();
    return reason.isEmpty() || file.error() == QFileDevice::NoError
               ? QStringLiteral("the file could not be written completely")
               : reason;
}

// Opens a QSaveFile on the path, lets `write` fill it and commits it only when
// every byte was written and flushed; `write` returns what went wrong.
Failure saveThrough(const QString& path, Links links, const std::function<Failure(QSaveFile&)>& write)
{
    if (const Result<bool> target = regularFileAt(path, links); !target)
        return target.error();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Error{path, {}, file.errorString()};

    // QSaveFile::commit() succeeds even after a short write (disk full, file size
    // limit), so every byte and the flush are checked before committing.
    Failure failure = write(file);
    if (!failure && !file.flush())
        failure = Error{path, {}, reasonOrIncomplete(file)};
    if (failure) {
        file.cancelWriting();
        file.commit();
        return failure;
    }
    if (!file.commit())
        return Error{path, {}, file.errorString()};
    return std::nullopt;
}

} // namespace

Failure saveFileSafely(const QString& path, const QByteArray& bytes, Links links)
{
    return saveThrough(path, links, [&](QSaveFile& file) -> Failure {
        if (file.write(bytes) != bytes.size())
            return Error{path, {}, reasonOrIncomplete(file)};
        return std::nullopt;
    });
}

Failure copyFileSafely(const QString& source, const QString& path, Links links)
{
    const Result<bool> present = regularFileAt(source, links);
    if (!present)
        return present.error();
    if (!*present)
        return Error{source, {}, QStringLiteral("the file does not exist")};
    QFile from(source);
    if (const QString reason = openRegularFileForReading(from, links == Links::Followed); !reason.isEmpty())
        return Error{source, {}, reason};
    return saveThrough(path, links, [&](QSaveFile& file) -> Failure {
        QByteArray piece(kCopyPieceSize, Qt::Uninitialized);
        while (true) {
            const qint64 read = from.read(piece.data(), piece.size());
            if (read < 0)
                return Error{source, {}, from.errorString()};
            if (read == 0)
                return std::nullopt;
            if (file.write(piece.constData(), read) != read)
                return Error{path, {}, reasonOrIncomplete(file)};
        }
    });
}

} // namespace tessaro

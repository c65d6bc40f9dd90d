#include "description/text_file_writer.h"

#include "project/safe_save.h"

#include <algorithm>

namespace {

bool isAscii(const QString& line)
{
    return std::all_of(line.cbegin(), line.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

QByteArray crLfBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toLatin1();
        bytes += "\r\n";
    }
    return bytes;
}

Failure writeCrLfTextFile(const QString& path, const QStringList& lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!isAscii(lines[i]))
            return Error{path, QStringLiteral("line %1").arg(i + 1),
                         QStringLiteral("the text holds a character that is not ASCII")};
    }
    return saveFileSafely(path, crLfBytes(lines));
}

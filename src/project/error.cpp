#include "project/error.h"

#include <QDir>
#include <QStringList>

namespace tessaro {

QString Error::text() const
{
    QStringList parts;
    // The file as the user's system writes paths (backslashes on Windows).
    for (const QString& part : {QDir::toNativeSeparators(file), where, reason}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QStringLiteral(": "));
}

} // namespace tessaro

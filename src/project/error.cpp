#include "project/error.h"

#include <QStringList>

QString Error::text() const
{
    QStringList parts;
    for (const QString& part : {file, where, reason}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QStringLiteral(": "));
}

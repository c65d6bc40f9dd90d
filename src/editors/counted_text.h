#pragma once

#include <QString>

namespace tessaro {

// A count with its noun in the right number: "1 row", "3 rows", "0 rows".
inline QString countedText(int count, const QString& one, const QString& many)
{
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

} // namespace tessaro

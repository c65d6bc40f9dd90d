#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace tessaro {

// The one number syntax of every project document and every numeric check:
// optional leading blanks (space only), an optional sign, then either decimal
// digits that fit a signed 32-bit integer, or one of the prefixes $ x X 0x 0X
// followed by one to eight hexadecimal digits. Eight hexadecimal digits are the
// bit pattern of a signed 32-bit integer, so $FFFFFFFF is -1. Anything else,
// including trailing blanks, makes the text invalid.
std::optional<qint32> parseIntegerText(QStringView text);

// The value of the text, or the fallback when the text is invalid.
qint32 integerTextOr(QStringView text, qint32 fallback);

// "0x" and at least `digits` upper-case hexadecimal digits: how the tool shows
// indexes, COB-IDs and codes in what it prints.
QString hexNumberText(quint64 value, int digits);

} // namespace tessaro

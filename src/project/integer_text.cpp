/*
 * Parses the project's integer text and formats hexadecimal numbers for printing. parseIntegerText
 * reads the text once, from left to right: leading spaces, then an optional sign, then either a
 * hexadecimal branch when a prefix is found or a decimal branch. The hexadecimal branch builds a
 * 32-bit bit pattern, and the decimal branch checks the range in 64 bits. integerTextOr adds a
 * fallback for invalid text.
 */
#include "project/integer_text.h"

namespace tessaro {

namespace {

int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    // -1 marks a character that is not a hexadecimal digit, which makes the whole text invalid.
    return -1;
}

bool isDecimalDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

} // namespace

std::optional<qint32> parseIntegerText(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;

    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // A sign with nothing after it, or text made only of spaces, is invalid.
    if (i >= n)
        return std::nullopt;

    qsizetype hexStart = -1;
    if (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')
        hexStart = i + 1;
    else if (text[i] == u'0' && i + 1 < n && (text[i + 1] == u'x' || text[i + 1] == u'X'))
        hexStart = i + 2;

    if (hexStart >= 0) {
        const qsizetype digits = n - hexStart;
        // A bare prefix such as "$" or "0x" has zero digits and is rejected.
        if (digits < 1 || digits > 8)
            return std::nullopt;
        quint32 value = 0;
        for (qsizetype k = hexStart; k < n; ++k) {
            const int d = hexDigitValue(text[k]);
            if (d < 0)
                return std::nullopt;
            value = (value << 4) | quint32(d);
        }
        // Negation wraps in 32 bits, so -$80000000 is the smallest integer.
        if (negative)
            value = 0u - value;
        return static_cast<qint32>(value);
    }

    qint64 value = 0;
    for (qsizetype k = i; k < n; ++k) {
        if (!isDecimalDigit(text[k]))
            return std::nullopt;
        value = value * 10 + (text[k].unicode() - u'0');
        // The limit is 2147483648, not 2147483647, so that "-2147483648" can be negated into
        // range. "2147483648" without a sign gets past this check and is rejected after it.
        if (value > qint64(2147483648LL))
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > 2147483647LL)
        return std::nullopt;
    return static_cast<qint32>(value);
}

qint32 integerTextOr(QStringView text, qint32 fallback)
{
    return parseIntegerText(text).value_or(fallback);
}

QString hexNumberText(quint64 value, int digits)
{
    // rightJustified pads but never cuts, so hexNumberText(0x1A, 4) gives "0x001A", and a value
    // with more digits keeps all of them.
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

} // namespace tessaro

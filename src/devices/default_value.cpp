/*
 * Parses C-style EDS numbers and turns default values that refer to $NODEID into the number they
 * give at one node. parseEdsNumber picks the base from the prefix and leaves the digits to
 * digitsValue. resolveDefaultValue accepts only $NODEID alone or $NODEID added to such a number.
 */
#include "devices/default_value.h"

#include <limits>

namespace tessaro {

namespace {

const QLatin1String kNodeId("$NODEID");

int digitValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    // This value is above every base, so digitsValue refuses a non-digit through the same test as
    // a digit too large for the base.
    return 99;
}

std::optional<quint64> digitsValue(QStringView digits, int base)
{
    if (digits.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (const QChar c : digits) {
        const int digit = digitValue(c);
        if (digit >= base)
            return std::nullopt;
        // Tested before multiplying: in base 10, 1844674407370955161 followed by 5 gives the
        // 64-bit maximum, and followed by 6 it is refused.
        if (value > (std::numeric_limits<quint64>::max() - quint64(digit)) / quint64(base))
            return std::nullopt;
        value = value * quint64(base) + quint64(digit);
    }
    return value;
}

} // namespace

std::optional<quint64> parseEdsNumber(QStringView text)
{
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        return digitsValue(text.sliced(2), 16);
    // A lone "0" is decimal zero, and "08" is refused as octal.
    if (text.size() > 1 && text.startsWith(u'0'))
        return digitsValue(text.sliced(1), 8);
    return digitsValue(text, 10);
}

bool dependsOnNodeId(const QString& text)
{
    return text.contains(kNodeId, Qt::CaseInsensitive);
}

std::optional<quint64> resolveDefaultValue(const QString& text, int nodeId)
{
    const QStringView trimmed = QStringView(text).trimmed();
    const qsizetype at = trimmed.indexOf(kNodeId, 0, Qt::CaseInsensitive);
    if (at < 0)
        return parseEdsNumber(trimmed);
    if (nodeId < 0)
        return std::nullopt;
    // What stands beside $NODEID must be nothing, or "+" and a number.
    QStringView before = trimmed.first(at).trimmed();
    QStringView after = trimmed.sliced(at + kNodeId.size()).trimmed();
    QStringView number;
    if (before.isEmpty() && after.isEmpty())
        return quint64(nodeId);
    // At node 5, "0x180 + $NODEID" leaves "0x180 +" before it; the "+" is cut, giving 384 + 5 =
    // 389.
    if (before.isEmpty() && after.startsWith(u'+'))
        number = after.sliced(1).trimmed();
    else if (after.isEmpty() && before.endsWith(u'+'))
        number = before.chopped(1).trimmed();
    else
        return std::nullopt;
    const std::optional<quint64> value = parseEdsNumber(number);
    if (!value || *value > std::numeric_limits<quint64>::max() - quint64(nodeId))
        return std::nullopt;
    return *value + quint64(nodeId);
}

QString defaultValueAtNode(const QString& text, int nodeId)
{
    if (dependsOnNodeId(text)) {
        if (const std::optional<quint64> value = resolveDefaultValue(text, nodeId))
            return QString::number(*value);
    }
    // A $NODEID text that does not resolve, as "$NODEID*2", stays as written.
    return text;
}

} // namespace tessaro

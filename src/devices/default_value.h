#pragma once

#include <QString>

#include <optional>

namespace tessaro {

// Numbers in EDS files are written as in C: decimal, hexadecimal after "0x"
// or "0X", octal after a leading zero ("017" is fifteen). The value of such
// a text, or nothing when it is not one or exceeds 64 bits. No sign and no
// blanks are accepted.
std::optional<quint64> parseEdsNumber(QStringView text);

// The value that a default value text gives a device at the node ID: a
// number, or a sum with the node ID written "$NODEID+0x180", "0x180+$NODEID"
// or "$NODEID" alone ($NODEID in any case, blanks allowed around the "+").
// Nothing for any other text (a string, a negative number, an empty text) or
// a value beyond 64 bits.
std::optional<quint64> resolveDefaultValue(const QString& text, int nodeId);

// True when the text refers to the node ID, so that its value differs from
// one node to the next.
bool dependsOnNodeId(const QString& text);

// The default value as the device at the node ID holds it: a text that refers
// to $NODEID as the decimal number it gives there, any other text as written.
QString defaultValueAtNode(const QString& text, int nodeId);

} // namespace tessaro

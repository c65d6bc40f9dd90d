/*
 * Turns the system's raw port list into the update dialog's entries. On Windows only names of COM
 * followed by a number are kept, once each, and sorted by that number. Elsewhere the system
 * locations are kept once each and sorted with USB adapters first. Within each group naturalLess
 * orders them: it splits the text into runs of digits and non-digits and compares digit runs by
 * their value.
 */
#include "update/port_lister.h"

#include <QRegularExpression>

#include <algorithm>

namespace tessaro {

namespace {

QStringList windowsEntries(const QList<SerialPortName>& ports)
{
    static const QRegularExpression comName(QStringLiteral("^COM([0-9]+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QList<qulonglong> numbers;
    for (const SerialPortName& port : ports) {
        const QRegularExpressionMatch match = comName.match(port.portName);
        bool ok = false;
        // COM0 and numbers too large for qulonglong (ok stays false) are dropped. Because of the
        // case-insensitive match, "com03" and "COM3" both give 3, so COM3 appears once.
        const qulonglong number = match.hasMatch() ? match.captured(1).toULongLong(&ok) : 0;
        if (ok && number > 0 && !numbers.contains(number))
            numbers.append(number);
    }
    std::sort(numbers.begin(), numbers.end());
    QStringList entries;
    for (qulonglong number : numbers)
        entries.append(QStringLiteral("COM") + QString::number(number));
    return entries;
}

// USB serial adapters, which is what users plug their converter into.
bool isUsbAdapter(const QString& location)
{
    return location.startsWith(QLatin1String("/dev/ttyUSB")) || location.startsWith(QLatin1String("/dev/ttyACM"));
}

QStringList posixEntries(const QList<SerialPortName>& ports)
{
    QStringList entries;
    for (const SerialPortName& port : ports) {
        if (!port.systemLocation.isEmpty() && !entries.contains(port.systemLocation))
            entries.append(port.systemLocation);
    }
    std::sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
        // An adapter always sorts before a non-adapter, and natural order decides only within a
        // group, e.g. /dev/ttyUSB2, then /dev/ttyUSB10, then /dev/ttyS0.
        if (isUsbAdapter(a) != isUsbAdapter(b))
            return isUsbAdapter(a);
        return naturalLess(a, b);
    });
    return entries;
}

// A run of digits, or of other characters, starting at `from`.
QStringView runAt(const QString& text, qsizetype from)
{
    const bool digits = text.at(from).isDigit();
    qsizetype end = from;
    while (end < text.size() && text.at(end).isDigit() == digits)
        ++end;
    return QStringView(text).mid(from, end - from);
}

// Compares two runs of digits by value, however long they are.
int compareNumbers(QStringView a, QStringView b)
{
    // Leading zeros are stripped but one digit is kept, so "007" becomes "7" and "000" becomes
    // "0". After that the longer run is the larger number, and equal lengths compare digit by
    // digit.
    while (a.size() > 1 && a.front() == QLatin1Char('0'))
        a = a.mid(1);
    while (b.size() > 1 && b.front() == QLatin1Char('0'))
        b = b.mid(1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

} // namespace

bool naturalLess(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const QStringView runA = runAt(a, i);
        const QStringView runB = runAt(b, j);
        const bool numbersA = runA.front().isDigit();
        const bool numbersB = runB.front().isDigit();
        const int order = numbersA && numbersB ? compareNumbers(runA, runB) : runA.compare(runB);
        if (order != 0)
            return order < 0;
        i += runA.size();
        j += runB.size();
    }
    // When all compared runs are equal, the string with fewer leftover characters comes first.
    if ((a.size() - i) != (b.size() - j))
        return (a.size() - i) < (b.size() - j);
    // Equal by value but written differently ("07" and "7"): keep a fixed order.
    return a < b;
}

QStringList serialPortEntries(const QList<SerialPortName>& ports, HostSystem host)
{
    return host == HostSystem::Windows ? windowsEntries(ports) : posixEntries(ports);
}

} // namespace tessaro

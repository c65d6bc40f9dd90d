/*
 * Turns dictionaries and PDO lists into tab-separated text lines. Every text field passes through
 * escaped, so a tab or line feed inside a name cannot split a field or a line. Object lines follow
 * the dictionary's stored order, entry by entry, with defaults resolved for the node ID. PDO lines
 * skip any PDO without a standard identifier. The summary line always has six fields.
 */
#include "devices/device_lines.h"

#include "devices/default_value.h"
#include "project/integer_text.h"

namespace tessaro {

namespace {

// Each character is handled once, so a literal backslash followed by "t" becomes "\\t" and stays
// distinct from an escaped tab "\t". A carriage return passes through unchanged.
QString escaped(const QString& text)
{
    QString result;
    // Only a lower bound; each escaped character adds one more.
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\')
            result += QLatin1String("\\\\");
        else if (c == u'\t')
            result += QLatin1String("\\t");
        else if (c == u'\n')
            result += QLatin1String("\\n");
        else
            result += c;
    }
    return result;
}

} // namespace

QStringList deviceObjectLines(const DeviceDictionary& dictionary, int nodeId)
{
    QStringList lines;
    for (const DeviceObject& object : dictionary.objects) {
        for (const DictionaryEntry& entry : object.entries) {
            // Seven fields. The default value goes through defaultValueAtNode, so a value that
            // refers to $NODEID comes out as a number for this nodeId.
            lines << QStringList{hexNumberText(entry.index, 4),
                                 hexNumberText(entry.subIndex, 2),
                                 escaped(entry.name),
                                 hexNumberText(entry.dataType, 4),
                                 accessTypeText(entry.accessType),
                                 entry.pdoMapping ? QStringLiteral("1") : QStringLiteral("0"),
                                 escaped(defaultValueAtNode(entry.defaultValue, nodeId))}
                         .join(QLatin1Char('\t'));
        }
    }
    return lines;
}

QStringList devicePdoLines(const QList<DevicePdo>& pdos)
{
    QStringList lines;
    for (const DevicePdo& pdo : pdos) {
        const std::optional<int> identifier = pdoStandardIdentifier(pdo);
        // Skipped silently: no line and no warning.
        if (!identifier)
            continue;
        QStringList mapped;
        // For example, "0x6040:0x00/16". A PDO with nothing mapped still gets its tab and an empty
        // last field.
        for (const PdoMappedObject& object : pdo.mapped)
            mapped << hexNumberText(object.index, 4) + QLatin1Char(':') + hexNumberText(object.subIndex, 2)
                          + QLatin1Char('/') + QString::number(object.bits);
        lines << QStringList{(pdo.direction == PdoDirection::Receive ? QStringLiteral("RPDO") : QStringLiteral("TPDO"))
                                 + QString::number(pdo.number),
                             hexNumberText(quint64(*identifier), 3), QString::number(pdo.length),
                             mapped.join(QLatin1Char(' '))}
                     .join(QLatin1Char('\t'));
    }
    return lines;
}

QString deviceSummaryLine(int nodeId, const QString& name, const QString& fileName, const DeviceDictionary* dictionary)
{
    // Fields 3 to 5 start empty, so a nullptr dictionary still gives six fields, e.g. "5",
    // "Drive", "drive.eds" followed by three empty fields.
    QStringList fields{QString::number(nodeId), escaped(name), escaped(fileName), {}, {}, {}};
    if (dictionary) {
        fields[3] = escaped(dictionary->info.vendorName);
        fields[4] = escaped(dictionary->info.productName);
        // Counts objects, not their entries.
        fields[5] = QString::number(dictionary->objects.size());
    }
    return fields.join(QLatin1Char('\t'));
}

} // namespace tessaro

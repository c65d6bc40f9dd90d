/*
 * Turns a computed AreaMap into two outputs: a plain-text listing and a CSV I/O list for
 * spreadsheets. Both walk the input area and then the output area, each in the order
 * occupantsInAddressOrder gives, and add device texts from the area_map_devices helpers. The CSV
 * path sends every field through csvField, which first puts an apostrophe before a formula-like
 * start and then decides on quoting, so the apostrophe ends up inside any quotes. deviceHeader and
 * deviceFields both depend on map.namesDevices, so the header and every row have the same number
 * of columns.
 */
#include "areamap/area_map_report.h"

#include "areamap/area_map_devices.h"

#include <QStringList>

namespace tessaro {

namespace {

QString byteRange(const AreaOccupant& occupant)
{
    // A size of 0 or 1 shows the first byte alone, e.g. "12"; a larger occupant shows
    // "first..last", e.g. "4..6" when first is 4 and last() is 6.
    return occupant.size <= 1 ? QString::number(occupant.first)
                              : QStringLiteral("%1..%2").arg(occupant.first).arg(occupant.last());
}

// A spreadsheet takes a cell that starts with one of these for a formula and
// runs it; a leading apostrophe makes it text, and the spreadsheet hides it.
bool looksLikeFormula(const QString& text)
{
    static const QString starts = QStringLiteral("=+-@\t\r");
    // Only the first character counts: "=SUM(A1)" and "-5" match. " =1" does not match, because it
    // starts with a blank, and csvField quotes it instead.
    return !text.isEmpty() && starts.contains(text.front());
}

QString csvField(const QString& field)
{
    // The apostrophe is added before the quoting test, so it becomes part of the field: "-5" is
    // written as '-5, with no quotes.
    const QString text = looksLikeFormula(field) ? QLatin1Char('\'') + field : field;
    // csvLine separates fields with commas, but a semicolon also forces quotes, so a reader that
    // splits on semicolons still keeps the field whole.
    const bool needsQuotes = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char(';'))
                             || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\r'))
                             || text.contains(QLatin1Char('\n')) || text.startsWith(QLatin1Char(' '))
                             || text.endsWith(QLatin1Char(' '));
    if (!needsQuotes)
        return text;
    QString quoted = text;
    // An embedded quote is doubled and the whole field is wrapped in quotes: say "hi" becomes "say
    // ""hi""".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvLine(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& field : fields)
        quoted << csvField(field);
    // Every line, the last one included, ends in CR LF.
    return quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

// The device columns follow the others, so that a list read by position
// keeps its columns; a project without devices has none.
QStringList deviceHeader(const AreaMap& map)
{
    if (!map.namesDevices)
        return {};
    return {QStringLiteral("Device node"), QStringLiteral("Device"), QStringLiteral("Device object"),
            QStringLiteral("Mapped objects")};
}

QStringList deviceFields(const AreaMap& map, const AreaOccupant& occupant)
{
    if (!map.namesDevices)
        return {};
    if (!occupant.device)
        return {QString(), QString(), QString(), QString()};
    const OccupantDevice& device = *occupant.device;
    // All mapped-object texts go into one cell, joined by "; ". The semicolon then makes csvField
    // quote that cell.
    return {QString::number(device.nodeId), device.name, device.object,
            mappedObjectTexts(occupant).join(QStringLiteral("; "))};
}

} // namespace

QString areaMapListing(const AreaMap& map)
{
    // The first line of the listing says which placement the map used.
    QString text = map.objectsMap
                       ? QStringLiteral("Objects map: on, the rows sit where the configuration image places them\n")
                       : QStringLiteral("Objects map: off, the rows sit at the addresses stored in the documents\n");
    for (ProfibusArea area : {ProfibusArea::Input, ProfibusArea::Output}) {
        text += areaCountsText(map.bytesOf(area)) + QLatin1Char('\n');
        const QList<int> ordered = map.occupantsInAddressOrder(area);
        if (ordered.isEmpty())
            text += QStringLiteral("  (no occupants)\n");
        for (int i : ordered) {
            const AreaOccupant& occupant = map.occupants[i];
            text += QStringLiteral("  ") + byteRange(occupant).leftJustified(9) + QLatin1Char(' ')
                    + occupantNameWithDevice(occupant) + QLatin1Char('\n');
            // Each text from mappedObjectTexts goes on its own line, indented under its occupant's
            // line.
            for (const QString& mapped : mappedObjectTexts(occupant))
                text += QStringLiteral("              ") + mapped + QLatin1Char('\n');
        }
    }
    // The listing always ends with either "No conflicts." or a "Conflicts:" block with one line
    // per conflict.
    if (!map.hasConflicts())
        return text + QStringLiteral("No conflicts.\n");
    text += QStringLiteral("Conflicts:\n");
    for (const AreaConflict& conflict : map.conflicts)
        text += QStringLiteral("  ") + conflictText(map, conflict) + QLatin1Char('\n');
    return text;
}

QByteArray ioListCsv(const AreaMap& map)
{
    QString text = csvLine(QStringList{QStringLiteral("Area"), QStringLiteral("First byte"),
                                       QStringLiteral("Last byte"), QStringLiteral("Size"), QStringLiteral("Table"),
                                       QStringLiteral("Side"), QStringLiteral("Row"), QStringLiteral("CANopen object"),
                                       QStringLiteral("Swap code"), QStringLiteral("Mnemonic")}
                           + deviceHeader(map));
    for (ProfibusArea area : {ProfibusArea::Input, ProfibusArea::Output}) {
        for (int i : map.occupantsInAddressOrder(area)) {
            const AreaOccupant& o = map.occupants[i];
            // A row number of 0 or less leaves the Row cell empty.
            text += csvLine(QStringList{areaName(o.area), QString::number(o.first), QString::number(o.last()),
                                        QString::number(o.size), occupantTableName(o.table), areaSide(o.area),
                                        o.row > 0 ? QString::number(o.row) : QString(), o.canOpenObject, o.swapCode,
                                        o.label}
                            + deviceFields(map, o));
        }
    }
    // The three bytes before the text are the UTF-8 byte-order mark.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace tessaro

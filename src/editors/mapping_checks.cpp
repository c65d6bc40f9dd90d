/*
 * Runs the row checks of a mapping editor's description over its tables, and works out the swap
 * dialog a row asks for. checkMappingTables walks page 0 and then page 1, takes each page's area
 * size, and hands every RowCheck's variant to the matching run overload through std::visit. The
 * first outcome that fails becomes the result. swapRequestForRow stands apart: it checks a row's
 * filled cells and minimums before it reads the swap code and size.
 */
#include "editors/mapping_checks.h"

#include "project/integer_text.h"

namespace tessaro {

namespace {

// Numbers of the checks: invalid or empty text fails every range.
qint64 cellNumber(const MappingRow& row, int column)
{
    return integerTextOr(row.value(column), -1);
}

qint64 areaSizeOf(ProfibusArea area, const AreaSizes& sizes)
{
    return area == ProfibusArea::Input ? sizes.in : sizes.out;
}

struct CheckOutcome {
    bool passed;
    int column;
};

CheckOutcome run(const RangeCheck& check, const MappingRow& row, qint64 areaSize)
{
    const qint64 value = cellNumber(row, check.column);
    // Both bounds are inclusive. An areaSizePlus bound follows the page's area: with an area of
    // 244, areaSizePlus(-1) allows up to 243.
    return {value >= check.low.valueFor(areaSize) && value <= check.high.valueFor(areaSize), check.column};
}

CheckOutcome run(const OneOfCheck& check, const MappingRow& row, qint64)
{
    const qint64 value = cellNumber(row, check.column);
    return {std::find(check.values.begin(), check.values.end(), value) != check.values.end(), check.column};
}

CheckOutcome run(const EndInsideAreaCheck& check, const MappingRow& row, qint64 areaSize)
{
    // The end is one past the last byte. Address 240 with size 4 gives 244, which passes in an
    // area of 244. The failure points the user to the address column.
    const qint64 end = cellNumber(row, check.addressColumn) + cellNumber(row, check.sizeColumn);
    return {end <= areaSize, check.addressColumn};
}

CheckOutcome run(const SwapForSizeCheck& check, const MappingRow& row, qint64)
{
    const qint64 size = cellNumber(row, check.sizeColumn);
    const qint64 code = cellNumber(row, check.swapColumn);
    // Only the first range with the row's size decides. A size with no range falls through and
    // fails.
    for (const SwapRangeForSize& range : check.ranges) {
        if (range.size == size)
            return {code >= range.lowest && code <= range.highest, check.swapColumn};
    }
    return {false, check.swapColumn};
}

QString messageOf(const RowCheck& check, qint64 areaSize)
{
    if (!check.message.contains(QLatin1String("%1")))
        return check.message;
    // For an area of 244 the message shows 243.
    return check.message.arg(areaSize - 1);
}

} // namespace

std::optional<MappingCheckFailure> checkMappingTables(const MappingEditorDescription& editor,
                                                      const QList<MappingTable>& tables, const AreaSizes& sizes)
{
    for (int page = 0; page < int(editor.pages.size()); ++page) {
        const MappingPageDescription& description = editor.pages[page];
        const MappingTable table = tables.value(page);
        const qint64 areaSize = areaSizeOf(description.area, sizes);
        // Taking the smaller count keeps the loop within both the stored content and the grid's
        // rows.
        const qsizetype rows = std::min<qsizetype>(storedRowCount(*editor.document, table), editor.rowCount());
        for (qsizetype r = 0; r < rows; ++r) {
            for (const RowCheck& check : description.checks) {
                const CheckOutcome outcome =
                    std::visit([&](const auto& rule) { return run(rule, table[r], areaSize); }, check.rule);
                if (!outcome.passed) {
                    // The row is reported counting from 1, while r counts from 0.
                    return MappingCheckFailure{page, int(r + 1), outcome.column,
                                               QStringLiteral("Error row ") + QString::number(r + 1)
                                                   + messageOf(check, areaSize)};
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<SwapRequest> swapRequestForRow(const SwapButtonRule& rule, const MappingRow& row)
{
    for (const int column : rule.filledColumns) {
        if (row.value(column).isEmpty())
            return std::nullopt;
    }
    for (const auto& minimum : rule.minimums) {
        if (cellNumber(row, minimum.column) < minimum.lowest)
            return std::nullopt;
    }
    // Only the low byte is kept, so 300 becomes 44. The size stays 0 when the rule's sizeColumn is
    // -1.
    SwapRequest request{rule.dialog, quint8(integerTextOr(row.value(rule.swapColumn), 0) & 0xFF), 0};
    if (rule.sizeColumn >= 0)
        request.size = quint8(cellNumber(row, rule.sizeColumn) & 0xFF);
    return request;
}

QString unreadableAreaSizesText()
{
    return QStringLiteral("The communication settings could not be read; addresses are checked against areas of 244 bytes.");
}

} // namespace tessaro

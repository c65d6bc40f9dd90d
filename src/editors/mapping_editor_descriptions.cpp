/*
 * Builds the fixed descriptions of the three mapping editors (SDO server, SDO client and PDO):
 * form name, caption, client size, document layout, grid columns with their widths, two pages each
 * bound to a PROFIBUS area with its row checks, and the rule of the Create SWAP button. Each
 * description is a function-local static, built on the first call and returned by reference for
 * the rest of the program. The check lists come from helpers that put a page's caption in front of
 * every message. The layout is stored by address, and MappingEditor tells the editors apart by
 * that address.
 */
#include "editors/mapping_editor_descriptions.h"

namespace tessaro {

namespace {

// Shorthand for a bound that does not depend on the area size, unlike CheckBound::areaSizePlus.
CheckBound fixed(qint64 value)
{
    return CheckBound::fixed(value);
}

// The swap codes an SDO value of 1, 2 or 4 bytes accepts.
const QList<SwapRangeForSize> kSdoSwapRanges = {{1, 0, 0}, {2, 0, 2}, {4, 0, 14}};

// The NByte values the OneOfCheck lets through, each with an entry in kSdoSwapRanges; the last
// numbers there for 2 and 4 bytes, 2 and 14 (0x0E), equal what swapMaskForSize returns for those
// sizes.
const QList<qint32> kSdoSizes = {1, 2, 4};

// The SDO server table's checks; the messages name the page and the area.
QList<RowCheck> sdoServerChecks(const QString& page, const QString& areaWord)
{
    // Every message starts with this prefix, e.g. "!! [SDO in Read (PROFIBUS IN)] CANOpen Index
    // must be between 0x2000 and 0x5FFF. "; the %1 of the address messages is left unfilled here.
    const QString prefix = QStringLiteral("!! [") + page + QStringLiteral("] ");
    // The first number of each check is the data column it reads, counted without N: Index 0,
    // SubIndex 1, nByte 2, Address PROFIBUS 3, Swap 4; the pair checks also name the nByte column
    // 2.
    return {
        {RangeCheck{0, fixed(0x2000), fixed(0x5FFF)},
         prefix + QStringLiteral("CANOpen Index must be between 0x2000 and 0x5FFF. ")},
        {RangeCheck{1, fixed(0), fixed(255)}, prefix + QStringLiteral("CANOpen SubIndex must be between 0 and 0xFF. ")},
        {OneOfCheck{2, kSdoSizes}, prefix + QStringLiteral("CANOpen SDO NByte must be 1 or 2 or 4. ")},
        // The server's addresses stop one below the area size.
        {RangeCheck{3, fixed(0), CheckBound::areaSizePlus(-1)},
         prefix + QStringLiteral("Address PROFIBUS must be between 0 and %1. ")},
        {EndInsideAreaCheck{3, 2},
         prefix + QStringLiteral("Address PROFIBUS plus NByte is major of N BYTE ") + areaWord + QStringLiteral(" (%1). ")},
        {SwapForSizeCheck{4, 2, kSdoSwapRanges}, prefix + QStringLiteral("Swap is not correct ")},
    };
}

// The SDO client table's checks. The texts stay exactly as the tool has always
// shown them, also where they name the other area: the first page's messages
// after the first say "ProfiBus IN (PROFIBUS OUT)", and "N BYTE IN" or
// "N BYTE OUT" in message 6 is the opposite of the area that bounds the page.
QList<RowCheck> sdoClientChecks(const QString& devicePage, const QString& page, qint32 lowestIndex,
                                const QString& indexBounds, const QString& areaWord)
{
    const QString devicePrefix = QStringLiteral("!! [") + devicePage + QStringLiteral("] ");
    const QString prefix = QStringLiteral("!! [") + page + QStringLiteral("] ");
    // Columns are shifted by one against the server's, as Device ID comes first: Index 1, nByte 3,
    // Address 4, Swap 5.
    return {
        {RangeCheck{0, fixed(1), fixed(127)}, devicePrefix + QStringLiteral("CANOpen Device ID must be between 1 and 127. ")},
        {RangeCheck{1, fixed(lowestIndex), fixed(0xFFFF)},
         prefix + QStringLiteral("CANOpen Index must be between ") + indexBounds + QStringLiteral(". ")},
        {RangeCheck{2, fixed(0), fixed(255)}, prefix + QStringLiteral("CANOpen SubIndex must be between 0 and 0xFF. ")},
        {OneOfCheck{3, kSdoSizes}, prefix + QStringLiteral("CANOpen SDO NByte must be 1 or 2 or 4. ")},
        // An address equal to the area size passes here and fails the next check.
        {RangeCheck{4, fixed(0), CheckBound::areaSizePlus(0)},
         prefix + QStringLiteral("Address PROFIBUS must be between 0 and %1. ")},
        {EndInsideAreaCheck{4, 3},
         prefix + QStringLiteral("Address PROFIBUS plus NByte is major of N BYTE ") + areaWord + QStringLiteral(" (%1). ")},
        {SwapForSizeCheck{5, 3, kSdoSwapRanges}, prefix + QStringLiteral("Swap is not correct ")},
    };
}

// The PDO table's checks, with Cob-ID in column 0, Dimension 1, Address PROFIBUS 2 and Swap 3;
// Dimension plays the part nByte plays in the SDO checks. The swap bound 0xFE is
// 0x80+0x40+0x20+0x10+0x08+0x04+0x02, the sum of the eight-position layout's bits.
QList<RowCheck> pdoChecks(const QString& page, const QString& cobIdWords, const QString& areaWord)
{
    const QString prefix = QStringLiteral("!! [") + page + QStringLiteral("] ");
    return {
        {RangeCheck{0, fixed(0x001), fixed(0x7FF)}, prefix + cobIdWords + QStringLiteral(" must be between 0x001 and 0x7FF. ")},
        {RangeCheck{1, fixed(1), fixed(8)}, prefix + QStringLiteral("CANOpen Dimension must be between 1 and 8. ")},
        {RangeCheck{2, fixed(0), CheckBound::areaSizePlus(0)},
         prefix + QStringLiteral("Address PROFIBUS must be between 0 and %1. ")},
        {EndInsideAreaCheck{2, 1},
         prefix + QStringLiteral("Address PROFIBUS plus Dimension is major of N BYTE ") + areaWord + QStringLiteral(" (%1). ")},
        // A PDO accepts every code of the eight-position layout, whatever its length.
        {RangeCheck{3, fixed(0), fixed(0xFE)}, prefix + QStringLiteral("Swap must be between 0x00 and 0xFE. ")},
    };
}

} // namespace

// The captions are statics declared before editor, so they exist when its pages and check messages
// are built from them.
const MappingEditorDescription& sdoServerEditor()
{
    static const QString read = QStringLiteral("SDO in Read (PROFIBUS IN)");
    static const QString write = QStringLiteral("SDO in Write (PROFIBUS OUT)");
    // Pages are given as page name, caption, grid name, area and checks; MappingEditor names each
    // tab's widget, tab text and grid from the first three.
    static const MappingEditorDescription editor{
        QStringLiteral("FSetSDOServerAccess"),
        QStringLiteral("Set SDO Server Access"),
        682,
        457,
        &sdoServerLayout(),
        {{QStringLiteral("N"), 40},
         {QStringLiteral("Index"), 85},
         {QStringLiteral("SubIndex"), 85},
         {QStringLiteral("nByte"), 64},
         {QStringLiteral("Address PROFIBUS"), 100},
         {QStringLiteral("Swap"), 64},
         {QStringLiteral("Mnemonic"), 200}},
        {{
            {QStringLiteral("TS_SDO_Read"), read, QStringLiteral("sga"), ProfibusArea::Input,
             sdoServerChecks(read, QStringLiteral("IN"))},
            {QStringLiteral("TS_SDO_Write"), write, QStringLiteral("sgb"), ProfibusArea::Output,
             sdoServerChecks(write, QStringLiteral("OUT"))},
        }},
        {SwapDialogKind::FourPosition, {0, 1, 2}, {{0, 0}, {1, 0}, {2, 2}}, 2, 4},
    };
    return editor;
}

// Unlike the server, the client binds its read page to the output area and its write page to the
// input area, as the captions say.
const MappingEditorDescription& sdoClientEditor()
{
    static const QString read = QStringLiteral("SDO in Read (PROFIBUS OUT)");
    static const QString write = QStringLiteral("SDO in Write (PROFIBUS IN)");
    // The swap rule's last number, 5, matches the Swap column of the client checks and its 3 their
    // nByte column, where the server rule has 4 and 2.
    static const MappingEditorDescription editor{
        QStringLiteral("FSetSDOClientAccess"),
        QStringLiteral("Set SDO Client Access"),
        741,
        437,
        &sdoClientLayout(),
        {{QStringLiteral("N"), 40},
         {QStringLiteral("Device ID"), 70},
         {QStringLiteral("Index"), 85},
         {QStringLiteral("SubIndex"), 85},
         {QStringLiteral("nByte"), 64},
         {QStringLiteral("Address PROFIBUS"), 100},
         {QStringLiteral("Swap"), 64},
         {QStringLiteral("Mnemonic"), 195}},
        {{
            // Read objects go to the bytes the master receives: the output area.
            {QStringLiteral("TS_SDO_Read"), read, QStringLiteral("sga"), ProfibusArea::Output,
             sdoClientChecks(read, QStringLiteral("ProfiBus IN (PROFIBUS OUT)"), 0x1000,
                             QStringLiteral("0x1000 and 0xFFFF"), QStringLiteral("IN"))},
            {QStringLiteral("TS_SDO_Write"), write, QStringLiteral("sgb"), ProfibusArea::Input,
             sdoClientChecks(write, write, 0, QStringLiteral("0 and 0xFFFF"), QStringLiteral("OUT"))},
        }},
        {SwapDialogKind::FourPosition, {0, 1, 2}, {{0, 0}, {1, 0}, {2, 0}, {3, 2}}, 3, 5},
    };
    return editor;
}

// Transmit PDOs go to the input area and Receive PDOs to the output area; only this editor uses
// the eight-position swap dialog.
const MappingEditorDescription& pdoEditor()
{
    static const QString transmit = QStringLiteral("Transmit PDO (PROFIBUS IN)");
    static const QString receive = QStringLiteral("Receive PDO (PROFIBUS OUT)");
    // Where the SDO rules give their nByte column, this rule has -1; its 3 matches the Swap column
    // of pdoChecks.
    static const MappingEditorDescription editor{
        QStringLiteral("FSetPDOAccess"),
        QStringLiteral("Set PDO Access"),
        744,
        442,
        &pdoLayout(),
        {{QStringLiteral("N"), 40},
         {QStringLiteral("Cob-ID"), 85},
         {QStringLiteral("Dimension"), 64},
         {QStringLiteral("Address PROFIBUS"), 100},
         {QStringLiteral("Swap"), 64},
         {QStringLiteral("Mnemonic"), 350}},
        {{
            {QStringLiteral("TS_PDO_Transmit"), transmit, QStringLiteral("sga"), ProfibusArea::Input,
             pdoChecks(transmit, QStringLiteral("CANOpen Cob-Id"), QStringLiteral("IN"))},
            {QStringLiteral("TS_PDO_Receive"), receive, QStringLiteral("sgb"), ProfibusArea::Output,
             // Two blanks after "Cob-Id", as this page has always shown it.
             pdoChecks(receive, QStringLiteral("CANOpen Cob-Id "), QStringLiteral("OUT"))},
        }},
        {SwapDialogKind::EightPosition, {0, 1}, {{0, 0}, {1, 0}}, -1, 3},
    };
    return editor;
}

} // namespace tessaro

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tessaro {

// The swap code of a mapping row: one byte whose bits join neighbouring byte
// positions of the mapped value into groups that the gateway swaps. A set bit
// joins its position with the next position to the right.

// The byte positions of a swap dialog, from left to right, with the bit of
// each; the last position has no bit (0).
struct SwapLayout {
    QStringList positionNames;
    QList<quint8> bits;

    int positionCount() const { return int(bits.size()); }
};

// Four positions, highest byte first, for SDO values of 1, 2 or 4 bytes.
const SwapLayout& fourPositionSwapLayout();
// Eight positions for PDO values; bit 0x01 belongs to no position.
const SwapLayout& eightPositionSwapLayout();

enum class SwapRole { NoSwap, Start, Swap, End };

// The role of every position of the layout for the code, left to right: a
// group reads START, SWAP for each inner position, then END.
QList<SwapRole> swapRoles(const SwapLayout& layout, quint8 code);

// "START", "SWAP", "END" or "NO SWAP".
QString swapRoleText(SwapRole role);

// Positions inside a group are shown in red, the others in black.
bool isGroupedRole(SwapRole role);

// The bits a value of that many bytes can use in the four-position layout:
// BYTE4 to BYTE1 above two bytes, only the pair BYTE2 and BYTE1 otherwise.
quint8 swapMaskForSize(quint8 sizeInBytes);

// The text a swap dialog writes into a Swap cell: "0x" and two upper-case digits.
QString swapCodeText(quint8 code);

} // namespace tessaro

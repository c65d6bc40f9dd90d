/*
 * Defines the two byte-position layouts of the swap dialogs and turns a swap code into the role of
 * each position, a colour choice and the text written into a Swap cell.
 */
#include "editors/swap_code.h"

namespace tessaro {

const SwapLayout& fourPositionSwapLayout()
{
    static const SwapLayout layout{
        {QStringLiteral("BYTE4"), QStringLiteral("BYTE3"), QStringLiteral("BYTE2"), QStringLiteral("BYTE1")},
        {0x08, 0x04, 0x02, 0x00},
    };
    return layout;
}

const SwapLayout& eightPositionSwapLayout()
{
    static const SwapLayout layout{
        {QStringLiteral("BYTE1"), QStringLiteral("BYTE2"), QStringLiteral("BYTE3"), QStringLiteral("BYTE4"),
         QStringLiteral("BYTE5"), QStringLiteral("BYTE6"), QStringLiteral("BYTE7"), QStringLiteral("BYTE8")},
        {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x00},
    };
    return layout;
}

QList<SwapRole> swapRoles(const SwapLayout& layout, quint8 code)
{
    QList<SwapRole> roles;
    bool previousSet = false;
    for (const quint8 bit : layout.bits) {
        // The last position's bit is 0, so it can only end a group. Four-position layout, code
        // 0x0C: BYTE4 is START, BYTE3 SWAP, BYTE2 END (0x02 unset, previous set), BYTE1 NO SWAP.
        const bool ownSet = bit != 0 && (code & bit) != 0;
        if (ownSet)
            roles << (previousSet ? SwapRole::Swap : SwapRole::Start);
        else
            roles << (previousSet ? SwapRole::End : SwapRole::NoSwap);
        previousSet = ownSet;
    }
    return roles;
}

QString swapRoleText(SwapRole role)
{
    switch (role) {
    case SwapRole::Start:
        return QStringLiteral("START");
    case SwapRole::Swap:
        return QStringLiteral("SWAP");
    case SwapRole::End:
        return QStringLiteral("END");
    case SwapRole::NoSwap:
        break;
    }
    return QStringLiteral("NO SWAP");
}

bool isGroupedRole(SwapRole role)
{
    return role != SwapRole::NoSwap;
}

quint8 swapMaskForSize(quint8 sizeInBytes)
{
    // Every size of 2 or less, 1 included, gets 0x02.
    return sizeInBytes > 2 ? 0x0E : 0x02;
}

QString swapCodeText(quint8 code)
{
    // Code 0x0C gives "0x0C", code 2 gives "0x02".
    return QStringLiteral("0x") + QString::number(code, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

} // namespace tessaro

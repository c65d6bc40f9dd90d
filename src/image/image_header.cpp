/*
 * Holds the position, width and default of each header field, and turns an ImageHeader's values
 * into the 2048 header bytes. kLayout drives both the constructor, which loads every default, and
 * bytes(), which writes each non-reserved field little-endian at its offset and then writes the
 * checksum over the bytes before it. Both headerFieldLayout and m_values are indexed by the enum
 * value. A static_assert therefore rejects any layout whose entries are out of enum order, leave
 * gaps or overlaps, or do not end at 2048.
 */
#include "image/image_header.h"

#include "image/little_endian.h"
#include "project/communication_settings.h"

#include <QtGlobal>

namespace tessaro {

namespace {

using F = HeaderField;
using K = HeaderValueKind;

// Each entry sits at the index of its HeaderField, so kLayout[int(field)] is that field's layout.
// The defaults here are the values every new ImageHeader starts from.
constexpr std::array<HeaderFieldLayout, kHeaderFieldCount> kLayout = {{
    {F::CanBitRate, 0, 4, 250000, K::BitRate, "CAN bit rate (Can_Baud)"},
    {F::CanBitRateCopy, 4, 4, 250000, K::BitRate, "CAN bit rate, copy"},
    {F::Fixed9600, 8, 4, 9600, K::Number, "fixed value"},
    {F::Reserved12, 12, 16, 0, K::Reserved, "reserved"},
    {F::Fixed1000, 28, 4, 1000, K::Number, "fixed value"},
    {F::Fixed100, 32, 4, 100, K::Number, "fixed value"},
    {F::Reserved36, 36, 4, 0, K::Reserved, "reserved"},
    {F::ProfibusStation, 40, 4, 0, K::Number, "PROFIBUS station address (Profi_ID)"},
    {F::AreaBytes44, 44, 4, 0, K::Number, "input area size (Profi_NB_IN; objects map: output-area count)"},
    {F::AreaBytes48, 48, 4, 0, K::Number, "output area size (Profi_NB_OUT; objects map: input-area count)"},
    {F::CanNodeId, 52, 4, 0, K::Number, "CANopen node ID (Can_Dev_Id)"},
    {F::OptionFlags, 56, 4, 0, K::OptionFlags, "option flags"},
    {F::NetworkStartDelay, 60, 4, 0, K::Milliseconds, "network start delay (Can_Del_Net x 1000)"},
    {F::SdoClientTimeout, 64, 4, 0, K::Number, "SDO client time-out, 0.1 ms units (Time_Out_SDO)"},
    {F::SdoServerTableAddress, 68, 4, 0, K::TableAddress, "SDO server table address"},
    {F::SdoServerInRows, 72, 4, 0, K::RowCount, "SDO server rows, ProfiBUS_IN"},
    {F::SdoServerOutRows, 76, 4, 0, K::RowCount, "SDO server rows, ProfiBUS_OUT"},
    {F::SdoClientTableAddress, 80, 4, 0, K::TableAddress, "SDO client table address"},
    {F::SdoClientInRows, 84, 4, 0, K::RowCount, "SDO client rows, ProfiBUS_IN"},
    {F::SdoClientOutRows, 88, 4, 0, K::RowCount, "SDO client rows, ProfiBUS_OUT"},
    {F::PdoTableAddress, 92, 4, 0, K::TableAddress, "PDO table address"},
    {F::PdoOutRows, 96, 4, 0, K::RowCount, "PDO rows, Profi_OUT_to_TPDO"},
    {F::PdoInRows, 100, 4, 0, K::RowCount, "PDO rows, Profi_IN_to_TPDO"},
    {F::NodeGuardTableAddress, 104, 4, 0, K::TableAddress, "node guarding table address"},
    {F::NodeGuardRows, 108, 4, 0, K::RowCount, "node guarding rows"},
    {F::StartUpCommandPosition, 112, 2, 0, K::Number, "start-up command position (Com_Start_Up)"},
    {F::StartUpStatusPosition, 114, 2, 0, K::Number, "start-up status position (Status_Start_Up)"},
    {F::SdoClientPollDelay, 116, 4, 0, K::Milliseconds, "SDO client poll delay (Delay_Polls)"},
    {F::SdoClientFlags, 120, 2, 0, K::SdoClientFlags, "SDO client flags"},
    {F::SdoCancelAfter, 122, 2, 0, K::Number, "SDO client cancel after (SDO_CancData_Times)"},
    {F::HeartbeatTime, 124, 4, 0, K::Milliseconds, "heartbeat time (Can_HB_Time)"},
    {F::SyncPeriod, 128, 4, 0, K::Number, "SYNC period, microseconds (Sync_Time x 1000)"},
    {F::TsdoNodeIdPosition, 132, 1, 0, K::Number, "triggered SDO node ID position (TSDO_ID)"},
    {F::TsdoIndexPosition, 133, 1, 0, K::Number, "triggered SDO index position (TSDO_Index)"},
    {F::TsdoSubIndexPosition, 134, 1, 0, K::Number, "triggered SDO subindex position (TSDO_Sub)"},
    {F::TsdoWriteDataPosition, 135, 1, 0, K::Number, "triggered SDO write data position (TSDO_WByte)"},
    {F::TsdoByteCountPosition, 136, 1, 0, K::Number, "triggered SDO byte count position (TSDO_NByte)"},
    {F::TsdoReadWritePosition, 137, 1, 0, K::Number, "triggered SDO read/write position (TSDO_R_W)"},
    {F::TsdoTriggerPosition, 138, 1, 0, K::Number, "triggered SDO trigger position (TSDO_Trig)"},
    {F::TsdoReadDataPosition, 139, 1, 0, K::Number, "triggered SDO read data position (TSDO_RByte)"},
    {F::TsdoStatusPosition, 140, 1, 0, K::Number, "triggered SDO status position (TSDO_Status)"},
    {F::Reserved141, 141, 3, 0, K::Reserved, "reserved"},
    {F::RpdoTimeout, 144, 4, 0, K::Milliseconds, "RPDO time-out (RPDO_TimeOut_Time)"},
    {F::TpdoSyncCount, 148, 4, 0, K::Number, "SYNCs between TPDOs (TPDO_Num_Sync)"},
    {F::ChangeIdSdoIndex, 152, 4, 0, K::ObjectIndex, "change-ID SDO index (Index_SDO_CHANGE_ID)"},
    {F::ObjectsMapOption, 156, 4, 0, K::Number, "objects map (GDS_PDO)"},
    {F::Reserved160, 160, 572, 0, K::Reserved, "reserved"},
    {F::Reserved732, 732, 32, 0, K::Reserved, "reserved"},
    {F::Reserved764, 764, 256, 0, K::Reserved, "reserved"},
    {F::Reserved1020, 1020, 1024, 0, K::Reserved, "reserved"},
    {F::Checksum, kChecksumOffset, 4, 0, K::Checksum, "checksum"},
}};

constexpr bool layoutIsInFieldOrderAndContiguous()
{
    int next = 0;
    for (int i = 0; i < kHeaderFieldCount; ++i) {
        // For example, Fixed9600 is entry 2 and must start at 8, the 4 + 4 bytes of the two
        // bit-rate fields before it.
        if (int(kLayout[i].field) != i || kLayout[i].offset != next)
            return false;
        next += kLayout[i].size;
    }
    // The last entry, the checksum at 2044 with width 4, must end exactly at 2048.
    return next == kImageHeaderSize;
}
static_assert(layoutIsInFieldOrderAndContiguous(), "the header fields must cover the 2048 bytes in offset order");

} // namespace

const std::array<HeaderFieldLayout, kHeaderFieldCount>& imageHeaderLayout()
{
    return kLayout;
}

const HeaderFieldLayout& headerFieldLayout(HeaderField field)
{
    return kLayout[int(field)];
}

const std::array<FlagName, 10>& optionFlagNames()
{
    using P = ParGenField;
    // Built on the first call and kept. The masks run from 0x001 to 0x200, which is also the order
    // in which flagWord lists the set flags.
    static const std::array<FlagName, 10> names = {{
        {kFlagSetOperational, parGenElementName(P::Can_Set_Ope)},
        {kFlagNetworkStart, parGenElementName(P::Can_Net_Start)},
        {kFlagStartUp, parGenElementName(P::En_Start_Up)},
        {kFlagNodeGuarding, parGenElementName(P::Node_Guard)},
        {kFlagSync, parGenElementName(P::Enable_Sync)},
        {kFlagTriggeredSdo, parGenElementName(P::TSDO_Enable)},
        {kFlagRpdoTimeout, parGenElementName(P::RPDO_TimeOut)},
        // TPDO_Send sets exactly one of these two.
        {kFlagTpdoOnChange, QStringLiteral("TPDO_on_change")},
        {kFlagTpdoOnSync, QStringLiteral("TPDO_on_SYNC")},
        {kFlagChangeIdBySdo, parGenElementName(P::En_SDO_CHANGE_ID)},
    }};
    return names;
}

const std::array<FlagName, 2>& sdoClientFlagNames()
{
    static const std::array<FlagName, 2> names = {{
        {kFlagWriteOnChange, parGenElementName(ParGenField::Write_on_Change)},
        {kFlagCancelData, parGenElementName(ParGenField::SDO_CancData)},
    }};
    return names;
}

quint32 canBitRateForCode(quint32 code)
{
    // Only the low byte selects the rate, so a code of 0x105 reads as 5 and gives 250000.
    switch (code & 0xFF) {
    case 0: return 100000;
    case 1: return 20000;
    case 2: return 50000;
    case 3: return 100000;
    case 4: return 125000;
    case 5: return 250000;
    case 6: return 500000;
    case 7: return 800000;
    case 8: return 1000000;
    // Any code from 9 to 255 falls back to 250000, the same value as the layout default for both
    // bit-rate fields.
    default: return 250000;
    }
}

ImageHeader::ImageHeader()
{
    // The layout covers every field, so this loop sets every entry of m_values, reserved ones and
    // the checksum included, and none is left uninitialised.
    for (const HeaderFieldLayout& f : kLayout)
        m_values[int(f.field)] = f.defaultValue;
}

QByteArray ImageHeader::bytes() const
{
    // Starting from all zeros is what leaves the reserved areas zero, since the loop below never
    // writes them.
    QByteArray header(kImageHeaderSize, '\0');
    for (const HeaderFieldLayout& f : kLayout) {
        // Reserved areas stay zero whatever value is stored for them. The checksum depends on
        // every other byte, so it is written only after they are all in place.
        if (f.kind == HeaderValueKind::Reserved || f.kind == HeaderValueKind::Checksum)
            continue;
        writeLittleEndian(header, f.offset, m_values[int(f.field)], f.size);
    }
    // Computed from the finished bytes, so any value set in the Checksum field is ignored.
    writeLittleEndian(header, kChecksumOffset, headerChecksum(header), 4);
    return header;
}

quint32 headerChecksum(const QByteArray& header)
{
    quint32 sum = 0;
    // Sums bytes 0 to 2043 as unsigned values, so a byte 0xFF adds 255 rather than -1. Even with
    // all 2044 bytes at 255 the sum is 521220, far from quint32 overflow.
    for (int i = 0; i < kChecksumOffset; ++i)
        sum += quint8(header[i]);
    return sum;
}

} // namespace tessaro

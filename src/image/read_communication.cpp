/*
 * Fills the image header from the ParGen settings in two passes. The first pass reads the elements
 * the header cannot do without through `need` and checks its failure once, after all of them, so
 * the function stops before any optional field is written. The second pass copies optional numbers
 * and flags; a missing or non-integer element leaves that field as it was. With the objects map
 * on, the area byte counts and start-up positions come from the map instead of the document.
 */
#include "image/read_communication.h"

namespace tessaro {

namespace {

// Values wider than their field keep only the low bits, for example a text of 300 (0x12C) masked
// with kLow8 gives 44 (0x2C).
constexpr quint32 kLow8 = 0xFF;
constexpr quint32 kLow16 = 0xFFFF;

} // namespace

Failure Read_Communication(const std::optional<CommunicationSettings>& settings, const ObjectsMap& map,
                           ImageHeader& header)
{
    using F = HeaderField;
    using P = ParGenField;
    // Without ParGen.xml nothing fails and the header keeps every default.
    if (!settings)
        return std::nullopt;
    FirstFailure need;
    const auto required = [&need, &settings](P element) { return need(settings->required(element)); };

    header.set(F::CanNodeId, required(P::Can_Dev_Id) & kLow8);
    // The code is converted once and the same rate goes into both header fields.
    const quint32 bitRate = canBitRateForCode(required(P::Can_Baud));
    header.set(F::CanBitRate, bitRate);
    header.set(F::CanBitRateCopy, bitRate);
    // Both must be integers; they count as options like every other flag.
    if ((required(P::Can_Set_Ope) & kLow8) == 1)
        header.setBits(F::OptionFlags, kFlagSetOperational);
    if ((required(P::Can_Net_Start) & kLow8) == 1)
        header.setBits(F::OptionFlags, kFlagNetworkStart);
    // The delay is masked to a byte before the factor, so 5 gives 5000 and 300 gives 44000.
    header.set(F::NetworkStartDelay, (required(P::Can_Del_Net) & kLow8) * 1000);
    header.set(F::SdoClientTimeout, required(P::Time_Out_SDO) & kLow16);
    header.set(F::ProfibusStation, required(P::Profi_ID) & kLow8);
    // With the map on, Profi_NB_IN and Profi_NB_OUT are not read at all, so their absence is no
    // error.
    if (map.enabled) {
        // The device firmware reads the counters in this pairing: the output-area
        // count at 44, the input-area count at 48.
        header.set(F::AreaBytes44, quint32(map.outputAreaCounter) & kLow8);
        header.set(F::AreaBytes48, quint32(map.inputAreaCounter) & kLow8);
    } else {
        header.set(F::AreaBytes44, required(P::Profi_NB_IN) & kLow8);
        header.set(F::AreaBytes48, required(P::Profi_NB_OUT) & kLow8);
    }
    // The first failure among the required reads is returned.
    if (need.failure())
        return need.failure();

    // The mask is applied before the factor, for example Sync_Time 0x12345 becomes 0x2345 and then
    // 0x2345 * 1000.
    const auto value = [&settings, &header](P element, F field, quint32 mask, quint32 factor = 1) {
        if (const auto number = settings->number(element))
            header.set(field, (*number & mask) * factor);
    };
    // An option that is off leaves the field untouched; only TPDO_Send below also clears a bit.
    const auto flag = [&settings, &header](P element, F field, quint32 bit) {
        if (settings->option(element))
            header.setBits(field, bit);
    };

    flag(P::En_Start_Up, F::OptionFlags, kFlagStartUp);
    // Map positions keep 16 bits, while positions taken from the document keep only 8.
    if (map.enabled) {
        header.set(F::StartUpCommandPosition, quint32(map.startUpCommandPosition) & kLow16);
        header.set(F::StartUpStatusPosition, quint32(map.startUpStatusPosition) & kLow16);
    } else {
        value(P::Com_Start_Up, F::StartUpCommandPosition, kLow8);
        value(P::Status_Start_Up, F::StartUpStatusPosition, kLow8);
    }
    // Only the low byte is stored, so 0x101 gives 1, which matches how option() decides whether
    // the map is on.
    value(P::GDS_PDO, F::ObjectsMapOption, kLow8);
    value(P::Can_HB_Time, F::HeartbeatTime, kLow16);
    value(P::Delay_Polls, F::SdoClientPollDelay, kLow16);
    flag(P::Write_on_Change, F::SdoClientFlags, kFlagWriteOnChange);
    flag(P::Node_Guard, F::OptionFlags, kFlagNodeGuarding);
    flag(P::Enable_Sync, F::OptionFlags, kFlagSync);
    value(P::Sync_Time, F::SyncPeriod, kLow16, 1000);
    flag(P::TSDO_Enable, F::OptionFlags, kFlagTriggeredSdo);
    value(P::TSDO_ID, F::TsdoNodeIdPosition, kLow8);
    value(P::TSDO_Index, F::TsdoIndexPosition, kLow8);
    value(P::TSDO_Sub, F::TsdoSubIndexPosition, kLow8);
    value(P::TSDO_WByte, F::TsdoWriteDataPosition, kLow8);
    value(P::TSDO_NByte, F::TsdoByteCountPosition, kLow8);
    value(P::TSDO_R_W, F::TsdoReadWritePosition, kLow8);
    value(P::TSDO_Trig, F::TsdoTriggerPosition, kLow8);
    value(P::TSDO_RByte, F::TsdoReadDataPosition, kLow8);
    value(P::TSDO_Status, F::TsdoStatusPosition, kLow8);
    flag(P::SDO_CancData, F::SdoClientFlags, kFlagCancelData);
    value(P::SDO_CancData_Times, F::SdoCancelAfter, kLow8);
    flag(P::RPDO_TimeOut, F::OptionFlags, kFlagRpdoTimeout);
    value(P::RPDO_TimeOut_Time, F::RpdoTimeout, kLow16);
    // Exactly one of the two send modes is set; anything but 1, a missing
    // element included, means on data change.
    if (settings->option(P::TPDO_Send)) {
        header.setBits(F::OptionFlags, kFlagTpdoOnSync);
        header.clearBits(F::OptionFlags, kFlagTpdoOnChange);
    } else {
        header.setBits(F::OptionFlags, kFlagTpdoOnChange);
        header.clearBits(F::OptionFlags, kFlagTpdoOnSync);
    }
    value(P::TPDO_Num_Sync, F::TpdoSyncCount, kLow8);
    flag(P::En_SDO_CHANGE_ID, F::OptionFlags, kFlagChangeIdBySdo);
    value(P::Index_SDO_CHANGE_ID, F::ChangeIdSdoIndex, kLow16);
    return std::nullopt;
}

} // namespace tessaro

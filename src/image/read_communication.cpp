#include "image/read_communication.h"

#include "project/document_fields.h"

namespace tessaro {

namespace {

constexpr quint32 kLow8 = 0xFF;
constexpr quint32 kLow16 = 0xFFFF;

bool isOne(quint32 value)
{
    return (value & kLow8) == 1;
}

} // namespace

Failure Read_Communication(const LoadedDocument& parGen, const ObjectsMap& map, ImageHeader& header)
{
    using F = HeaderField;
    if (!parGen.exists())
        return std::nullopt;
    DocumentFields fields = DocumentFields::childElementsOf(*parGen.root, parGen.path);

    header.set(F::CanNodeId, fields.required("Can_Dev_Id") & kLow8);
    const quint32 bitRate = canBitRateForCode(fields.required("Can_Baud"));
    header.set(F::CanBitRate, bitRate);
    header.set(F::CanBitRateCopy, bitRate);
    if (isOne(fields.required("Can_Set_Ope")))
        header.setBits(F::OptionFlags, kFlagSetOperational);
    if (isOne(fields.required("Can_Net_Start")))
        header.setBits(F::OptionFlags, kFlagNetworkStart);
    header.set(F::NetworkStartDelay, (fields.required("Can_Del_Net") & kLow8) * 1000);
    header.set(F::SdoClientTimeout, fields.required("Time_Out_SDO") & kLow16);
    header.set(F::ProfibusStation, fields.required("Profi_ID") & kLow8);
    if (map.enabled) {
        // The device firmware reads the counters in this pairing: the output-area
        // count at 44, the input-area count at 48.
        header.set(F::AreaBytes44, quint32(map.outputAreaCounter) & kLow8);
        header.set(F::AreaBytes48, quint32(map.inputAreaCounter) & kLow8);
    } else {
        header.set(F::AreaBytes44, fields.required("Profi_NB_IN") & kLow8);
        header.set(F::AreaBytes48, fields.required("Profi_NB_OUT") & kLow8);
    }
    if (fields.failure())
        return fields.failure();

    const auto value = [&fields, &header](const char* element, F field, quint32 mask, quint32 factor = 1) {
        if (const auto number = fields.optional(element))
            header.set(field, (*number & mask) * factor);
    };
    const auto flag = [&fields, &header](const char* element, F field, quint32 bit) {
        if (isOne(fields.optional(element).value_or(0)))
            header.setBits(field, bit);
    };

    flag("En_Start_Up", F::OptionFlags, kFlagStartUp);
    if (map.enabled) {
        header.set(F::StartUpCommandPosition, quint32(map.startUpCommandPosition) & kLow16);
        header.set(F::StartUpStatusPosition, quint32(map.startUpStatusPosition) & kLow16);
    } else {
        value("Com_Start_Up", F::StartUpCommandPosition, kLow8);
        value("Status_Start_Up", F::StartUpStatusPosition, kLow8);
    }
    value("GDS_PDO", F::ObjectsMapOption, kLow8);
    value("Can_HB_Time", F::HeartbeatTime, kLow16);
    value("Delay_Polls", F::SdoClientPollDelay, kLow16);
    flag("Write_on_Change", F::SdoClientFlags, kFlagWriteOnChange);
    flag("Node_Guard", F::OptionFlags, kFlagNodeGuarding);
    flag("Enable_Sync", F::OptionFlags, kFlagSync);
    value("Sync_Time", F::SyncPeriod, kLow16, 1000);
    flag("TSDO_Enable", F::OptionFlags, kFlagTriggeredSdo);
    value("TSDO_ID", F::TsdoNodeIdPosition, kLow8);
    value("TSDO_Index", F::TsdoIndexPosition, kLow8);
    value("TSDO_Sub", F::TsdoSubIndexPosition, kLow8);
    value("TSDO_WByte", F::TsdoWriteDataPosition, kLow8);
    value("TSDO_NByte", F::TsdoByteCountPosition, kLow8);
    value("TSDO_R_W", F::TsdoReadWritePosition, kLow8);
    value("TSDO_Trig", F::TsdoTriggerPosition, kLow8);
    value("TSDO_RByte", F::TsdoReadDataPosition, kLow8);
    value("TSDO_Status", F::TsdoStatusPosition, kLow8);
    flag("SDO_CancData", F::SdoClientFlags, kFlagCancelData);
    value("SDO_CancData_Times", F::SdoCancelAfter, kLow8);
    flag("RPDO_TimeOut", F::OptionFlags, kFlagRpdoTimeout);
    value("RPDO_TimeOut_Time", F::RpdoTimeout, kLow16);
    // Exactly one of the two send modes is set; anything but 1, a missing
    // element included, means on data change.
    if (isOne(fields.optional("TPDO_Send").value_or(0))) {
        header.setBits(F::OptionFlags, kFlagTpdoOnSync);
        header.clearBits(F::OptionFlags, kFlagTpdoOnChange);
    } else {
        header.setBits(F::OptionFlags, kFlagTpdoOnChange);
        header.clearBits(F::OptionFlags, kFlagTpdoOnSync);
    }
    value("TPDO_Num_Sync", F::TpdoSyncCount, kLow8);
    flag("En_SDO_CHANGE_ID", F::OptionFlags, kFlagChangeIdBySdo);
    value("Index_SDO_CHANGE_ID", F::ChangeIdSdoIndex, kLow16);
    return std::nullopt;
}

} // namespace tessaro

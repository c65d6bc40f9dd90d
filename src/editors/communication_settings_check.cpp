#include "editors/communication_settings_check.h"

#include "project/integer_text.h"

namespace tessaro {

namespace {

using enum ParGenField;

struct AddressCheck {
    ParGenField field;
    const char* message;  // followed by the bound and ". "
    bool inputArea;       // bounded by the input area, else by the output area
    int belowSize;        // how far the highest address lies below the area size
};

// The triggered SDO: where the gateway finds each part of the request in the
// input area and puts the answer in the output area. The two data fields are
// four bytes long and the index two; the bounds of the other parts take in the
// area size itself, which documents already saved may hold.
const AddressCheck kTriggeredSdoChecks[] = {
    {TSDO_ID, "Error!! Trigger SDO ID address must be between 0 and ", true, 0},
    {TSDO_Index, "Error!! Trigger SDO Index address must be between 0 and ", true, 1},
    {TSDO_Sub, "Error!! Trigger SDO SubIndex address must be between 0 and ", true, 0},
    {TSDO_WByte, "Error!! Trigger SDO Write Byte address must be between 0 and ", true, 4},
    {TSDO_NByte, "Error!! Trigger SDO Number Byte address must be between 0 and ", true, 0},
    {TSDO_R_W, "Error!! Trigger SDO Read or Write address must be between 0 and ", true, 0},
    {TSDO_Trig, "Error!! Trigger SDO Trigger address must be between 0 and ", true, 0},
    {TSDO_RByte, "Error!! Trigger SDO Read Byte address must be between 0 and ", false, 4},
    {TSDO_Status, "Error!! Trigger SDO Status address must be between 0 and ", false, 0},
};

QString withBound(const char* message, qint32 bound)
{
    return QString::fromLatin1(message) + QString::number(bound) + QStringLiteral(". ");
}

} // namespace

std::optional<CommunicationCheckFailure> checkCommunicationSettings(const ParGenValues& values)
{
    using enum ParGenField;
    using Failed = CommunicationCheckFailure;
    const auto number = [&](ParGenField field) { return integerTextOr(values[field], -1); };
    const auto outside = [&](ParGenField field, qint32 low, qint32 high) {
        const qint32 n = number(field);
        return n < low || n > high;
    };

    if (outside(Can_Baud, 1, 8))
        return Failed{Can_Baud, QStringLiteral("Error!! CANOpen Baudrate 10K is not supported")};
    if (outside(Can_Dev_Id, 1, 127))
        return Failed{Can_Dev_Id, QStringLiteral("Error!! CANOpen address must be between 1 and 127. ")};
    if (outside(Profi_ID, 1, 125))
        return Failed{Profi_ID, QStringLiteral("Error!! ProfiBus address must be between 1 and 125. ")};
    if (outside(Profi_NB_IN, 0, kProfibusAreaBytes))
        return Failed{Profi_NB_IN, QStringLiteral("Error!! ProfiBus N Byte IN must be between 0 and 244. ")};
    if (outside(Profi_NB_OUT, 0, kProfibusAreaBytes))
        return Failed{Profi_NB_OUT, QStringLiteral("Error!! ProfiBus N Byte OUT must be between 0 and 244. ")};
    const qint32 in = number(Profi_NB_IN);
    const qint32 out = number(Profi_NB_OUT);

    // The start-up write value goes to the master, its status comes from it.
    if (values.flag(En_Start_Up)) {
        if (outside(Com_Start_Up, 0, out - 1))
            return Failed{Com_Start_Up, withBound("Error!! The Write Start-Up must be between 0 and ", out - 1)};
        if (outside(Status_Start_Up, 0, in - 1))
            return Failed{Status_Start_Up, withBound("Error!! The Read Status Start-Up must be between 0 and ", in - 1)};
    }
    if (outside(Can_HB_Time, 0, 10000))
        return Failed{Can_HB_Time, QStringLiteral("Error!! Producer Heartbeat Time must be between 0 and 10000. ")};
    if (outside(Time_Out_SDO, 0, 65535))
        return Failed{Time_Out_SDO, QStringLiteral("Error!! Time Out SDO Client must be between 0 and 65535. ")};
    if (outside(Delay_Polls, 0, 60000))
        return Failed{Delay_Polls, QStringLiteral("Error!! Delay Between Polls must be between 0 and 60000. ")};
    // The SYNC period is checked whether or not the gateway produces SYNC.
    if (outside(Sync_Time, 0, 60000))
        return Failed{Sync_Time, QStringLiteral("Error!! Sync Time must be between 0 and 60000 ms. ")};
    if (values.flag(TSDO_Enable)) {
        for (const AddressCheck& check : kTriggeredSdoChecks) {
            const qint32 bound = (check.inputArea ? in : out) - check.belowSize;
            if (outside(check.field, 0, bound))
                return Failed{check.field, withBound(check.message, bound)};
        }
    }
    if (values.flag(SDO_CancData) && outside(SDO_CancData_Times, 1, 50))
        return Failed{SDO_CancData_Times, QStringLiteral(
            "Error!! Consecutive time for the cancellation of the SDO data must be between 1 and 50")};
    if (values.flag(RPDO_TimeOut) && outside(RPDO_TimeOut_Time, 0, 60000))
        return Failed{RPDO_TimeOut_Time, QStringLiteral("Error!! RPDO TimeOut must be between 0 and 60000 ms.")};
    if (values[TPDO_Send] == QLatin1String("1") && outside(TPDO_Num_Sync, 1, 240))
        return Failed{TPDO_Num_Sync, QStringLiteral("Error!! TPDO Number of Sync to send the PDO must be between 1 and 240.")};
    return std::nullopt;
}

} // namespace tessaro

#pragma once

#include "project/error.h"
#include "project/stored_value.h"

#include <QString>

#include <array>
#include <optional>

namespace tessaro {

// ParGen.xml: the communication settings of a project, 38 elements under the
// root Par_Gen, each holding only text.

// The elements in document order.
enum class ParGenField : int {
    Can_Dev_Id, Can_Baud, Can_Set_Ope, Can_Net_Start, Can_Del_Net, Can_HB_Time,
    En_Start_Up, Com_Start_Up, Status_Start_Up, Time_Out_SDO, Delay_Polls,
    Write_on_Change, Node_Guard, Enable_Sync, Sync_Time, TSDO_Enable, TSDO_ID,
    TSDO_Index, TSDO_Sub, TSDO_WByte, TSDO_NByte, TSDO_R_W, TSDO_Trig, TSDO_RByte,
    TSDO_Status, SDO_CancData, SDO_CancData_Times, RPDO_TimeOut, RPDO_TimeOut_Time,
    TPDO_Send, TPDO_Num_Sync, Profi_ID, Profi_Baud, Profi_NB_IN, Profi_NB_OUT,
    GDS_PDO, En_SDO_CHANGE_ID, Index_SDO_CHANGE_ID,
};
inline constexpr int kParGenElementCount = 38;

enum class ParGenForm {
    Flag,            // "1" on, anything else off
    IntegerText,     // shown and stored as typed
    ListIndex,       // decimal position in a fixed list of the editor
    DecimalInteger,  // the delay spin box
    SendMode,        // TPDO_Send: "0" on data change, "1" on SYNC
};

struct ParGenElement {
    const char* name;
    ParGenForm form;
    const char* newValue;      // in a document created from a missing file
    const char* missingValue;  // when the editor finds the element absent; nullptr: a load error
};

const ParGenElement& parGenElement(ParGenField field);
// The element's name in the document ("Profi_NB_IN").
QString parGenElementName(ParGenField field);
QString parGenRootName();

// The settings as stored, read once: every element's text and number.
class CommunicationSettings {
public:
    CommunicationSettings(QString path, std::array<StoredValue, kParGenElementCount> values);

    const QString& path() const { return m_path; }
    const StoredValue& value(ParGenField field) const { return m_values[int(field)]; }
    // The number, nothing when the element is missing or not an integer.
    std::optional<quint32> number(ParGenField field) const { return value(field).number(); }
    // The number of an element the reader cannot do without; the error names
    // the file and the element.
    Result<quint32> required(ParGenField field) const;
    // An option of the device is on when the low 8 bits of its number are 1;
    // a missing element or one that is not an integer is off. The image, the
    // GSD and the area map decide every option this way, so that they describe
    // the image the device gets.
    bool option(ParGenField field) const { return (number(field).value_or(0) & 0xFF) == 1; }

private:
    QString m_path;
    std::array<StoredValue, kParGenElementCount> m_values;
};

// Reads ParGen.xml; nothing when there is no file at the path. A file that
// cannot be read as a project document is an error naming it.
Result<std::optional<CommunicationSettings>> readCommunicationSettings(const QString& path);

} // namespace tessaro

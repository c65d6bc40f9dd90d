#pragma once

#include "project/error.h"

#include <QString>

#include <array>
#include <optional>

namespace tessaro {

// ParGen.xml: the communication settings of a project, 38 elements under the
// root Par_Gen, each holding only text.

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
    const char* missingValue;  // when the element is absent; nullptr: a load error
};

inline constexpr int kParGenElementCount = 38;

// The elements in document order.
const std::array<ParGenElement, kParGenElementCount>& parGenElements();

// Positions of the elements in parGenElements() and in ParGenValues.
enum ParGenField : int {
    Can_Dev_Id, Can_Baud, Can_Set_Ope, Can_Net_Start, Can_Del_Net, Can_HB_Time,
    En_Start_Up, Com_Start_Up, Status_Start_Up, Time_Out_SDO, Delay_Polls,
    Write_on_Change, Node_Guard, Enable_Sync, Sync_Time, TSDO_Enable, TSDO_ID,
    TSDO_Index, TSDO_Sub, TSDO_WByte, TSDO_NByte, TSDO_R_W, TSDO_Trig, TSDO_RByte,
    TSDO_Status, SDO_CancData, SDO_CancData_Times, RPDO_TimeOut, RPDO_TimeOut_Time,
    TPDO_Send, TPDO_Num_Sync, Profi_ID, Profi_Baud, Profi_NB_IN, Profi_NB_OUT,
    GDS_PDO, En_SDO_CHANGE_ID, Index_SDO_CHANGE_ID,
};

// The values as the editor holds them, each in the text form it is written in:
// flags "1" or "0", list indexes and the delay as decimal numbers, every other
// value as typed.
struct ParGenValues {
    std::array<QString, kParGenElementCount> text;

    QString& operator[](ParGenField f) { return text[f]; }
    const QString& operator[](ParGenField f) const { return text[f]; }
    bool flag(ParGenField f) const { return text[f] == QLatin1String("1"); }

    // The values of a document created from a missing file.
    static ParGenValues forNewDocument();
};

struct ParGenReadResult {
    ParGenValues values;
    // A load error stops reading at its element; the values read before it are
    // in `values`, the others are those passed in as `shown`.
    std::optional<Error> error;
};

// Reads ParGen.xml the way the communication settings editor does. A missing
// file gives the new-document values and no error. `shown` are the values the
// editor showed before; they stay where reading stops early.
ParGenReadResult readParGenForEditor(const QString& path, const ParGenValues& shown);

// Writes all 38 elements in document order, through the safe save.
Failure writeParGen(const QString& path, const ParGenValues& values);

// The sizes of the two PROFIBUS areas, as the mapping editors read them.
struct AreaSizes {
    qint32 in = 244;
    qint32 out = 244;
};

struct AreaSizesReadResult {
    AreaSizes sizes;
    std::optional<Error> error;  // the file exists but is not a readable XML document
};

// Profi_NB_IN and Profi_NB_OUT by the integer text rule; 244 for a missing
// document, a missing element or a text that is not an integer.
AreaSizesReadResult readAreaSizes(const QString& parGenPath);

} // namespace tessaro

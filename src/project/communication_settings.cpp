/*
 * Holds the table of the 38 ParGen elements and reads ParGen.xml into CommunicationSettings. Each
 * row of the table sits at the index of its ParGenField, so lookups by field are plain array
 * indexing. Reading looks up each element by name under the root and keeps its text as a
 * StoredValue. Elements that are not found keep a default-constructed value, which required()
 * reports as an error and option() treats as off.
 */
#include "project/communication_settings.h"

#include "project/project_documents.h"
#include "project/xml_element.h"

namespace tessaro {

namespace {

using F = ParGenForm;

// The rows must stay in ParGenField order, because parGenElement indexes this array by the enum's
// value. A moved row would give a field another element's name and defaults.
const std::array<ParGenElement, kParGenElementCount> kElements = {{
    {"Can_Dev_Id", F::IntegerText, "1", nullptr},
    {"Can_Baud", F::ListIndex, "0", nullptr},
    {"Can_Set_Ope", F::Flag, "0", nullptr},
    {"Can_Net_Start", F::Flag, "0", nullptr},
    {"Can_Del_Net", F::DecimalInteger, "0", nullptr},
    {"Can_HB_Time", F::IntegerText, "1000", "1000"},
    {"En_Start_Up", F::Flag, "0", "0"},
    {"Com_Start_Up", F::IntegerText, "0", "0"},
    {"Status_Start_Up", F::IntegerText, "0", "0"},
    {"Time_Out_SDO", F::IntegerText, "10000", nullptr},
    {"Delay_Polls", F::IntegerText, "100", "100"},
    {"Write_on_Change", F::Flag, "0", "0"},
    {"Node_Guard", F::Flag, "0", "0"},
    {"Enable_Sync", F::Flag, "0", "0"},
    {"Sync_Time", F::IntegerText, "1000", "1000"},
    {"TSDO_Enable", F::Flag, "0", "0"},
    {"TSDO_ID", F::IntegerText, "0", "0"},
    {"TSDO_Index", F::IntegerText, "0", "0"},
    {"TSDO_Sub", F::IntegerText, "0", "0"},
    {"TSDO_WByte", F::IntegerText, "0", "0"},
    {"TSDO_NByte", F::IntegerText, "0", "0"},
    {"TSDO_R_W", F::IntegerText, "0", "0"},
    {"TSDO_Trig", F::IntegerText, "0", "0"},
    {"TSDO_RByte", F::IntegerText, "0", "0"},
    {"TSDO_Status", F::IntegerText, "0", "0"},
    {"SDO_CancData", F::Flag, "0", "0"},
    {"SDO_CancData_Times", F::IntegerText, "3", "3"},
    {"RPDO_TimeOut", F::Flag, "0", "0"},
    {"RPDO_TimeOut_Time", F::IntegerText, "1000", "1000"},
    {"TPDO_Send", F::SendMode, "0", "0"},
    {"TPDO_Num_Sync", F::IntegerText, "1", "1"},
    {"Profi_ID", F::IntegerText, "1", "1"},
    {"Profi_Baud", F::ListIndex, "10", "10"},
    {"Profi_NB_IN", F::IntegerText, "244", "244"},
    {"Profi_NB_OUT", F::IntegerText, "244", "244"},
    {"GDS_PDO", F::Flag, "0", "0"},
    {"En_SDO_CHANGE_ID", F::Flag, "0", "0"},
    {"Index_SDO_CHANGE_ID", F::IntegerText, "0x5FFF", "0x5FFF"},
}};

} // namespace

const ParGenElement& parGenElement(ParGenField field)
{
    // Every ParGenField value from 0 to 37 maps to one of the 38 rows.
    return kElements[int(field)];
}

QString parGenElementName(ParGenField field)
{
    return QString::fromLatin1(parGenElement(field).name);
}

QString parGenRootName()
{
    return QStringLiteral("Par_Gen");
}

CommunicationSettings::CommunicationSettings(QString path, std::array<StoredValue, kParGenElementCount> values)
    : m_path(std::move(path)), m_values(std::move(values))
{
}

Result<quint32> CommunicationSettings::required(ParGenField field) const
{
    // The error carries the document path and a location such as "element Can_Baud".
    return requiredNumber(value(field), m_path, QStringLiteral("element ") + parGenElementName(field),
                          QStringLiteral("element"));
}

Result<std::optional<CommunicationSettings>> readCommunicationSettings(const QString& path)
{
    // A file that is present but unreadable is returned as an error. A missing file is not an
    // error.
    const Result<LoadedDocument> loaded = loadDocumentIfPresent(path);
    if (!loaded)
        return loaded.error();
    // No file gives an empty optional, and every caller then keeps its defaults.
    if (!loaded->exists())
        return std::optional<CommunicationSettings>();
    std::array<StoredValue, kParGenElementCount> values;
    // The elements are found by name, so their order in the document does not matter.
    for (int i = 0; i < kParGenElementCount; ++i) {
        if (const XmlElement* element = loaded->root->child(QString::fromLatin1(kElements[i].name)))
            values[i] = StoredValue(element->text());
    }
    return std::optional<CommunicationSettings>(CommunicationSettings(path, std::move(values)));
}

} // namespace tessaro

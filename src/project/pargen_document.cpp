#include "project/pargen_document.h"

#include "project/integer_text.h"
#include "project/project_documents.h"
#include "project/safe_save.h"
#include "project/xml_element.h"

namespace tessaro {

namespace {

using F = ParGenForm;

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

// The editor reads Time_Out_SDO straight after Can_HB_Time, which decides which
// values are already shown when a load error stops the reading.
std::array<int, kParGenElementCount> readingOrder()
{
    std::array<int, kParGenElementCount> order{};
    int k = 0;
    for (int i = 0; i < kParGenElementCount; ++i) {
        if (i == Time_Out_SDO)
            continue;
        order[k++] = i;
        if (i == Can_HB_Time)
            order[k++] = Time_Out_SDO;
    }
    return order;
}

constexpr const char* kRoot = "Par_Gen";

} // namespace

const std::array<ParGenElement, kParGenElementCount>& parGenElements()
{
    return kElements;
}

ParGenValues ParGenValues::forNewDocument()
{
    ParGenValues values;
    for (int i = 0; i < kParGenElementCount; ++i)
        values.text[i] = QString::fromLatin1(kElements[i].newValue);
    return values;
}

ParGenReadResult readParGenForEditor(const QString& path, const ParGenValues& shown)
{
    ParGenReadResult result{shown, std::nullopt};
    const auto loaded = loadDocumentIfPresent(path);
    if (!loaded) {
        result.error = loaded.error();
        return result;
    }
    if (!loaded->exists())
        return {ParGenValues::forNewDocument(), std::nullopt};
    const XmlElement* document = &*loaded->root;

    for (int i : readingOrder()) {
        const ParGenElement& element = kElements[i];
        const QString name = QString::fromLatin1(element.name);
        const XmlElement* node = document->child(name);
        QString& value = result.values.text[i];

        if (!node) {
            if (!element.missingValue) {
                result.error = Error{path, QStringLiteral("element ") + name, QStringLiteral("the element is missing")};
                return result;
            }
            value = QString::fromLatin1(element.missingValue);
            continue;
        }

        const QString& text = node->text();
        switch (element.form) {
        case F::Flag:
            value = text == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
            break;
        case F::SendMode:
            value = text == QLatin1String("0") ? QStringLiteral("0") : QStringLiteral("1");
            break;
        case F::ListIndex:
        case F::DecimalInteger:
            if (i == Profi_Baud) {
                // The PROFIBUS rate is always detected automatically.
                value = QString::fromLatin1(element.newValue);
            } else if (const auto number = parseIntegerText(text)) {
                value = QString::number(*number);
            } else {
                result.error = Error{path, QStringLiteral("element ") + name,
                                     QStringLiteral("\"%1\" is not an integer").arg(text)};
                return result;
            }
            break;
        case F::IntegerText:
            value = text;
            break;
        }
    }
    // Changing the station address by SDO is never offered; its index is kept as loaded.
    result.values[En_SDO_CHANGE_ID] = QStringLiteral("0");
    return result;
}

Failure writeParGen(const QString& path, const ParGenValues& values)
{
    XmlElement root(QString::fromLatin1(kRoot));
    for (int i = 0; i < kParGenElementCount; ++i)
        root.addChild(QString::fromLatin1(kElements[i].name)).setText(values.text[i]);
    const auto bytes = toXmlBytes(root, path);
    if (!bytes)
        return bytes.error();
    return saveFileSafely(path, *bytes, Links::Refused);
}

AreaSizesReadResult readAreaSizes(const QString& parGenPath)
{
    AreaSizesReadResult result;
    const auto loaded = loadDocumentIfPresent(parGenPath);
    if (!loaded) {
        result.error = loaded.error();
        return result;
    }
    if (!loaded->exists())
        return result;
    const XmlElement* document = &*loaded->root;
    auto sizeOf = [&](const char* name) {
        const XmlElement* node = document->child(QString::fromLatin1(name));
        return node ? integerTextOr(node->text(), 244) : 244;
    };
    result.sizes.in = sizeOf("Profi_NB_IN");
    result.sizes.out = sizeOf("Profi_NB_OUT");
    return result;
}

} // namespace tessaro

/*
 * Moves ParGen.xml between disk and the communication settings editor, and reads the two PROFIBUS
 * area sizes for the mapping editors. Both readers go through readCommunicationSettings.
 * readParGenForEditor converts each stored element to the editor's text form in readingOrder, and
 * stops at the first missing element that has no default or the first value that is not an
 * integer. writeParGen writes the editor's text for every element, in field order, as children of
 * the root.
 */
#include "project/pargen_document.h"

#include "project/integer_text.h"
#include "project/project_documents.h"
#include "project/safe_save.h"
#include "project/xml_element.h"

namespace tessaro {

namespace {

using F = ParGenForm;

// The editor reads Time_Out_SDO straight after Can_HB_Time, which decides which
// values are already shown when a load error stops the reading.
std::array<int, kParGenElementCount> readingOrder()
{
    // Time_Out_SDO is skipped at its own index and inserted after Can_HB_Time, so the order still
    // holds each element exactly once.
    std::array<int, kParGenElementCount> order{};
    int k = 0;
    for (int i = 0; i < kParGenElementCount; ++i) {
        if (i == int(ParGenField::Time_Out_SDO))
            continue;
        order[k++] = i;
        if (i == int(ParGenField::Can_HB_Time))
            order[k++] = int(ParGenField::Time_Out_SDO);
    }
    return order;
}

} // namespace

ParGenValues ParGenValues::forNewDocument()
{
    ParGenValues values;
    // Every element starts from its new-document value.
    for (int i = 0; i < kParGenElementCount; ++i)
        values.text[i] = QString::fromLatin1(parGenElement(ParGenField(i)).newValue);
    return values;
}

ParGenReadResult readParGenForEditor(const QString& path, const ParGenValues& shown)
{
    // The result starts from `shown`, so the elements after a load error keep what the editor
    // already showed.
    ParGenReadResult result{shown, std::nullopt};
    const auto settings = readCommunicationSettings(path);
    if (!settings) {
        result.error = settings.error();
        return result;
    }
    // When the file is absent, the new-document values replace `shown` entirely.
    if (!settings->has_value())
        return {ParGenValues::forNewDocument(), std::nullopt};

    for (int i : readingOrder()) {
        const ParGenField field = ParGenField(i);
        const ParGenElement& element = parGenElement(field);
        const StoredValue& stored = (*settings)->value(field);
        QString& value = result.values.text[i];

        if (!stored.isPresent()) {
            if (!element.missingValue) {
                result.error = Error{path, QStringLiteral("element ") + parGenElementName(field),
                                     QStringLiteral("the element is missing")};
                return result;
            }
            // The element's missingValue, when it has one, stands in for the missing element.
            value = QString::fromLatin1(element.missingValue);
            continue;
        }

        const QString text = stored.text();
        switch (element.form) {
        case F::Flag:
            // Only an exact "1" is on. Any other text, such as " 1" or "yes", becomes "0".
            value = text == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
            break;
        case F::SendMode:
            // Here the rule is reversed: only an exact "0" stays "0", and everything else becomes
            // "1".
            value = text == QLatin1String("0") ? QStringLiteral("0") : QStringLiteral("1");
            break;
        case F::ListIndex:
        case F::DecimalInteger:
            if (field == ParGenField::Profi_Baud) {
                // The PROFIBUS rate is always detected automatically.
                value = QString::fromLatin1(element.newValue);
            } else if (const auto number = stored.signedNumber()) {
                // The number is written back as decimal text, whatever form it was stored in.
                value = QString::number(*number);
            } else {
                result.error = Error{path, QStringLiteral("element ") + parGenElementName(field),
                                     QStringLiteral("\"%1\" is not an integer").arg(text)};
                return result;
            }
            break;
        case F::IntegerText:
            // An IntegerText value is kept exactly as stored and is not checked while loading.
            value = text;
            break;
        }
    }
    // Changing the station address by SDO is never offered; its index is kept as loaded.
    result.values[ParGenField::En_SDO_CHANGE_ID] = QStringLiteral("0");
    return result;
}

Failure writeParGen(const QString& path, const ParGenValues& values)
{
    XmlElement root(parGenRootName());
    // Elements are written in field index order, not in readingOrder.
    for (int i = 0; i < kParGenElementCount; ++i)
        root.addChild(parGenElementName(ParGenField(i))).setText(values.text[i]);
    const auto bytes = toXmlBytes(root, path);
    if (!bytes)
        return bytes.error();
    return saveFileSafely(path, *bytes, Links::Refused);
}

AreaSizesReadResult readAreaSizes(const QString& parGenPath)
{
    AreaSizesReadResult result;
    const auto settings = readCommunicationSettings(parGenPath);
    if (!settings) {
        result.error = settings.error();
        return result;
    }
    // When there is no document, the default sizes are returned and there is no error.
    if (!settings->has_value())
        return result;
    const auto sizeOf = [&settings](ParGenField field) {
        // A missing element or one that is not an integer falls back to kProfibusAreaBytes. No
        // range check is made here, so 0 or a negative value passes through.
        return (*settings)->value(field).signedNumber().value_or(kProfibusAreaBytes);
    };
    result.sizes.in = sizeOf(ParGenField::Profi_NB_IN);
    result.sizes.out = sizeOf(ParGenField::Profi_NB_OUT);
    return result;
}

} // namespace tessaro

#pragma once

#include "project/error.h"

#include <QString>

#include <optional>

namespace tessaro {

// One value of a document as it is stored: the text of an element or an
// attribute, or nothing when the document does not hold it, together with
// its number by the integer text rule. Editors show the text; the image, the
// description files and the area map use the number.
class StoredValue {
public:
    StoredValue() = default;
    explicit StoredValue(QString text);

    bool isPresent() const { return m_text.has_value(); }
    // The text as stored; empty when absent.
    QString text() const { return m_text.value_or(QString()); }
    // The number, nothing when absent or not an integer. A negative number is
    // kept as its 32-bit pattern by number(), so that cutting it to a field
    // keeps its low bits.
    std::optional<qint32> signedNumber() const { return m_number; }
    std::optional<quint32> number() const;

private:
    std::optional<QString> m_text;
    std::optional<qint32> m_number;
};

// A value that must be there and be an integer. `where` names the element or
// the row and attribute ("list ProfiBUS_IN, row 3, attribute NByte"); `kind`
// is "element" or "attribute".
Result<quint32> requiredNumber(const StoredValue& value, const QString& path, const QString& where, const QString& kind);

// Reads the required numbers of a record one after the other and keeps the
// first failure; after a failure every further number is 0, so that a record
// is composed field after field and checked once.
class FirstFailure {
public:
    quint32 operator()(const Result<quint32>& number);
    const Failure& failure() const { return m_failure; }

private:
    Failure m_failure;
};

} // namespace tessaro

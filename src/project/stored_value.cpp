/*
 * Parses a stored text once into an optional signed number, and turns stored values into required
 * numbers whose first failure a record builder keeps.
 */
#include "project/stored_value.h"

#include "project/integer_text.h"

namespace tessaro {

StoredValue::StoredValue(QString text) : m_text(std::move(text)), m_number(parseIntegerText(*m_text)) {}

std::optional<quint32> StoredValue::number() const
{
    if (!m_number)
        return std::nullopt;
    // The cast keeps the bit pattern: -1 becomes 4294967295.
    return quint32(*m_number);
}

Result<quint32> requiredNumber(const StoredValue& value, const QString& path, const QString& where, const QString& kind)
{
    if (!value.isPresent())
        return Error{path, where, QStringLiteral("the %1 is missing").arg(kind)};
    if (const auto number = value.number())
        return *number;
    return Error{path, where, QStringLiteral("\"%1\" is not an integer").arg(value.text())};
}

quint32 FirstFailure::operator()(const Result<quint32>& number)
{
    // After the first failure every later result, error or not, gives 0.
    if (m_failure)
        return 0;
    if (!number) {
        m_failure = number.error();
        return 0;
    }
    return *number;
}

} // namespace tessaro

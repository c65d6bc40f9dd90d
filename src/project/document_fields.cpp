/*
 * DocumentFields reads the numeric fields of one XML element, taken either from its attributes (a
 * row) or from its child elements (a document root), and builds error locations for them.
 * required() stores the first failure in the object and returns 0. optional() never fails and
 * gives nothing for a missing or non-integer field.
 */
#include "project/document_fields.h"

#include "project/integer_text.h"

namespace tessaro {

DocumentFields::DocumentFields(Kind kind, const XmlElement& element, const QString& path, const QString& where)
    : m_kind(kind), m_element(element), m_path(path), m_where(where)
{
}

DocumentFields DocumentFields::attributesOf(const XmlElement& row, const QString& path, const QString& where)
{
    return DocumentFields(Kind::Attribute, row, path, where);
}

DocumentFields DocumentFields::childElementsOf(const XmlElement& root, const QString& path)
{
    return DocumentFields(Kind::ChildElement, root, path, QString());
}

std::optional<QString> DocumentFields::text(const QString& name) const
{
    if (m_kind == Kind::Attribute)
        return m_element.attribute(name);
    if (const XmlElement* child = m_element.child(name))
        return child->text();
    return std::nullopt;
}

QString DocumentFields::location(const QString& name) const
{
    const QString field = (m_kind == Kind::Attribute ? QStringLiteral("attribute ") : QStringLiteral("element ")) + name;
    // A row gives "row 3, attribute NByte". A root has no `where` and gives "element Can_Baud".
    return m_where.isEmpty() ? field : m_where + QStringLiteral(", ") + field;
}

quint32 DocumentFields::required(const char* name)
{
    // After a failure every later call returns 0 without reading, so the stored error stays the
    // first one. A caller can therefore read several fields and check only once.
    if (m_failure)
        return 0;
    const QString key = QString::fromLatin1(name);
    const std::optional<QString> value = text(key);
    if (!value) {
        m_failure = Error{m_path, location(key),
                          m_kind == Kind::Attribute ? QStringLiteral("the attribute is missing")
                                                    : QStringLiteral("the element is missing")};
        return 0;
    }
    const std::optional<qint32> number = parseIntegerText(*value);
    if (!number) {
        m_failure = Error{m_path, location(key), QStringLiteral("\"%1\" is not an integer").arg(*value)};
        return 0;
    }
    // A negative text wraps, for example -1 becomes 0xFFFFFFFF.
    return quint32(*number);
}

std::optional<quint32> DocumentFields::optional(const char* name) const
{
    const std::optional<QString> value = text(QString::fromLatin1(name));
    if (!value)
        return std::nullopt;
    const std::optional<qint32> number = parseIntegerText(*value);
    if (!number)
        return std::nullopt;
    return quint32(*number);
}

QString rowLocation(const QString& listName, qsizetype rowIndex)
{
    // The index counts from 0 but is shown from 1. Index 0 in list "X" gives "list X, row 1", and
    // with an empty list name just "row 1".
    const QString row = QStringLiteral("row %1").arg(rowIndex + 1);
    return listName.isEmpty() ? row : QStringLiteral("list ") + listName + QStringLiteral(", ") + row;
}

} // namespace tessaro

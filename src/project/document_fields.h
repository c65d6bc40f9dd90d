#pragma once

#include "project/error.h"
#include "project/xml_element.h"

#include <QString>

#include <optional>

namespace tessaro {

// Reads the integers of one place in a document: the attributes of a row, or
// the child elements of a root. The first failure is kept, so a record is read
// field after field and checked once; after a failure every further read gives 0.
// Numbers follow the integer text rule; a negative number is kept as its
// 32-bit pattern, so that cutting it to a field keeps its low bits.
class DocumentFields {
public:
    // The attributes of `row`; `where` locates the row ("list ProfiBUS_IN, row 3").
    static DocumentFields attributesOf(const XmlElement& row, const QString& path, const QString& where);
    // The child elements of `root`, each holding a number as its text.
    static DocumentFields childElementsOf(const XmlElement& root, const QString& path);

    // The number of a field that must be there; a missing field or one that is
    // not an integer is recorded as the failure.
    quint32 required(const char* name);
    // The number, or nothing when the field is missing or not an integer.
    std::optional<quint32> optional(const char* name) const;

    const Failure& failure() const { return m_failure; }

private:
    enum class Kind { Attribute, ChildElement };
    DocumentFields(Kind kind, const XmlElement& element, const QString& path, const QString& where);

    std::optional<QString> text(const QString& name) const;
    QString location(const QString& name) const;

    Kind m_kind;
    const XmlElement& m_element;
    QString m_path;
    QString m_where;
    Failure m_failure;
};

// "row 3" or "list ProfiBUS_IN, row 3": a row counted from 1, in its list when it has one.
QString rowLocation(const QString& listName, qsizetype rowIndex);

} // namespace tessaro

#pragma once

#include "project/error.h"
#include "project/mapping_layout.h"
#include "project/stored_value.h"

#include <QList>
#include <QString>

#include <array>

namespace tessaro {

// One row of a mapping document as stored: every attribute's text and number.
class StoredRow {
public:
    StoredRow(QString path, QString where) : m_path(std::move(path)), m_where(std::move(where)) {}

    const StoredValue& value(MappingAttribute attribute) const { return m_values[int(attribute)]; }
    void setValue(MappingAttribute attribute, StoredValue value) { m_values[int(attribute)] = std::move(value); }

    // The number of an attribute the reader cannot do without; the error names
    // the file, the list, the row and the attribute.
    Result<quint32> required(MappingAttribute attribute) const;
    // "list ProfiBUS_IN, row 3, attribute NByte", or "row 3, attribute NodeID".
    QString location(MappingAttribute attribute) const;
    const QString& path() const { return m_path; }

private:
    QString m_path;
    QString m_where;
    std::array<StoredValue, kMappingAttributeCount> m_values;
};

// A mapping document as stored, read once: per list, every element child as a
// row, in document order. Rows beyond what a list can hold are kept: whoever
// reads the document decides what they mean.
class MappingDocument {
public:
    // No file at the path: no lists, no rows, no error.
    MappingDocument(const MappingDocumentLayout& layout, QString path);

    const MappingDocumentLayout& layout() const { return *m_layout; }
    const QString& path() const { return m_path; }
    bool exists() const { return m_exists; }

    // The rows of the document's list (0 for the first); an error when the
    // document exists but lacks the list. A missing document has no rows.
    Result<QList<StoredRow>> rows(int listIndex) const;

private:
    friend Result<MappingDocument> readMappingDocumentFile(const MappingDocumentLayout& layout, const QString& path);

    struct StoredList {
        bool present = false;
        QList<StoredRow> rows;
    };

    const MappingDocumentLayout* m_layout;
    QString m_path;
    bool m_exists = false;
    QList<StoredList> m_lists;
};

// Reads the document when a file is at the path. A file that cannot be read as
// a project document (not XML, a folder, a link, unreadable) is an error naming it.
Result<MappingDocument> readMappingDocumentFile(const MappingDocumentLayout& layout, const QString& path);

// "row 3" or "list ProfiBUS_IN, row 3": a row counted from 1, in its list when it has one.
QString rowLocation(const QString& listName, qsizetype rowIndex);

} // namespace tessaro

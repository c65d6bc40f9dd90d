/*
 * Reads a mapping document into stored rows, one list at a time, and gives those rows back with
 * errors that name the file, list, row and attribute. readMappingDocumentFile loads the file. For
 * each list of the layout, it turns every child of that list's element into a StoredRow that holds
 * the column attributes the row carries. rows() then returns a list, or reports it missing.
 */
#include "project/mapping_document.h"

#include "project/project_documents.h"
#include "project/xml_element.h"

namespace tessaro {

Result<quint32> StoredRow::required(MappingAttribute attribute) const
{
    return requiredNumber(value(attribute), m_path, location(attribute), QStringLiteral("attribute"));
}

QString StoredRow::location(MappingAttribute attribute) const
{
    return m_where + QStringLiteral(", attribute ") + mappingAttributeName(attribute);
}

MappingDocument::MappingDocument(const MappingDocumentLayout& layout, QString path)
    : m_layout(&layout), m_path(std::move(path))
{
}

Result<QList<StoredRow>> MappingDocument::rows(int listIndex) const
{
    // When there is no file, the result has no rows and no error, so callers treat a missing
    // document like an empty one.
    if (!m_exists)
        return QList<StoredRow>();
    // The reader appends one StoredList per layout list, in layout order, so listIndex must be
    // below layout().tableCount().
    const StoredList& list = m_lists.at(listIndex);
    if (!list.present)
        return Error{m_path, QStringLiteral("list ") + m_layout->listNames.value(listIndex),
                     QStringLiteral("the list is missing")};
    return list.rows;
}

Result<MappingDocument> readMappingDocumentFile(const MappingDocumentLayout& layout, const QString& path)
{
    const Result<LoadedDocument> loaded = loadDocumentIfPresent(path);
    if (!loaded)
        return loaded.error();
    MappingDocument document(layout, path);
    if (!loaded->exists())
        return document;
    document.m_exists = true;
    const XmlElement& root = *loaded->root;
    for (int t = 0; t < layout.tableCount(); ++t) {
        const QString listName = layout.listNames.value(t);
        // An empty name means the layout has no lists, so the rows are the root's own children.
        const XmlElement* list = listName.isEmpty() ? &root : root.child(listName);
        MappingDocument::StoredList stored;
        // Only presence is recorded here. A missing list becomes an error when rows() asks for it.
        stored.present = list != nullptr;
        if (list) {
            const auto& children = list->children();
            stored.rows.reserve(qsizetype(children.size()));
            for (size_t k = 0; k < children.size(); ++k) {
                StoredRow row(path, rowLocation(listName, qsizetype(k)));
                for (const MappingColumn& column : layout.columns) {
                    // Only the layout's column attributes are kept. Fixed attributes, such as
                    // IdDev in sdo.xml, and any unknown attributes are not stored.
                    if (auto text = children[k].attribute(mappingAttributeName(column.attribute)))
                        row.setValue(column.attribute, StoredValue(std::move(*text)));
                }
                stored.rows.append(std::move(row));
            }
        }
        document.m_lists.append(std::move(stored));
    }
    return document;
}

QString rowLocation(const QString& listName, qsizetype rowIndex)
{
    // rowIndex counts from 0, so index 2 gives "row 3".
    const QString row = QStringLiteral("row %1").arg(rowIndex + 1);
    return listName.isEmpty() ? row : QStringLiteral("list ") + listName + QStringLiteral(", ") + row;
}

} // namespace tessaro

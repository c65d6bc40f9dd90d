#pragma once

#include "project/error.h"
#include "project/path_checks.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <vector>

namespace tessaro {

// A project document as a small tree: element name, attributes in document
// order, the element's own text and its child elements. Documents are read into
// it with the limits below and written from it with QXmlStreamWriter, so the
// attribute order on disk is always the order given here.
class XmlElement {
public:
    XmlElement() = default;
    explicit XmlElement(QString name) : m_name(std::move(name)) {}

    const QString& name() const { return m_name; }

    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }

    const QList<QPair<QString, QString>>& attributes() const { return m_attributes; }
    // The attribute's value, or nothing when the element has no attribute of that name.
    std::optional<QString> attribute(QStringView name) const;
    // Appends the attribute; attributes are written in the order they were added.
    void addAttribute(const QString& name, const QString& value);

    const std::vector<XmlElement>& children() const { return m_children; }
    // The first child element of that name, or nullptr.
    const XmlElement* child(QStringView name) const;
    XmlElement& addChild(const QString& name);
    XmlElement& addChild(XmlElement child);

private:
    friend class XmlTreeBuilder;

    QString m_name;
    QString m_text;
    QList<QPair<QString, QString>> m_attributes;
    std::vector<XmlElement> m_children;
};

// Largest document the tool reads; no project document comes near it.
inline constexpr qint64 kMaxXmlFileSize = 4 * 1024 * 1024;
// Most attributes an element may have; project documents have at most a handful.
inline constexpr int kMaxXmlAttributes = 64;
// Most elements a document may hold. The largest project document holds a
// few hundred rows; a tree of a million empty elements would take seconds and
// hundreds of megabytes to build.
inline constexpr int kMaxXmlElements = 65536;
// Deepest element nesting the tool reads; project documents are three levels deep.
inline constexpr int kMaxXmlDepth = 64;

// Reads the file and returns its document element. Refuses anything but a
// regular file (a symbolic link too when links are refused), a file larger than
// kMaxXmlFileSize, any DOCTYPE (entity declarations can blow a small file up
// to gigabytes), nesting deeper than kMaxXmlDepth, more than kMaxXmlElements
// elements, an element with more than kMaxXmlAttributes attributes and
// anything that is not well-formed UTF-8 XML. The error names the file, the line and the column.
Result<XmlElement> readXmlFile(const QString& path, Links links);

// The same, for bytes already in memory; `path` only names them in errors.
Result<XmlElement> parseXml(const QByteArray& bytes, const QString& path);

// False when the text holds a character that an XML file cannot carry (such as
// a control character).
bool canStoreInXml(const QString& text);

// The document as UTF-8 bytes: no declaration, no whitespace between elements,
// attributes in their stored order, every text read back exactly as it is
// here (carriage returns, and tabs and line breaks in attribute values, as
// character references). Fails when a value holds a character that
// XML cannot carry (such as a control character).
Result<QByteArray> toXmlBytes(const XmlElement& root, const QString& path);

} // namespace tessaro

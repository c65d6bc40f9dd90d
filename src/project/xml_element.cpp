#include "project/xml_element.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

std::optional<QString> XmlElement::attribute(QStringView name) const
{
    for (const auto& [key, value] : m_attributes) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

void XmlElement::addAttribute(const QString& name, const QString& value)
{
    m_attributes.append({name, value});
}

const XmlElement* XmlElement::child(QStringView name) const
{
    for (const XmlElement& c : m_children) {
        if (c.m_name == name)
            return &c;
    }
    return nullptr;
}

XmlElement& XmlElement::addChild(const QString& name)
{
    m_children.emplace_back(name);
    return m_children.back();
}

XmlElement& XmlElement::addChild(XmlElement child)
{
    m_children.push_back(std::move(child));
    return m_children.back();
}

// Builds the tree from a stream reader without recursion, so that nesting depth
// is bounded by kMaxXmlDepth and not by the call stack.
class XmlTreeBuilder {
public:
    static Result<XmlElement> build(const QByteArray& bytes, const QString& path)
    {
        QXmlStreamReader reader(bytes);
        reader.setNamespaceProcessing(false);
        std::vector<XmlElement> stack;
        std::optional<XmlElement> root;

        auto fail = [&](const QString& reason) {
            return Error{path,
                         QStringLiteral("line %1, column %2").arg(reader.lineNumber()).arg(reader.columnNumber()),
                         reason};
        };

        while (!reader.atEnd()) {
            const auto token = reader.readNext();
            switch (token) {
            case QXmlStreamReader::DTD:
                return fail(QStringLiteral("a document type declaration (DOCTYPE) is not allowed in a project document"));
            case QXmlStreamReader::EntityReference:
                return fail(QStringLiteral("undeclared entity reference"));
            case QXmlStreamReader::StartElement: {
                if (root)
                    return fail(QStringLiteral("more than one root element"));
                if (int(stack.size()) >= kMaxXmlDepth)
                    return fail(QStringLiteral("elements are nested more than %1 levels deep").arg(kMaxXmlDepth));
                XmlElement element(reader.name().toString());
                for (const QXmlStreamAttribute& a : reader.attributes())
                    element.m_attributes.append({a.qualifiedName().toString(), a.value().toString()});
                stack.push_back(std::move(element));
                break;
            }
            case QXmlStreamReader::EndElement: {
                XmlElement done = std::move(stack.back());
                stack.pop_back();
                if (stack.empty())
                    root = std::move(done);
                else
                    stack.back().m_children.push_back(std::move(done));
                break;
            }
            case QXmlStreamReader::Characters:
                if (!stack.empty())
                    stack.back().m_text += reader.text();
                break;
            default:
                break;
            }
        }
        if (reader.hasError())
            return fail(reader.errorString());
        if (!root)
            return fail(QStringLiteral("the document has no root element"));
        return std::move(*root);
    }
};

Result<XmlElement> parseXml(const QByteArray& bytes, const QString& path)
{
    if (bytes.size() > kMaxXmlFileSize)
        return Error{path, {}, QStringLiteral("the file is larger than %1 bytes").arg(kMaxXmlFileSize)};
    if (bytes.isEmpty())
        return Error{path, {}, QStringLiteral("the file is empty")};
    return XmlTreeBuilder::build(bytes, path);
}

Result<XmlElement> readXmlFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return Error{path, {}, QStringLiteral("this is a folder, not a file")};
    if (info.size() > kMaxXmlFileSize)
        return Error{path, {}, QStringLiteral("the file is larger than %1 bytes").arg(kMaxXmlFileSize)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error{path, {}, file.errorString()};
    // Read up to one byte past the limit, so that a file that grew since the size
    // test is still refused. The first read asks for the size found (asking for
    // the whole limit would allocate 4 MiB for every small document), later ones
    // for what a growing file or a device without a size still delivers.
    QByteArray bytes;
    qint64 wanted = info.size() + 1;
    while (bytes.size() <= kMaxXmlFileSize) {
        const qint64 asked = qMin<qint64>(wanted, kMaxXmlFileSize + 1 - bytes.size());
        const QByteArray chunk = file.read(asked);
        bytes += chunk;
        if (chunk.size() < asked)
            break;  // the end of the file
        wanted = 64 * 1024;
    }
    if (file.error() != QFileDevice::NoError)
        return Error{path, {}, file.errorString()};
    return parseXml(bytes, path);
}

namespace {

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

bool canStoreInXml(const QString& text)
{
    const auto ucs4 = text.toUcs4();
    return std::all_of(ucs4.begin(), ucs4.end(), isXmlChar);
}

namespace {

std::optional<QString> firstNonXmlChar(const XmlElement& element)
{
    if (!canStoreInXml(element.text()))
        return element.name();
    for (const auto& [name, value] : element.attributes()) {
        if (!canStoreInXml(value))
            return element.name() + QStringLiteral("/@") + name;
    }
    for (const XmlElement& c : element.children()) {
        if (auto where = firstNonXmlChar(c))
            return where;
    }
    return std::nullopt;
}

void writeElement(QXmlStreamWriter& writer, const XmlElement& element)
{
    writer.writeStartElement(element.name());
    for (const auto& [name, value] : element.attributes())
        writer.writeAttribute(name, value);
    if (!element.text().isEmpty())
        writer.writeCharacters(element.text());
    for (const XmlElement& c : element.children())
        writeElement(writer, c);
    writer.writeEndElement();
}

} // namespace

Result<QByteArray> toXmlBytes(const XmlElement& root, const QString& path)
{
    if (auto where = firstNonXmlChar(root))
        return Error{path, *where, QStringLiteral("the text holds a character that an XML file cannot store")};
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(false);
    writeElement(writer, root);
    if (writer.hasError())
        return Error{path, {}, QStringLiteral("the document could not be encoded")};
    return bytes;
}

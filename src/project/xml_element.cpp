#include "project/xml_element.h"

#include "project/platform_files.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace tessaro {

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
        int elements = 0;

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
                if (++elements > kMaxXmlElements)
                    return fail(QStringLiteral("the document holds more than %1 elements").arg(kMaxXmlElements));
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

namespace {

// The offset of the first start tag with more than kMaxXmlAttributes
// attributes, or -1. The stream reader compares every attribute of a tag with
// every other before it reports the tag, so a tag with tens of thousands of
// attributes takes minutes; this scan finds one in linear time first. It
// stops at a DOCTYPE, which the reader refuses before reaching any element.
qsizetype firstTagWithTooManyAttributes(const QByteArray& bytes)
{
    const QByteArrayView text(bytes);
    const qsizetype n = text.size();
    const auto skipPast = [&](qsizetype from, QByteArrayView end) {
        const qsizetype at = text.indexOf(end, from);
        return at < 0 ? n : at + end.size();
    };
    qsizetype i = 0;
    while (i < n) {
        i = text.indexOf('<', i);
        if (i < 0)
            return -1;
        const QByteArrayView rest = text.sliced(i);
        if (rest.startsWith("<!--")) {
            i = skipPast(i + 4, "-->");
        } else if (rest.startsWith("<![CDATA[")) {
            i = skipPast(i + 9, "]]>");
        } else if (rest.startsWith("<!")) {
            return -1;
        } else if (rest.startsWith("<?")) {
            i = skipPast(i + 2, "?>");
        } else if (rest.startsWith("</")) {
            i = skipPast(i + 2, ">");
        } else {
            // A start tag: each attribute has exactly one "=" outside quoted values.
            int attributes = 0;
            char quote = 0;
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                const char c = text[j];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=') {
                    ++attributes;
                } else if (c == '>') {
                    break;
                }
            }
            if (attributes > kMaxXmlAttributes)
                return i;
            i = j + 1;
        }
    }
    return -1;
}

// "line L, column C" of a byte offset, both counted from 1 as the stream reader
// does, the column in characters.
QString lineAndColumn(const QByteArray& bytes, qsizetype offset)
{
    const QByteArrayView before = QByteArrayView(bytes).first(offset);
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    qsizetype column = 1;
    for (qsizetype k = lineStart; k < offset; ++k) {
        if ((uchar(bytes[k]) & 0xC0) != 0x80)
            ++column;
    }
    return QStringLiteral("line %1, column %2").arg(before.count('\n') + 1).arg(column);
}

} // namespace

Result<XmlElement> parseXml(const QByteArray& bytes, const QString& path)
{
    if (bytes.size() > kMaxXmlFileSize)
        return Error{path, {}, QStringLiteral("the file is larger than %1 bytes").arg(kMaxXmlFileSize)};
    if (bytes.isEmpty())
        return Error{path, {}, QStringLiteral("the file is empty")};
    if (const qsizetype tag = firstTagWithTooManyAttributes(bytes); tag >= 0)
        return Error{path, lineAndColumn(bytes, tag),
                     QStringLiteral("an element has more than %1 attributes").arg(kMaxXmlAttributes)};
    return XmlTreeBuilder::build(bytes, path);
}

Result<XmlElement> readXmlFile(const QString& path, Links links)
{
    const Result<bool> present = regularFileAt(path, links);
    if (!present)
        return present.error();
    if (!*present)
        return Error{path, {}, QStringLiteral("the file does not exist")};
    const QFileInfo info(path);
    if (info.size() > kMaxXmlFileSize)
        return Error{path, {}, QStringLiteral("the file is larger than %1 bytes").arg(kMaxXmlFileSize)};
    QFile file(path);
    if (const QString reason = openRegularFileForReading(file, links == Links::Followed); !reason.isEmpty())
        return Error{path, {}, reason};
    // Read up to one byte past the limit, so that a file that grew since the size
    // test is still refused. The first read asks for the size found (asking for
    // the whole limit would allocate 4 MiB for every small document), later ones
    // for what a growing file still delivers.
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

// The writer leaves a carriage return in text as it is, and every XML reader
// turns a raw one into a line feed; written as a character reference it is
// read back as itself.
void writeText(QXmlStreamWriter& writer, const QString& text)
{
    const QList<QStringView> pieces = QStringView(text).split(u'\r');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            writer.writeEntityReference(QStringLiteral("#13"));
        if (!pieces[i].isEmpty())
            writer.writeCharacters(pieces[i].toString());
    }
}

void writeElement(QXmlStreamWriter& writer, const XmlElement& element)
{
    writer.writeStartElement(element.name());
    for (const auto& [name, value] : element.attributes())
        writer.writeAttribute(name, value);
    writeText(writer, element.text());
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

} // namespace tessaro

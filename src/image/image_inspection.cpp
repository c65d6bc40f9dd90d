/*
 * Decodes a configuration image into readable lines and a separate list of problems.
 * Inspector::run first rejects a file shorter than the header. It then lists every header field
 * with its label, walks each table from its stored address using the stored row counts, and
 * finally compares the file length with the end those counts imply. Table shapes come from the
 * shared record layouts, turned into TableLayout entries once per Inspector, so records are read
 * where the builder writes them. Expected table addresses are recomputed from the row counts
 * alone, so they can disagree with the stored ones.
 */
#include "image/image_inspection.h"

#include "image/image_header.h"
#include "image/image_table_layout.h"
#include "image/little_endian.h"

#include <algorithm>
#include <functional>
#include "project/integer_text.h"

namespace tessaro {

namespace {

using F = HeaderField;

template <size_t N>
QString flagWord(quint32 value, int digits, const std::array<FlagName, N>& names)
{
    QStringList set;
    quint32 known = 0;
    for (const FlagName& flag : names) {
        known |= flag.mask;
        if (value & flag.mask)
            set << flag.name;
    }
    // Bits outside every named mask are listed by number. For 0x403 with the option names, bits 0
    // and 1 give their setting names and bit 10 gives "unknown bit 10".
    for (int bit = 0; bit < 32; ++bit) {
        if ((value & ~known) & (1u << bit))
            set << QStringLiteral("unknown bit %1").arg(bit);
    }
    return hexNumberText(value, digits) + QLatin1Char(' ') + (set.isEmpty() ? QStringLiteral("(none)") : set.join(QLatin1Char(' ')));
}

struct TableLayout {
    QString name;
    F addressField;
    QList<QPair<QString, F>> lists;  // in the order of the table area
    int recordSize;
    std::function<QString(const QByteArray& image, qsizetype offset)> decodeRow;
};

// "Index 0x6041, SubIndex 0x00, ...": the shown fields of the record in their order.
QString decodeRecord(const ImageTableLayout& table, const QByteArray& image, qsizetype offset)
{
    QStringList fields;
    for (int f = 0; f < table.fieldCount; ++f) {
        const RecordField& field = table.fields[f];
        // The repeated low byte of the index adds nothing readable, so it is skipped, though its
        // byte still counts in the record size.
        if (field.value == RecordValue::LowByteAgain)
            continue;
        const quint32 value = readLittleEndian(image, offset + field.offset, field.width);
        fields << recordFieldName(field) + QLatin1Char(' ')
                      + (field.hexDigits > 0 ? hexNumberText(value, field.hexDigits) : QString::number(value));
    }
    return fields.join(QStringLiteral(", "));
}

QList<TableLayout> tableLayouts()
{
    QList<TableLayout> tables;
    for (int t = 0; t < kImageTableCount; ++t) {
        const ImageTableLayout& table = imageTableLayout(ImageTable(t));
        const MappingDocumentLayout& document = documentLayoutOf(ImageTable(t));
        QList<QPair<QString, F>> lists;
        for (int list = 0; list < table.listCount; ++list)
            lists.append({document.listNames.value(list), table.rowCountFields[list]});
        // The lambda keeps a reference to the layout entry, which lives in the static kTables
        // array and so outlives the returned list.
        tables.append({QString::fromLatin1(table.name), table.addressField, lists, table.recordSize,
                       [&table](const QByteArray& b, qsizetype o) { return decodeRecord(table, b, o); }});
    }
    return tables;
}

class Inspector {
public:
    explicit Inspector(const QByteArray& image) : m_image(image), m_tables(tableLayouts()) {}

    ImageInspection run()
    {
        // Every later step reads header fields at offsets up to 2048, so a shorter file gets only
        // the length line and the problem.
        if (m_image.size() < kImageHeaderSize) {
            problem(QStringLiteral("the file is %1 bytes long, shorter than the %2-byte header")
                        .arg(m_image.size()).arg(kImageHeaderSize));
            line(QStringLiteral("Length: %1 bytes, shorter than the %2-byte header").arg(m_image.size()).arg(kImageHeaderSize));
            return m_result;
        }
        header();
        const qint64 end = tables();
        length(end);
        return m_result;
    }

private:
    quint32 field(F f) const
    {
        const HeaderFieldLayout& layout = headerFieldLayout(f);
        return readLittleEndian(m_image, layout.offset, layout.size);
    }

    void line(const QString& text) { m_result.lines << text; }
    // Problems are gathered apart from the lines, so a caller can tell a sound image by an empty
    // list.
    void problem(const QString& text) { m_result.problems << text; }

    // The table addresses the row counts give: each table starts where the one before it ends.
    QList<qint64> expectedAddresses() const
    {
        QList<qint64> addresses;
        // Starts right after the header and adds recordSize times each stored row count. With SDO
        // server counts 3 and 2, the SDO client table is expected at 0x68800 + 8 × 5 = 0x68828.
        qint64 address = kFirstTableAddress;
        for (const TableLayout& table : m_tables) {
            addresses << address;
            for (const auto& list : table.lists)
                address += qint64(table.recordSize) * field(list.second);
        }
        addresses << address;  // the end of the image
        return addresses;
    }

    void header()
    {
        // The widest label sets the column width, so every value starts in the same column.
        qsizetype width = 0;
        for (const HeaderFieldLayout& f : imageHeaderLayout())
            width = std::max(width, qsizetype(qstrlen(f.label)));
        line(QStringLiteral("Header"));
        for (const HeaderFieldLayout& f : imageHeaderLayout()) {
            line(QStringLiteral("  %1  %2  %3")
                     .arg(f.offset, 4)
                     .arg(QString::fromLatin1(f.label).leftJustified(width))
                     .arg(fieldText(f)));
        }
    }

    QString fieldText(const HeaderFieldLayout& f)
    {
        if (f.kind == HeaderValueKind::Reserved) {
            const QByteArray area = m_image.mid(f.offset, f.size);
            // Counts the non-zero bytes instead of printing them, since a reserved area can be up
            // to 1024 bytes long.
            const qsizetype nonZero = area.size() - area.count('\0');
            return nonZero == 0 ? QStringLiteral("%1 bytes, zero").arg(f.size)
                                : QStringLiteral("%1 bytes, %2 of them not zero").arg(f.size).arg(nonZero);
        }
        const quint32 value = readLittleEndian(m_image, f.offset, f.size);
        switch (f.kind) {
        case HeaderValueKind::BitRate:
            return QStringLiteral("%1 bit/s").arg(value);
        case HeaderValueKind::Milliseconds:
            return QStringLiteral("%1 ms").arg(value);
        case HeaderValueKind::OptionFlags:
            return flagWord(value, 8, optionFlagNames());
        case HeaderValueKind::SdoClientFlags:
            return flagWord(value, 4, sdoClientFlagNames());
        case HeaderValueKind::ObjectIndex:
            return hexNumberText(value, 4);
        case HeaderValueKind::TableAddress: {
            // m_tables and expectedAddresses() both follow ImageTable order, so the table's
            // position in one is its position in the other.
            const auto table = std::find_if(m_tables.cbegin(), m_tables.cend(),
                                            [&f](const TableLayout& t) { return t.addressField == f.field; });
            const qint64 expected = expectedAddresses()[table - m_tables.cbegin()];
            if (value == expected)
                return hexNumberText(value, 5);
            problem(QStringLiteral("the %1 table address is %2, but the row counts before it give %3")
                        .arg(table->name, hexNumberText(value, 5), hexNumberText(expected, 5)));
            return QStringLiteral("%1, expected %2").arg(hexNumberText(value, 5), hexNumberText(expected, 5));
        }
        case HeaderValueKind::Checksum: {
            // Recomputed from the file's own first 2044 bytes, which run() has already made sure
            // exist.
            const quint32 sum = headerChecksum(m_image);
            if (value == sum)
                return QStringLiteral("%1 ok").arg(value);
            problem(QStringLiteral("the checksum is %1, but the header bytes add up to %2").arg(value).arg(sum));
            return QStringLiteral("%1, expected %2").arg(value).arg(sum);
        }
        case HeaderValueKind::Number:
        case HeaderValueKind::RowCount:
        case HeaderValueKind::Reserved:
            break;
        }
        return QString::number(value);
    }

    // Decodes the rows of every table at its stored address; returns the end of the tables
    // as the row counts give it, as a file offset.
    qint64 tables()
    {
        for (const TableLayout& table : m_tables) {
            const quint32 address = field(table.addressField);
            // Done in 64 bits, so an address below 0x68000 gives a negative offset instead of
            // wrapping. The stored address, not the expected one, decides where rows are read.
            qint64 offset = qint64(address) - kImageBaseAddress;
            const QString title = table.name.front().toUpper() + table.name.mid(1) + QStringLiteral(" table");
            line(QStringLiteral("%1 at %2").arg(title, hexNumberText(address, 5)));
            qint64 rows = 0;
            for (const auto& [listName, countField] : table.lists) {
                const quint32 count = field(countField);
                rows += count;
                const QString prefix = listName.isEmpty() ? QStringLiteral("  row ") : QStringLiteral("  %1 row ").arg(listName);
                for (quint32 k = 0; k < count; ++k, offset += table.recordSize) {
                    // A row that would start inside the header or run past the file's end ends
                    // that list with one "outside the file" line instead of being read.
                    if (offset < kImageHeaderSize || offset + table.recordSize > m_image.size()) {
                        line(prefix + QStringLiteral("%1: outside the file").arg(k + 1));
                        break;
                    }
                    line(prefix + QStringLiteral("%1: ").arg(k + 1) + table.decodeRow(m_image, offset));
                }
            }
            // rows adds up the stored counts, so a table whose rows all lay outside the file still
            // does not print "no rows".
            if (rows == 0)
                line(QStringLiteral("  no rows"));
        }
        // The end comes from the row counts, not from where reading stopped, so length() compares
        // the file with what the header states.
        return expectedAddresses().constLast() - kImageBaseAddress;
    }

    void length(qint64 expected)
    {
        if (m_image.size() == expected) {
            line(QStringLiteral("Length: %1 bytes, as the row counts give").arg(m_image.size()));
            return;
        }
        line(QStringLiteral("Length: %1 bytes, but the row counts give %2").arg(m_image.size()).arg(expected));
        problem(QStringLiteral("the file is %1 bytes long, but its row counts give %2").arg(m_image.size()).arg(expected));
    }

    // Held by reference. The image given to inspectImage outlives the Inspector, because run()
    // completes within that call.
    const QByteArray& m_image;
    const QList<TableLayout> m_tables;
    ImageInspection m_result;
};

} // namespace

ImageInspection inspectImage(const QByteArray& image)
{
    return Inspector(image).run();
}

} // namespace tessaro

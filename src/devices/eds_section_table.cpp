/*
 * Splits EDS text into sections of key=value pairs and indexes them for lookup in any case. parse
 * walks the text line by line, appending each header as a new EdsSection and each pair to the last
 * section. It also records the first occurrence of every section name and key, and where a repeat
 * first shows up. Repeats do not stop parsing: a repeated key is reported through repeatedPair,
 * and a repeated section name only when section() is asked for it.
 */
#include "devices/eds_section_table.h"

#include <optional>

namespace tessaro {

const EdsPair* EdsSection::pair(const QString& key) const
{
    // Keys are stored in lower case, so the lookup returns the first pair of that key however it
    // is written.
    const auto at = m_byKey.constFind(key.toLower());
    return at == m_byKey.cend() ? nullptr : &m_pairs[*at];
}

const EdsPair* EdsSection::repeatedPair() const
{
    return m_repeated < 0 ? nullptr : &m_pairs[m_repeated];
}

namespace {

QString lineText(int line)
{
    return QStringLiteral("line %1").arg(line);
}

// The first character that has no place in a text line (tab excepted), or nothing.
std::optional<char16_t> controlCharacter(QStringView line)
{
    for (const QChar c : line) {
        // Tab is allowed; other C0 codes, DEL and any lone CR left inside a line are rejected.
        if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F)
            return c.unicode();
    }
    return std::nullopt;
}

} // namespace

Result<EdsSectionTable> EdsSectionTable::parse(const QString& text, const QString& file)
{
    EdsSectionTable table;
    table.m_file = file;
    QStringView rest(text);
    // Files saved by old DOS editors end with an end-of-file mark (Ctrl-Z).
    if (rest.endsWith(QChar(0x1A)))
        rest.chop(1);
    int lineNumber = 0;
    while (!rest.isEmpty()) {
        ++lineNumber;
        // A final line without LF is still read, and a trailing LF adds no empty line because the
        // loop ends when rest is empty.
        const qsizetype end = rest.indexOf(u'\n');
        QStringView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QStringView() : rest.sliced(end + 1);
        // CR is stripped before the length and control checks so that CR LF lines pass.
        if (line.endsWith(u'\r'))
            line.chop(1);
        const auto fail = [&](const QString& reason) { return Error{file, lineText(lineNumber), reason}; };
        if (line.size() > kMaxEdsLineLength)
            return fail(QStringLiteral("the line is longer than %1 characters").arg(kMaxEdsLineLength));
        if (const std::optional<char16_t> c = controlCharacter(line))
            return fail(QStringLiteral("the line holds the control character 0x%1; an EDS file is plain text")
                            .arg(QString::number(*c, 16).toUpper().rightJustified(2, QLatin1Char('0'))));
        // Trimming comes after the checks, so leading blanks still count toward the length limit.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            // The name ends at the first "]": "[ DeviceInfo ] ; note" gives "DeviceInfo".
            const qsizetype close = line.indexOf(u']');
            if (close < 0)
                return fail(QStringLiteral("the section header has no closing \"]\""));
            const QStringView after = line.sliced(close + 1).trimmed();
            if (!after.isEmpty() && !after.startsWith(u';'))
                return fail(QStringLiteral("text follows the section header"));
            const QString name = line.sliced(1, close - 1).trimmed().toString();
            if (name.isEmpty())
                return fail(QStringLiteral("the section header names no section"));
            const QString upper = name.toUpper();
            // m_byName keeps the first position; a repeat is still appended as its own section,
            // and only the line of its first repeat is kept.
            if (table.m_byName.contains(upper)) {
                if (!table.m_repeatedAt.contains(upper))
                    table.m_repeatedAt.insert(upper, lineNumber);
            } else {
                table.m_byName.insert(upper, table.m_sections.size());
            }
            table.m_sections.append(EdsSection(name, lineNumber));
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            return fail(
                QStringLiteral("the line is neither a section header \"[name]\", a pair \"key=value\" nor a comment"));
        const QString key = line.first(equals).trimmed().toString();
        if (key.isEmpty())
            return fail(QStringLiteral("no key before \"=\""));
        if (table.m_sections.isEmpty())
            return fail(QStringLiteral("the pair \"%1\" comes before the first section").arg(key));
        EdsSection& section = table.m_sections.last();
        const QString lower = key.toLower();
        // Only the first repeated pair is remembered; later pairs still join m_pairs.
        if (section.m_byKey.contains(lower)) {
            if (section.m_repeated < 0)
                section.m_repeated = section.m_pairs.size();
        } else {
            section.m_byKey.insert(lower, section.m_pairs.size());
        }
        // The line is split at the first "=", so the value may itself hold "="; the key keeps its
        // written case.
        section.m_pairs.append({key, line.sliced(equals + 1).trimmed().toString(), lineNumber});
    }
    return table;
}

Result<const EdsSection*> EdsSectionTable::section(const QString& name) const
{
    const QString upper = name.toUpper();
    const auto at = m_byName.constFind(upper);
    if (at == m_byName.cend())
        return static_cast<const EdsSection*>(nullptr);
    const EdsSection* found = &m_sections[*at];
    if (const auto repeated = m_repeatedAt.constFind(upper); repeated != m_repeatedAt.cend())
        return Error{m_file, lineText(*repeated),
                     QStringLiteral("the section [%1] appears a second time (first at line %2)")
                         .arg(found->name())
                         .arg(found->line())};
    return found;
}

} // namespace tessaro

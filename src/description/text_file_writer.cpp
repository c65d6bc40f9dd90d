/*
 * Turns lines into ASCII bytes with CR LF after each and passes them to the safe save only after
 * every character has passed unwritableCharacter, so a refused text writes nothing.
 */
#include "description/text_file_writer.h"

#include "project/safe_save.h"

namespace tessaro {

namespace {

// The first character that the file cannot carry as it is, or nothing.
Failure unwritableCharacter(const QString& path, const QStringList& lines)
{
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const QString& line = lines[l];
        for (qsizetype c = 0; c < line.size(); ++c) {
            const char16_t ch = line[c].unicode();
            // CR and LF are refused along with non-ASCII: the CR LF appended after each line must
            // be the only line end.
            if (ch <= 0x7F && ch != u'\r' && ch != u'\n')
                continue;
            // Line and column count from 1, columns count UTF-16 units, and only the first
            // offending character is reported.
            const QString where = QStringLiteral("line %1, column %2").arg(l + 1).arg(c + 1);
            if (ch > 0x7F) {
                // Four upper-case hex digits, as in U+00E9.
                const QString code = QString::number(uint(ch), 16).toUpper().rightJustified(4, QLatin1Char('0'));
                return Error{path, where,
                             QStringLiteral("the character U+%1 is not ASCII; the file takes ASCII text only")
                                 .arg(code)};
            }
            return Error{path, where, QStringLiteral("a line break inside a line would split it")};
        }
    }
    return std::nullopt;
}

} // namespace

QByteArray crLfBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toLatin1();
        bytes += "\r\n";
    }
    return bytes;
}

Failure writeCrLfTextFile(const QString& path, const QStringList& lines)
{
    if (Failure failure = unwritableCharacter(path, lines))
        return failure;
    return saveFileSafely(path, crLfBytes(lines), Links::Followed);
}

} // namespace tessaro

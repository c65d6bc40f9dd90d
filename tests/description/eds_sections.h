#pragma once

#include "description/eds_pdo_lists.h"

#include <QStringList>

namespace tessaro {

// Helpers for reading generated EDS lines in tests.

// The lines of one section: from "[name]" up to and including the empty line
// that closes it; empty when the section is absent.
inline QStringList sectionLines(const QStringList& lines, const QString& name)
{
    const qsizetype start = lines.indexOf(QLatin1Char('[') + name + QLatin1Char(']'));
    if (start < 0)
        return {};
    QStringList section;
    for (qsizetype i = start; i < lines.size(); ++i) {
        section << lines[i];
        if (lines[i].isEmpty())
            break;
    }
    return section;
}

// The value of "key=" within one section; empty when absent.
inline QString sectionValue(const QStringList& lines, const QString& name, const QString& key)
{
    for (const QString& line : sectionLines(lines, name)) {
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return {};
}

// The names of all sections, in file order, without brackets.
inline QStringList sectionNames(const QStringList& lines)
{
    QStringList names;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char('[')))
            names << line.mid(1, line.size() - 2);
    }
    return names;
}

// The names of the objects themselves, without their sub-entries.
inline QStringList objectNames(const QStringList& lines)
{
    QStringList names;
    for (const QString& name : sectionNames(lines)) {
        if (name.size() == 4)
            names << name;
    }
    return names;
}

// `count` PDOs of the same dimension with COB-IDs counting up from `firstCobId`.
inline QList<EdsPdo> pdoRun(int count, quint16 firstCobId, quint8 dimension)
{
    QList<EdsPdo> pdos;
    for (int k = 0; k < count; ++k)
        pdos.append({quint16(firstCobId + k), dimension});
    return pdos;
}

} // namespace tessaro

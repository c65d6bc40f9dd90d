#pragma once

#include "project/error.h"

#include <QHash>
#include <QList>
#include <QString>

namespace tessaro {

// The text of an EDS file as sections of key=value lines, before any meaning
// is given to them. Section names and keys are found in any case; values keep
// their text with the blanks around them trimmed. Every section and pair
// remembers its line for messages.

// Longest line accepted, in characters; real files stay far below it.
inline constexpr int kMaxEdsLineLength = 8192;

struct EdsPair {
    QString key;
    QString value;
    int line = 0;
};

class EdsSection {
public:
    EdsSection(QString name, int line) : m_name(std::move(name)), m_line(line) {}

    // The name as the file writes it, without the brackets.
    const QString& name() const { return m_name; }
    int line() const { return m_line; }
    // Every pair in file order.
    const QList<EdsPair>& pairs() const { return m_pairs; }
    // The pair of that key in any case, or nullptr.
    const EdsPair* pair(const QString& key) const;
    // The first pair whose key repeats an earlier one, or nullptr: a section
    // that says two things of one key cannot be read.
    const EdsPair* repeatedPair() const;

private:
    friend class EdsSectionTable;

    QString m_name;
    int m_line = 0;
    QList<EdsPair> m_pairs;
    QHash<QString, qsizetype> m_byKey;
    qsizetype m_repeated = -1;
};

class EdsSectionTable {
public:
    // Splits the text into lines (LF or CR LF) and reads them: a blank line, a
    // comment (";" first), a section header "[name]" or a pair "key=value".
    // Anything else, a pair before the first section, a control character or
    // an overlong line is an error naming the file and the line.
    static Result<EdsSectionTable> parse(const QString& text, const QString& file);

    const QList<EdsSection>& sections() const { return m_sections; }

    // The section of that name in any case: nullptr when the file has none, an
    // error naming the line when the name appears twice.
    Result<const EdsSection*> section(const QString& name) const;

private:
    QString m_file;
    QList<EdsSection> m_sections;
    // Upper-case name -> position in m_sections.
    QHash<QString, qsizetype> m_byName;
    // Upper-case name -> line where it appears a second time.
    QHash<QString, int> m_repeatedAt;
};

} // namespace tessaro

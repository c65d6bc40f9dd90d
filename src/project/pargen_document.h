#pragma once

#include "project/communication_settings.h"
#include "project/error.h"
#include "project/profibus_area.h"

#include <QString>

#include <array>
#include <optional>

namespace tessaro {

// The values as the editor holds them, each in the text form it is written in:
// flags "1" or "0", list indexes and the delay as decimal numbers, every other
// value as typed.
struct ParGenValues {
    std::array<QString, kParGenElementCount> text;

    QString& operator[](ParGenField f) { return text[int(f)]; }
    const QString& operator[](ParGenField f) const { return text[int(f)]; }
    bool flag(ParGenField f) const { return text[int(f)] == QLatin1String("1"); }

    // The values of a document created from a missing file.
    static ParGenValues forNewDocument();
};

struct ParGenReadResult {
    ParGenValues values;
    // A load error stops reading at its element; the values read before it are
    // in `values`, the others are those passed in as `shown`.
    std::optional<Error> error;
};

// Reads ParGen.xml the way the communication settings editor does. A missing
// file gives the new-document values and no error. `shown` are the values the
// editor showed before; they stay where reading stops early.
ParGenReadResult readParGenForEditor(const QString& path, const ParGenValues& shown);

// Writes all 38 elements in document order, through the safe save.
Failure writeParGen(const QString& path, const ParGenValues& values);

// The sizes of the two PROFIBUS areas, as the mapping editors read them.
struct AreaSizes {
    qint32 in = kProfibusAreaBytes;
    qint32 out = kProfibusAreaBytes;
};

struct AreaSizesReadResult {
    AreaSizes sizes;
    std::optional<Error> error;  // the file exists but is not a readable XML document
};

// The two area sizes of the settings by the integer text rule; the largest
// area for a missing document, a missing element or a text that is not an integer.
AreaSizesReadResult readAreaSizes(const QString& parGenPath);

} // namespace tessaro

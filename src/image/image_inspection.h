#pragma once

#include <QByteArray>
#include <QStringList>

namespace tessaro {

// A configuration image decoded for people: the header fields by name, the rows
// of every table, the checksum and the length, each checked.
struct ImageInspection {
    QStringList lines;
    // What is wrong with the image: a checksum that does not match the header, a
    // length or a table address that does not agree with the row counts, a file
    // too short for its header. Empty for a sound image.
    QStringList problems;
};

ImageInspection inspectImage(const QByteArray& image);

} // namespace tessaro

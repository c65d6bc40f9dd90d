#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// Helpers shared by the fuzz targets.

inline QByteArray fuzzBytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// One temporary folder for the whole run, emptied for each input. Creating and
// removing a temporary folder for every input costs more than most targets'
// own work.
QString emptyScratchFolder();

// A project folder assembled from the fuzz input: the input is cut at each
// "\n====\n" into the documents named, in order, by `names`, so that a corpus
// of well-formed documents keeps reaching the code behind the readers. It is
// the scratch folder, so only one exists at a time.
class FuzzProject {
public:
    FuzzProject(const QByteArray& input, const QStringList& names);
    QString folder() const { return m_folder; }
    QString path(const QString& name) const { return m_folder + QLatin1Char('/') + name; }

private:
    QString m_folder;
};

// The five documents of a project, in the order FuzzProject cuts them.
QStringList projectDocumentNames();

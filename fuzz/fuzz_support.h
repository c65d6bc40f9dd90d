#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// Helpers shared by the fuzz targets.

inline QByteArray fuzzBytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A project folder assembled from the fuzz input: the input is cut at each
// "\n====\n" into the documents named, in order, by `names`, so that a corpus
// of well-formed documents keeps reaching the code behind the readers.
class FuzzProject {
public:
    FuzzProject(const QByteArray& input, const QStringList& names);
    QString folder() const { return m_dir.path(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// The five documents of a project, in the order FuzzProject cuts them.
QStringList projectDocumentNames();

#pragma once

#include "image/configuration_image.h"
#include "support/test_files.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

namespace tessaro {

// Project documents written into a temporary folder, in the form the editors
// write them, for the image tests.

using Attributes = QList<QPair<QString, QString>>;

// Bytes from spaced hexadecimal text, as the byte examples are written.
inline QByteArray bytesFromHex(const char* spaced)
{
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

// ParGen.xml with the elements the image needs, changed by `changes`: a value
// replaces or adds the element, a null QString() removes it.
inline QByteArray parGenXml(const Attributes& changes = {})
{
    Attributes elements = {
        {"Can_Dev_Id", "1"}, {"Can_Baud", "5"}, {"Can_Set_Ope", "0"}, {"Can_Net_Start", "0"},
        {"Can_Del_Net", "0"}, {"Time_Out_SDO", "10000"}, {"Profi_ID", "1"}, {"Profi_NB_IN", "244"},
        {"Profi_NB_OUT", "244"},
    };
    for (const auto& [name, value] : changes) {
        auto it = std::find_if(elements.begin(), elements.end(), [&](const auto& e) { return e.first == name; });
        if (it != elements.end())
            elements.erase(it);
        if (!value.isNull())
            elements.append({name, value});
    }
    QByteArray xml = "<Par_Gen>";
    for (const auto& [name, value] : elements)
        xml += "<" + name.toUtf8() + ">" + value.toUtf8() + "</" + name.toUtf8() + ">";
    return xml + "</Par_Gen>";
}

inline QByteArray rowXml(const Attributes& attributes)
{
    QByteArray xml = "<row";
    for (const auto& [name, value] : attributes)
        xml += " " + name.toUtf8() + "=\"" + value.toUtf8() + "\"";
    return xml + "/>";
}

inline QByteArray repeatedRows(const Attributes& attributes, int count)
{
    return rowXml(attributes).repeated(count);
}

// A document whose root holds the lists in order, each with its rows.
inline QByteArray listsXml(const QByteArray& root, const QList<QPair<QByteArray, QByteArray>>& lists)
{
    QByteArray xml = "<" + root + ">";
    for (const auto& [name, rows] : lists)
        xml += "<" + name + ">" + rows + "</" + name + ">";
    return xml + "</" + root + ">";
}

inline QByteArray sdoXml(const QByteArray& inRows, const QByteArray& outRows)
{
    return listsXml("CanOpen_to_ProfiBus", {{"ProfiBUS_IN", inRows}, {"ProfiBUS_OUT", outRows}});
}

inline QByteArray pdoXml(const QByteArray& inRows, const QByteArray& outRows)
{
    return listsXml("Profibus_to_PDO", {{"Profi_IN_to_TPDO", inRows}, {"Profi_OUT_to_TPDO", outRows}});
}

inline QByteArray nodeGuardXml(const QByteArray& rows)
{
    return "<Node_Guarding>" + rows + "</Node_Guarding>";
}

inline Attributes sdoRow(const QString& index, const QString& nByte, const QString& address)
{
    return {{"IdDev", "1"}, {"Index", index}, {"SubIndex", "1"}, {"NByte", nByte}, {"Add_Profi", address},
            {"Swap", "0"}, {"Mnemonic", ""}};
}

inline Attributes pdoRow(const QString& cobId, const QString& dimension, const QString& position)
{
    return {{"Cob_Id", cobId}, {"Dimension", dimension}, {"Pos_PRofi", position}, {"Swap", "0x00"}, {"Mnemonic", ""}};
}

inline Attributes nodeGuardRow(const QString& node)
{
    return {{"NodeID", node}, {"GuardTime", "1000"}, {"LifeTimeFactor", "3"}, {"Mnemonic", ""}};
}

// A project folder in a temporary directory; documents are written by file name.
class TestProject {
public:
    QString folder() const { return m_dir.path(); }
    QString path(const QString& fileName) const { return m_dir.filePath(fileName); }
    void write(const QString& fileName, const QByteArray& xml) { writeBytes(path(fileName), xml); }
    Result<QByteArray> build() const { return buildImageFromFiles(ProjectDocumentPaths::inFolder(folder())); }

private:
    QTemporaryDir m_dir;
};

// The sum of the 2044 header bytes before the checksum.
inline QByteArray expectedChecksum(const QByteArray& image)
{
    quint32 sum = 0;
    for (int i = 0; i < 2044; ++i)
        sum += quint8(image[i]);
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((sum >> (8 * i)) & 0xFF);
    return bytes;
}

// The error of a failed result, for test failure messages; empty when it succeeded.
template <typename T>
QByteArray errorText(const Result<T>& result)
{
    return result.ok() ? QByteArray() : result.error().text().toLocal8Bit();
}

} // namespace tessaro

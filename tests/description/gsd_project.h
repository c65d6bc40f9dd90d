#pragma once

#include "support/test_files.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

namespace tessaro {

// Small project documents for the GSD tests, as XML text. Only the elements and
// attributes the GSD writer reads are filled in.

// ParGen.xml holding just the given elements.
inline QString parGenXml(const QMap<QString, QString>& elements)
{
    QString xml = QStringLiteral("<Par_Gen>");
    for (auto it = elements.begin(); it != elements.end(); ++it)
        xml += QStringLiteral("<%1>%2</%1>").arg(it.key(), it.value());
    return xml + QStringLiteral("</Par_Gen>");
}

inline QString mappingRows(const QList<int>& sizes, const QString& attribute)
{
    QString xml;
    for (int size : sizes)
        xml += QStringLiteral("<row Index=\"$2000\" %1=\"%2\" Swap=\"0\" Mnemonic=\"\"/>").arg(attribute).arg(size);
    return xml;
}

// sdo.xml or sdo_client.xml: one row per byte count, in the lists ProfiBUS_IN and ProfiBUS_OUT.
inline QString sdoXml(const QList<int>& profibusInBytes, const QList<int>& profibusOutBytes)
{
    return QStringLiteral("<CanOpen_to_ProfiBus><ProfiBUS_IN>%1</ProfiBUS_IN><ProfiBUS_OUT>%2</ProfiBUS_OUT>"
                          "</CanOpen_to_ProfiBus>")
        .arg(mappingRows(profibusInBytes, QStringLiteral("NByte")),
             mappingRows(profibusOutBytes, QStringLiteral("NByte")));
}

// pdo.xml: one row per dimension, in Profi_IN_to_TPDO and Profi_OUT_to_TPDO.
inline QString pdoXml(const QList<int>& inToTpdoDimensions, const QList<int>& outToTpdoDimensions)
{
    return QStringLiteral("<Profibus_to_PDO><Profi_IN_to_TPDO>%1</Profi_IN_to_TPDO>"
                          "<Profi_OUT_to_TPDO>%2</Profi_OUT_to_TPDO></Profibus_to_PDO>")
        .arg(mappingRows(inToTpdoDimensions, QStringLiteral("Dimension")),
             mappingRows(outToTpdoDimensions, QStringLiteral("Dimension")));
}

// NodeGuard.xml with that many guarded nodes.
inline QString nodeGuardXml(int nodes)
{
    QString xml = QStringLiteral("<Node_Guarding>");
    for (int n = 1; n <= nodes; ++n)
        xml += QStringLiteral("<row NodeID=\"%1\" GuardTime=\"1000\" LifeTimeFactor=\"3\" Mnemonic=\"\"/>").arg(n);
    return xml + QStringLiteral("</Node_Guarding>");
}

// n rows of the same size.
inline QList<int> repeated(int n, int size)
{
    return QList<int>(n, size);
}

// A project folder in a temporary directory; each document written as given,
// an empty text writes no file.
class GsdProject {
public:
    GsdProject(const QString& parGen, const QString& sdo = {}, const QString& sdoClient = {},
               const QString& pdo = {}, const QString& nodeGuard = {})
    {
        const QList<QPair<QString, QString>> documents = {
            {QStringLiteral("ParGen.xml"), parGen},        {QStringLiteral("sdo.xml"), sdo},
            {QStringLiteral("sdo_client.xml"), sdoClient}, {QStringLiteral("pdo.xml"), pdo},
            {QStringLiteral("NodeGuard.xml"), nodeGuard},
        };
        for (const auto& [name, text] : documents) {
            if (!text.isEmpty())
                writeBytes(m_dir.filePath(name), text.toUtf8());
        }
    }
    QString folder() const { return m_dir.path(); }
    QString path(const QString& fileName) const { return m_dir.filePath(fileName); }

private:
    QTemporaryDir m_dir;
};

} // namespace tessaro

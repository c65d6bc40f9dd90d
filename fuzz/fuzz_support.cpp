#include "fuzz_support.h"

#include <QFile>

FuzzProject::FuzzProject(const QByteArray& input, const QStringList& names)
{
    const QList<QByteArray> parts = input.split('\n');
    QList<QByteArray> documents{QByteArray()};
    for (const QByteArray& line : parts) {
        if (line == "====") {
            documents.append(QByteArray());
            continue;
        }
        if (!documents.last().isEmpty())
            documents.last() += '\n';
        documents.last() += line;
    }
    for (int i = 0; i < names.size() && i < documents.size(); ++i) {
        if (documents[i].isEmpty())
            continue;  // an empty part stands for a missing document
        QFile file(m_dir.filePath(names[i]));
        if (file.open(QIODevice::WriteOnly))
            file.write(documents[i]);
    }
}

QStringList projectDocumentNames()
{
    return {QStringLiteral("ParGen.xml"), QStringLiteral("sdo.xml"), QStringLiteral("sdo_client.xml"),
            QStringLiteral("pdo.xml"), QStringLiteral("NodeGuard.xml")};
}

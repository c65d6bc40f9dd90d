/*
 * Builds the image bytes from loaded project documents. It prepares the objects map, then appends
 * the four tables to one table area while recording their addresses and row counts in the header.
 * It then reads the communication settings into the header and joins header and tables.
 */
#include "image/configuration_image.h"

#include "image/image_tables.h"
#include "image/objects_map.h"
#include "image/read_communication.h"

namespace tessaro {

QByteArray Assemble_Image(const ImageHeader& header, const QByteArray& tableArea)
{
    return header.bytes() + tableArea;
}

Result<QByteArray> Build_Image(const ProjectDocuments& documents)
{
    ImageHeader header;
    QByteArray tableArea;

    const Result<ObjectsMap> map = Prepare_Objects_Map(documents);
    if (!map)
        return map.error();
    // These table steps must run in this order, because each later table takes its address from
    // the address and row counts the one before it left in the header.
    if (Failure failure = Build_SDO_Server_Table(documents, *map, header, tableArea))
        return *failure;
    if (Failure failure = Build_SDO_Client_Table(documents, *map, header, tableArea))
        return *failure;
    if (Failure failure = Build_PDO_Table(documents, *map, header, tableArea))
        return *failure;
    if (Failure failure = Build_NodeGuard_Table(documents, header, tableArea))
        return *failure;
    if (Failure failure = Read_Communication(documents.communication, *map, header))
        return *failure;
    return Assemble_Image(header, tableArea);
}

Result<QByteArray> buildImageFromFiles(const ProjectDocumentPaths& paths)
{
    const Result<ProjectDocuments> documents = loadProjectDocuments(paths);
    if (!documents)
        return documents.error();
    return Build_Image(*documents);
}

} // namespace tessaro

#include "description/eds_writer.h"
#include "description/text_file_writer.h"
#include "fuzz_support.h"

#include <QFile>

#include <cstdlib>

using namespace tessaro;

// Writes the EDS file of a project folder assembled from the input (only pdo.xml
// enters it). The PDO lists read must hold what the PDO editor stores, and the
// file must be written whole as the lines built for it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzProject project(fuzzBytes(data, size), {QStringLiteral("pdo.xml")});
    const Result<EdsPdoLists> pdos = Read_EDS_PDO(project.folder());
    const QString target = project.path(QStringLiteral("out.eds"));
    const Failure failure = Write_EDS(project.folder(), target);
    if (!pdos) {
        if (!failure || QFile::exists(target))
            std::abort();  // a project that cannot be read writes nothing
        return 0;
    }
    for (const QList<EdsPdo>* list : {&pdos->RX_PDO, &pdos->TX_PDO}) {
        if (list->size() > kMaxEdsPdos)
            std::abort();
        for (const EdsPdo& pdo : *list) {
            if (pdo.cobId < 0x001 || pdo.cobId > 0x7FF || pdo.dimension < 1 || pdo.dimension > 8)
                std::abort();
        }
    }
    if (failure)
        std::abort();
    QFile written(target);
    if (!written.open(QIODevice::ReadOnly) || written.readAll() != crLfBytes(edsLines(*pdos)))
        std::abort();
    return 0;
}

#include "description/gsd_writer.h"
#include "description/text_file_writer.h"
#include "fuzz_support.h"

#include <QFile>

#include <cstdlib>

using namespace tessaro;

// Writes the GSD file of a project folder assembled from the input. Whatever the
// writer builds must pass the limits it checks and be written whole: plain ASCII
// lines that the text file writer never refuses.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzProject project(fuzzBytes(data, size), projectDocumentNames());
    const Result<GsdData> gsd = Read_GSD_Data(project.folder());
    if (!gsd)
        return 0;
    const Result<QStringList> lines = Write_GSD(project.folder());
    if (!lines) {
        if (!checkGsdLimits(*gsd))
            std::abort();  // the data was read, so only a limit may stop the file
        return 0;
    }
    if (gsd->inputLength() > 244 || gsd->outputLength() > 244)
        std::abort();
    const QString target = project.path(QStringLiteral("out.gsd"));
    if (saveGsdFile(project.folder(), target))
        std::abort();
    QFile written(target);
    if (!written.open(QIODevice::ReadOnly) || written.readAll() != crLfBytes(*lines))
        std::abort();
    return 0;
}

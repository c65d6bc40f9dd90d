#include "fuzz_support.h"
#include "image/configuration_image.h"
#include "image/image_inspection.h"

#include <cstdlib>

using namespace tessaro;

// Builds the configuration image of a project folder assembled from the input.
// An image that is built must decode without a problem (checksum, length and
// table addresses agree), and the same documents must give the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzProject project(fuzzBytes(data, size), projectDocumentNames());
    const Result<ProjectDocuments> documents = loadProjectDocuments(ProjectDocumentPaths::inFolder(project.folder()));
    if (!documents)
        return 0;
    const Result<QByteArray> image = Build_Image(*documents);
    if (!image)
        return 0;
    if (!inspectImage(*image).problems.isEmpty())
        std::abort();
    const Result<QByteArray> again = Build_Image(*documents);
    if (!again || *again != *image)
        std::abort();
    return 0;
}

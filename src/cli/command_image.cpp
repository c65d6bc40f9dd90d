/*
 * Builds the configuration image from the project's documents. It writes the image either to the
 * -o file or to the project's bank file, then reports the byte count.
 */
#include "cli/command_image.h"

#include "cli/cli.h"
#include "image/bank_file.h"
#include "image/configuration_image.h"
#include "project/safe_save.h"

#include <QDir>

#include <optional>

namespace tessaro {

int runImageCommand(const CliArguments& arguments, QTextStream& out, QTextStream& err)
{
    const QString& projectFolder = arguments.operand;
    const std::optional<QString> outputFile = arguments.value("o");

    const Result<QByteArray> image = buildImageFromFiles(ProjectDocumentPaths::inFolder(projectFolder));
    if (!image) {
        err << "tessaro-cli: " << image.error().text() << "\n";
        return kCliProblem;
    }

    // target only names the file in the success message; the write below chooses its own path.
    const QString target = outputFile.value_or(bankFilePath(projectFolder));
    // An -o file is saved with links followed, while the default location goes through
    // writeBankFile.
    const Failure failure =
        outputFile ? saveFileSafely(*outputFile, *image, Links::Followed) : writeBankFile(projectFolder, *image);
    if (failure) {
        err << "tessaro-cli: " << failure->text() << "\n";
        return kCliProblem;
    }
    out << "Wrote " << image->size() << " bytes to " << QDir::toNativeSeparators(target) << "\n";
    return kCliDone;
}

} // namespace tessaro

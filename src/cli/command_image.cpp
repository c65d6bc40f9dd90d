#include "cli/command_image.h"

#include "cli/cli.h"
#include "cli/commands.h"
#include "image/bank_file.h"
#include "image/configuration_image.h"
#include "project/safe_save.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace tessaro {

namespace {

struct ImageArguments {
    QString projectFolder;
    std::optional<QString> outputFile;
};

std::optional<ImageArguments> parse(const QStringList& arguments, QString& problem)
{
    ImageArguments parsed;
    bool haveFolder = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("-o")) {
            if (parsed.outputFile) {
                problem = QStringLiteral("image: -o given twice");
                return std::nullopt;
            }
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
                problem = QStringLiteral("image: -o needs a file name");
                return std::nullopt;
            }
            parsed.outputFile = arguments[++i];
        } else if (argument.startsWith(QLatin1Char('-'))) {
            problem = QStringLiteral("image: unknown option \"%1\"").arg(argument);
            return std::nullopt;
        } else if (haveFolder) {
            problem = QStringLiteral("image: more than one PROJECT_DIR given");
            return std::nullopt;
        } else {
            parsed.projectFolder = argument;
            haveFolder = true;
        }
    }
    if (!haveFolder || parsed.projectFolder.isEmpty()) {
        problem = QStringLiteral("image: PROJECT_DIR is missing");
        return std::nullopt;
    }
    return parsed;
}

} // namespace

int runImageCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QString problem;
    const std::optional<ImageArguments> parsed = parse(arguments, problem);
    if (!parsed)
        return usageError(problem, err);

    // A mistyped folder must not pass as a project without documents.
    const QFileInfo folder(parsed->projectFolder);
    if (!folder.exists() || !folder.isDir()) {
        err << "tessaro-cli: " << QDir::toNativeSeparators(parsed->projectFolder) << ": "
            << (folder.exists() ? "this is not a folder" : "the project folder does not exist") << "\n";
        return kCliProblem;
    }

    const Result<QByteArray> image = buildImageFromFiles(ProjectDocumentPaths::inFolder(parsed->projectFolder));
    if (!image) {
        err << "tessaro-cli: " << image.error().text() << "\n";
        return kCliProblem;
    }

    const QString target = parsed->outputFile.value_or(bankFilePath(parsed->projectFolder));
    const Failure failure = parsed->outputFile ? saveFileSafely(*parsed->outputFile, *image, Links::Followed)
                                               : writeBankFile(parsed->projectFolder, *image);
    if (failure) {
        err << "tessaro-cli: " << failure->text() << "\n";
        return kCliProblem;
    }
    out << "Wrote " << image->size() << " bytes to " << QDir::toNativeSeparators(target) << "\n";
    return kCliDone;
}

} // namespace tessaro

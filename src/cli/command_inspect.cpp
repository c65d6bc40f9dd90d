#include "cli/command_inspect.h"

#include "cli/cli.h"
#include "image/image_inspection.h"
#include "project/path_checks.h"
#include "project/platform_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tessaro {

namespace {

// Far above the largest image the tool writes (10464 bytes); a larger file is
// not a configuration image and is not read whole.
constexpr qint64 kLargestInspectedFile = 1024 * 1024;

} // namespace

int runInspectCommand(const CliArguments& arguments, QTextStream& out, QTextStream& err)
{
    const QString& path = arguments.operand;
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    const auto fail = [&err, &shown](const QString& reason) {
        err << "tessaro-cli: " << shown << ": " << reason << "\n";
        return kCliProblem;
    };
    // A FIFO or a device would block the read or never end it.
    const Result<bool> present = regularFileAt(path, Links::Followed);
    if (!present)
        return fail(present.error().reason);
    if (!*present)
        return fail(QStringLiteral("the file does not exist"));
    if (info.size() > kLargestInspectedFile)
        return fail(QStringLiteral("the file is larger than %1 bytes, too large for a configuration image")
                        .arg(kLargestInspectedFile));
    QFile file(path);
    if (const QString reason = openRegularFileForReading(file, true); !reason.isEmpty())
        return fail(reason);
    const QByteArray image = file.read(kLargestInspectedFile + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());

    const ImageInspection inspection = inspectImage(image);
    out << "Configuration image " << shown << "\n";
    for (const QString& line : inspection.lines)
        out << line << "\n";
    for (const QString& problem : inspection.problems)
        fail(problem);
    return inspection.problems.isEmpty() ? kCliDone : kCliProblem;
}

} // namespace tessaro

#include "cli/command_inspect.h"

#include "cli/cli.h"
#include "cli/commands.h"
#include "image/image_inspection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Far above the largest image the tool writes (10464 bytes); a larger file is
// not a configuration image and is not read whole.
constexpr qint64 kLargestInspectedFile = 1024 * 1024;

} // namespace

int runInspectCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.isEmpty())
        return usageError(QStringLiteral("inspect: FILE is missing"), err);
    if (arguments.size() > 1)
        return usageError(QStringLiteral("inspect: more than one FILE given"), err);
    if (arguments.first().startsWith(QLatin1Char('-')))
        return usageError(QStringLiteral("inspect: unknown option \"%1\"").arg(arguments.first()), err);

    const QString path = arguments.first();
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    const auto fail = [&err, &shown](const QString& reason) {
        err << "tessaro-cli: " << shown << ": " << reason << "\n";
        return kCliProblem;
    };
    if (!info.exists())
        return fail(QStringLiteral("the file does not exist"));
    if (info.isDir())
        return fail(QStringLiteral("this is a folder, not a file"));
    if (info.size() > kLargestInspectedFile)
        return fail(QStringLiteral("the file is larger than %1 bytes, too large for a configuration image")
                        .arg(kLargestInspectedFile));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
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

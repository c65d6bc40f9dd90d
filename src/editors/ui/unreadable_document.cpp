#include "editors/ui/unreadable_document.h"

#include "project/path_checks.h"
#include "project/safe_save.h"

#include <QDir>

namespace tessaro {

namespace {

// Keeps the unreadable document beside the new one as NAME.bak before it is replaced.
// Copied in pieces: the unreadable file may be far larger than any document.
Failure keepUnreadableDocument(const QString& path)
{
    const Result<bool> present = regularFileAt(path, Links::Refused);
    if (present && !*present)
        return std::nullopt;
    if (const Failure failure = copyFileSafely(path, path + QStringLiteral(".bak"), Links::Refused))
        return Error{failure->file, failure->where, QStringLiteral("the old file could not be kept: ") + failure->reason};
    return std::nullopt;
}

} // namespace

bool agreeToReplaceUnreadableDocument(Messages& messages, const QString& path)
{
    if (!messages.askYesNo(QDir::toNativeSeparators(path) + QStringLiteral(" could not be read. Saving replaces it. Continue?")))
        return false;
    if (const Failure failure = keepUnreadableDocument(path)) {
        messages.showError(QStringLiteral("The document was not saved.\n") + failure->text());
        return false;
    }
    return true;
}

} // namespace tessaro

#include "editors/ui/unreadable_document.h"

#include "project/safe_save.h"

#include <QFile>

namespace {

// Keeps the unreadable document beside the new one as NAME.bak before it is replaced.
Failure keepUnreadableDocument(const QString& path)
{
    QFile old(path);
    if (!old.exists())
        return std::nullopt;
    if (!old.open(QIODevice::ReadOnly))
        return Error{path, QString(), QStringLiteral("the old file could not be kept: ") + old.errorString()};
    return saveFileSafely(path + QStringLiteral(".bak"), old.readAll());
}

} // namespace

bool agreeToReplaceUnreadableDocument(Messages& messages, const QString& path)
{
    if (!messages.askYesNo(path + QStringLiteral(" could not be read. Saving replaces it. Continue?")))
        return false;
    if (const Failure failure = keepUnreadableDocument(path)) {
        messages.showError(QStringLiteral("The document was not saved.\n") + failure->text());
        return false;
    }
    return true;
}

#pragma once

#include <QString>

namespace tessaro {

// A caption as the user reads it: without the "&" that marks its Alt mnemonic.
inline QString shownCaption(QString text)
{
    return text.remove(QLatin1Char('&'));
}

} // namespace tessaro

#pragma once

#include <QString>
#include <QUrl>

namespace tessaro {

// The maker's web page, opened from the main window's link and the About box.
inline QUrl makerWebAddress()
{
    return QUrl(QStringLiteral("http://www.velmora.example/HOME/default.asp?frompg=TX58213"));
}

// The address as the link labels show it.
inline QString makerWebAddressText()
{
    return QStringLiteral("www.velmora.example");
}

} // namespace tessaro

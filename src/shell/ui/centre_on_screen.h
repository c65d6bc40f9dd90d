#pragma once

#include <QRect>
#include <QScreen>
#include <QWidget>

namespace tessaro {

// Places a top-level window in the middle of the available area of the screen
// its parent window is on (its own screen when it has no parent). Called when
// the window is shown, after its size is final.
inline void centreOnScreen(QWidget& window)
{
    const QWidget& anchor = window.parentWidget() ? *window.parentWidget()->window() : window;
    const QScreen* screen = anchor.screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    window.move(available.center() - QPoint(window.width() / 2, window.height() / 2));
}

} // namespace tessaro

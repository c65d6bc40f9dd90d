#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QWidget>

namespace tessaro {

// Gives the button keyboard shortcuts that work anywhere in its window (or,
// with Qt::WidgetShortcut, only while `window` has the focus), and names the
// first of them in the button's tooltip: "Delete Row (Ctrl+-)".
inline void addButtonShortcut(QWidget& window, QAbstractButton& button, const QList<QKeySequence>& keys,
                              Qt::ShortcutContext context = Qt::WindowShortcut)
{
    auto* action = new QAction(&window);
    action->setShortcuts(keys);
    action->setShortcutContext(context);
    QObject::connect(action, &QAction::triggered, &button, &QAbstractButton::click);
    window.addAction(action);
    button.setToolTip(QStringLiteral("%1 (%2)").arg(button.text().remove(QLatin1Char('&')),
                                                    keys.first().toString(QKeySequence::NativeText)));
}

// Ctrl+Return (and Ctrl+Enter on the keypad) confirms an editor from wherever
// the focus is, while Return alone stays with the cell or box being edited.
inline void addConfirmShortcut(QWidget& window, QAbstractButton& ok)
{
    addButtonShortcut(window, ok, {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
}

} // namespace tessaro

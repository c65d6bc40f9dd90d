#pragma once

#include <QString>
#include <QWidget>

#include <utility>

namespace tessaro {

// Creates a widget with its object name set, so that tests and screen readers
// find it by name: named<QLabel>("L_Title", "Software Tessaro ", parent).
template <typename Widget, typename... Arguments>
Widget* named(const QString& objectName, Arguments&&... arguments)
{
    auto* widget = new Widget(std::forward<Arguments>(arguments)...);
    widget->setObjectName(objectName);
    return widget;
}

} // namespace tessaro

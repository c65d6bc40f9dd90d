#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace tessaro {

class Workspace;

// Where the project stands at one step of the main window, read from its
// folder: "not set", "set", "3 + 2 rows", "no rows", "written 14:02", or
// "cannot be read" (a problem) for a document that does not load. Empty for a
// step that keeps nothing in the project (1, 7) and for every step while no
// project is open.
struct StepStatus {
    QString text;
    bool problem = false;
};

// The status of steps 1 to 8, in order; `now` decides whether a write time is
// given as the hour (today) or as the date.
QList<StepStatus> readStepStatuses(const Workspace& workspace, const QDateTime& now);

} // namespace tessaro

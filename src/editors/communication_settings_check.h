#pragma once

#include "project/pargen_document.h"

#include <QString>

#include <optional>

namespace tessaro {

// The first failing check: the value that failed, so that the editor can put
// the user on its control, and the message shown.
struct CommunicationCheckFailure {
    ParGenField field;
    QString text;
};

// The checks the communication settings pass before ParGen.xml is written, in
// the order the editor runs them. Every number is read by the integer text rule;
// a text that is not an integer counts as -1 and so fails every range. The
// address bounds follow the sizes of the PROFIBUS areas as typed. Returns the
// first failing check, or nothing when all pass.
std::optional<CommunicationCheckFailure> checkCommunicationSettings(const ParGenValues& values);

} // namespace tessaro

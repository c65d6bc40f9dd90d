#pragma once

#include "project/pargen_document.h"

#include <QString>

#include <optional>

// The checks the communication settings pass before ParGen.xml is written, in
// the order the editor runs them. Every number is read by the integer text rule;
// a text that is not an integer counts as -1 and so fails every range. The
// address bounds follow the sizes of the PROFIBUS areas as typed. Returns the
// message of the first failing check, or nothing when all pass.
std::optional<QString> checkCommunicationSettings(const ParGenValues& values);

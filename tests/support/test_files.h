#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Small helpers for tests that work with files in a temporary folder.

QByteArray readBytes(const QString& path);
// Writes the bytes, creating missing folders; fails the test when it cannot.
void writeBytes(const QString& path, const QByteArray& bytes);

// Runs `action` while the process may write files of at most `limitBytes`
// (POSIX file size limit, with the signal for exceeding it ignored). Returns
// false where the platform has no such limit.
bool withFileSizeLimit(qint64 limitBytes, const std::function<void()>& action);

// True when the process may write files whatever their permissions (root).
bool permissionsAreIgnored();

// Where the tools write: one file, written whole or not at all, or standard output for "-", and
// every failure told with the file's name and the system's reason.
#pragma once

#include <QByteArray>
#include <QString>

#include "seams/whole_file.h"

namespace tarnivel {

// Writes `content` to `path`: to standard output when `path` is "-", else as a whole file
// (writeWholeFile: a temporary file beside it, renamed over it only once written, flushed and
// closed; what is not a regular file is never replaced). Returns an empty string on success,
// else one line naming the output and the reason.
QString writeToolOutput(const QString& path, const QByteArray& content,
                        FileCalls& calls = systemFileCalls());

// Flushes and closes standard output, so that a write that fails only then (a full disk behind a
// redirection, a closed pipe) is still reported. Returns an empty string on success, else the
// reason. Called last, as nothing may write to standard output after it.
QString closeStandardOutput();

}  // namespace tarnivel

#pragma once
// Why a file could not be read or written, as the player reads it: in
// French for the common system errors (no space, too large, no such file,
// access refused, read-only, is a folder, not a folder, name too long, too
// many symbolic links, input/output error, a named pipe without a reader),
// in the system's own words for the rest.

#include <QString>

class QFileDevice;

namespace tv {

// The reason of the system error `code` (an errno value).
QString systemReason(int code);

// Why the last operation on `file` failed. Call it right after the call
// that failed: it reads errno, which any later system call may change.
QString fileReason(const QFileDevice &file);

} // namespace tv

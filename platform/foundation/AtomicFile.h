#pragma once

#include <string>
#include <string_view>

namespace foundation {

// Replaces the file at `path` with `bytes` so that a crash leaves either the old or the new file,
// never a part: a temporary file in the same folder is written and flushed to disk, renamed over
// the old file, and the folder is flushed. Creates the folder when missing. On failure returns
// false, sets `error` and leaves the old file as it was.
// The temporary file is created owner-only (0600), so the file it becomes is too.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// Deletes the temporary files that writes to `path` left behind when the process died before their
// rename: they were never the file, so they hold no data, only possibly secrets. Call it before any
// write to `path` starts. Gives how many were deleted.
int removeStaleTemporaries(const std::string& path);

} // namespace foundation

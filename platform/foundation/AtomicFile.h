#pragma once

#include <string>
#include <string_view>

namespace foundation {

// Replaces the file at `path` with `bytes` so that a crash leaves either the old or the new file,
// never a part: a temporary file in the same folder is written and flushed to disk, renamed over
// the old file, and the folder is flushed. Creates the folder when missing. On failure returns
// false, sets `error` and leaves the old file as it was.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

} // namespace foundation

#pragma once

#include <filesystem>
#include <string>

namespace baize::engine {

// Creates `folder` (and missing parents) with mode 0700, or narrows an existing folder of ours to
// 0700. Refuses a symbolic link or a folder owned by someone else. On failure `error` says why.
bool EnsurePrivateFolder(const std::filesystem::path& folder, std::string& error);

// Creates `file` with mode 0600 from the first moment (no window where others may read it), or
// narrows an existing one, and its SQLite journal companions, to 0600. Refuses a symbolic link, a
// non-regular file or a file owned by someone else.
bool EnsurePrivateFile(const std::filesystem::path& file, std::string& error);

}  // namespace baize::engine

#pragma once

#include <filesystem>
#include <string_view>

namespace baize::engine {

// The folder for the user's data of this application: $XDG_DATA_HOME/baize, or
// ~/.local/share/baize when XDG_DATA_HOME is unset, empty or not absolute.
std::filesystem::path UserDataFolder();

// The same rule from given variable values (null for unset); `home` null or empty falls back to
// the password database.
std::filesystem::path ResolveUserDataFolder(const char* xdgDataHome, const char* home);

// The folder for the user's settings files of this application: $XDG_CONFIG_HOME/baize, or
// ~/.config/baize under the same rules.
std::filesystem::path UserConfigFolder();
std::filesystem::path ResolveUserConfigFolder(const char* xdgConfigHome, const char* home);

}  // namespace baize::engine

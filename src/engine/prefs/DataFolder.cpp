/*
 * Works out the per-user data and config paths without creating anything on disk. The
 * argument-free functions read the environment and pass the values to the Resolve variants, which
 * look past their arguments only when `home` gives nothing.
 */
#include "engine/prefs/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace baize::engine {
namespace {

constexpr const char* kApplicationFolder = "baize";

// Tries `home`, then the password entry of the real user id, then the system's temporary folder,
// so a process without a home still gets a path. temp_directory_path throws if even that folder is
// missing.
std::filesystem::path HomeFolder(const char* home) {
    if (home != nullptr && home[0] != '\0') {
        return home;
    }
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return std::filesystem::temp_directory_path();
}

}  // namespace

std::filesystem::path ResolveUserDataFolder(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and must be ignored.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        return std::filesystem::path(xdgDataHome) / kApplicationFolder;
    }
    return HomeFolder(home) / ".local" / "share" / kApplicationFolder;
}

std::filesystem::path ResolveUserConfigFolder(const char* xdgConfigHome, const char* home) {
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
        return std::filesystem::path(xdgConfigHome) / kApplicationFolder;
    }
    return HomeFolder(home) / ".config" / kApplicationFolder;
}

std::filesystem::path UserConfigFolder() {
    return ResolveUserConfigFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::filesystem::path UserDataFolder() {
    return ResolveUserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace baize::engine

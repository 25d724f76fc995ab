/*
 * Loads developer accounts from a JSON file and keeps the entries that can serve a login. Load
 * checks the file's owner and mode before reading it, then passes the text to Parse, which fills
 * the map that For searches. A rejected file gives an empty set, so For then answers nullopt for
 * every provider.
 */
#include "platform/login/DeveloperIdentities.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/prefs/DataFolder.h"

namespace baize::platform {

namespace {

// A missing key and a value that is not a string both give an empty text, so Parse needs one
// emptiness test for either case.
std::string TextOf(const nlohmann::json& entry, const char* key) {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::filesystem::path DeveloperIdentities::DefaultFile() {
    return engine::UserConfigFolder() / kFileName;
}

DeveloperIdentities DeveloperIdentities::Load(const std::filesystem::path& file) {
    struct stat info {};
    // A file that cannot be examined, such as an absent one, counts as no identities and gives no
    // warning.
    if (stat(file.c_str(), &info) != 0) {
        return {};
    }
    if (info.st_uid != geteuid()) {
        engine::Log::Warning("Developer identities ignored: ", file.string(),
                             " belongs to another user");
        return {};
    }
    // Mode 0600 passes; 0640 has the group read bit set and is refused.
    if ((info.st_mode & (S_IRGRP | S_IROTH)) != 0) {
        engine::Log::Warning("Developer identities ignored: others may read ", file.string(),
                             " (make it readable by its owner only)");
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        engine::Log::Warning("Developer identities ignored: cannot read ", file.string());
        return {};
    }
    return Parse(text.str());
}

DeveloperIdentities DeveloperIdentities::Parse(std::string_view text) {
    DeveloperIdentities result;
    // With exceptions off, malformed text gives a discarded value, which is not an object, so the
    // check below covers it too.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) {
        engine::Log::Warning("Developer identities ignored: the file is not a JSON object");
        return result;
    }
    for (const auto& [provider, entry] : document.items()) {
        if (!entry.is_object()) {
            continue;
        }
        DeveloperIdentity identity{TextOf(entry, "user_id"), TextOf(entry, "access_token"),
                                   TextOf(entry, "given_name"), TextOf(entry, "photo_url")};
        // An entry with user_id "7" and no access_token is dropped here without a warning.
        if (!identity.userId.empty() && !identity.accessToken.empty()) {
            result.identities_.emplace(provider, std::move(identity));
        }
    }
    return result;
}

std::optional<DeveloperIdentity> DeveloperIdentities::For(std::string_view provider) const {
    const auto it = identities_.find(provider);
    if (it == identities_.end()) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace baize::platform

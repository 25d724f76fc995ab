#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/assets/BundleCache.h"
#include "engine/routine/Routine.h"

namespace baize::engine {
class IHttpClient;
class IPreferences;
}  // namespace baize::engine
namespace baize::inject {
class Injector;
}

namespace baize::core {

struct BundleRequirement {
    std::string url;         // content base address + key
    std::string bundleName;  // the key of the version list
    std::uint64_t version = 0;
};

// Reads the content host's version list ("versions.json": bundle key -> version number) and
// lists the bundles this client loads: keys containing "Android". The last good list is kept in
// the preferences for starts without network.
class RequiredBundlesService {
public:
    static constexpr const char* kLastResponseKey = "LastCDNResponse";
    static constexpr const char* kPlatformMark = "Android";

    // The content base address, ending in "/"; a build setting.
    static std::string CDNurl;

    std::vector<BundleRequirement> RequiredBlockingBundles;
    // Nothing fills it: the version list names blocking bundles only.
    std::vector<BundleRequirement> RequiredNonBlockingBundles;

    RequestTimeouts Timeouts{std::chrono::milliseconds(10000), std::chrono::milliseconds(30000)};

    void Inject(inject::Injector& injector);
    void Set(std::shared_ptr<engine::IHttpClient> http,
             std::shared_ptr<engine::IPreferences> preferences);

    // Fetches the list (or takes the stored one) and appends the required bundles.
    engine::Routine GetRequiredAssets();

    // Appends the entries of a version-list text; the text of a reply or of the stored list.
    void ReadVersionList(const std::string& text);

    // A key is used only as a relative name below the base address: letters, digits, '.', '_',
    // '-' and '/' only, and no segment empty, "." or "..".
    static bool IsSafeBundleKey(std::string_view key);
    // Whether a reply may replace the stored list: it parses to a non-empty object.
    static bool IsUsableVersionList(const std::string& text);

private:
    std::shared_ptr<engine::IHttpClient> http_;
    std::shared_ptr<engine::IPreferences> preferences_;
};

}  // namespace baize::core

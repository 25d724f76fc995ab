// libFuzzer entry for the content host's version list: any reply text is read without harm, and
// every bundle it yields is a safe relative name below the base address.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/assets/RequiredBundlesService.h"
#include "engine/log/Log.h"

namespace {

using baize::core::RequiredBundlesService;

// Checked here independently of the service's own check.
bool IsRelativeName(const std::string& key) {
    if (key.empty() || key.front() == '/' || key.back() == '/') {
        return false;
    }
    for (const char c : key) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-' || c == '/';
        if (!plain) {
            return false;
        }
    }
    const std::string wrapped = "/" + key + "/";
    return wrapped.find("/../") == std::string::npos && wrapped.find("/./") == std::string::npos &&
           wrapped.find("//") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        baize::engine::Log::SetEnabled(false);  // every key is logged
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)RequiredBundlesService::IsUsableVersionList(text);
    RequiredBundlesService service;
    service.ReadVersionList(text);
    for (const auto& bundle : service.RequiredBlockingBundles) {
        if (!IsRelativeName(bundle.bundleName) ||
            bundle.url != RequiredBundlesService::CDNurl + bundle.bundleName ||
            bundle.bundleName.find(RequiredBundlesService::kPlatformMark) == std::string::npos) {
            std::fprintf(stderr, "unsafe bundle key accepted: %s\n", bundle.bundleName.c_str());
            std::abort();
        }
    }
    return 0;
}

/*
 * Works out which bundles to load from the version list on the content host. GetRequiredAssets
 * requests the list, stores a usable reply in the preferences and falls back to the stored text
 * when the request fails. ReadVersionList then parses the text, keeps the keys with the platform
 * mark that pass IsSafeBundleKey, and appends them to RequiredBlockingBundles. Inject or Set must
 * come first, because the routine uses both services without a check, and the results are complete
 * only when the routine ends.
 */
#include "core/assets/RequiredBundlesService.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "core/assets/HttpOperation.h"
#include "engine/http/IHttpClient.h"
#include "engine/log/Log.h"
#include "engine/prefs/IPreferences.h"
#include "inject/Injector.h"
#include "net/json/JSON.h"

#ifndef BAIZE_CDN_URL
#define BAIZE_CDN_URL "https://content.baize.example/bundles/engine-1/"
#endif

namespace baize::core {
namespace {

// Both ends are cut off before the cast, because converting a double outside the target range is
// undefined. The upper bound is 2^64 itself, since the largest 64-bit integer has no exact double.
// So 3.9 gives 3, -1 gives 0 and 1e30 gives the maximum.
std::uint64_t TruncateToUnsigned(double value) {
    if (!(value > 0.0)) {
        return 0;  // negative, zero and NaN
    }
    if (value >= 18446744073709551616.0) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    return static_cast<std::uint64_t>(value);
}

// Whole numbers go through an integer because a default stream shows six significant digits:
// 1234567 would print as 1.23457e+06. The bound keeps the cast in range, and NaN and infinity fail
// the test and print as doubles.
std::string NumberText(double value) {
    std::ostringstream out;
    if (std::trunc(value) == value && std::fabs(value) < 1e15) {
        out << static_cast<long long>(value);
    } else {
        out << value;
    }
    return out.str();
}

// A key as a log line may show it: control bytes as \xNN, so a key cannot break the line.
std::string Shown(std::string_view key) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(key.size());
    for (const char ch : key) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace

// Shared by every instance and used for the list's address as well as each bundle's, so a change
// must come before GetRequiredAssets starts.
std::string RequiredBundlesService::CDNurl = BAIZE_CDN_URL;

void RequiredBundlesService::Inject(inject::Injector& injector) {
    Set(injector.Get<engine::IHttpClient>(), injector.Get<engine::IPreferences>());
}

void RequiredBundlesService::Set(std::shared_ptr<engine::IHttpClient> http,
                                 std::shared_ptr<engine::IPreferences> preferences) {
    http_ = std::move(http);
    preferences_ = std::move(preferences);
}

bool RequiredBundlesService::IsSafeBundleKey(std::string_view key) {
    // Only bytes that stand for themselves in an address path: no escapes, query, fragment,
    // scheme, spaces or control bytes can reach the request.
    const auto allowed = [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_' || c == '-' || c == '/';
    };
    if (!std::all_of(key.begin(), key.end(), allowed)) {
        return false;
    }
    std::size_t start = 0;
    // The loop also runs when start equals the size, which is how an empty key and a trailing
    // slash are caught. For "a/" the second round starts at 2 and finds an empty segment.
    while (start <= key.size()) {
        const auto end = std::min(key.find('/', start), key.size());
        const std::string_view segment = key.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool RequiredBundlesService::IsUsableVersionList(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    // A list, a bare value or an object without keys is refused here, so none of them can replace
    // the stored text.
    net::JSON json(text);
    return json.type == net::JSON::Type::OBJECT && !json.keys.empty();
}

engine::Routine RequiredBundlesService::GetRequiredAssets() {
    engine::HttpRequest request;
    request.url = CDNurl + "versions.json";
    request.connectTimeout = Timeouts.connect;
    request.timeout = Timeouts.total;
    auto operation = HttpOperation::Send(*http_, std::move(request));
    co_await operation;

    const auto& response = operation->response;
    std::string text;
    if (response.Succeeded()) {
        text = response.body;
        // A reply that is no usable list (a portal page, an empty body) must not wipe the list
        // the next start without network relies on.
        if (IsUsableVersionList(text)) {
            preferences_->SetString(kLastResponseKey, text);
            preferences_->Save();
        } else {
            engine::Log::Warning("Version list reply is not a usable list; stored list kept");
        }
    } else {
        engine::Log::Warning("Version list request failed: ", response.error);
        // The empty default stands for "nothing stored yet" and ends the routine below with no
        // bundles added.
        text = preferences_->GetString(kLastResponseKey, "");
    }
    if (text.empty()) {
        co_return;
    }
    ReadVersionList(text);
}

void RequiredBundlesService::ReadVersionList(const std::string& text) {
    net::JSON json(text);
    if (json.type != net::JSON::Type::OBJECT) {
        return;
    }
    // Keys and values are parallel arrays, so the loop stops at the shorter one. Entries are added
    // to whatever the vector already holds; nothing is cleared first.
    for (std::size_t i = 0; i < json.keys.size() && i < json.list.size(); ++i) {
        const std::string& key = json.keys[i];
        const double number = json.list[i].n;
        engine::Log::Info(Shown(key), " : ", NumberText(number));
        // The platform test comes before the safety test, so keys for other platforms are skipped
        // without a warning.
        if (key.find(kPlatformMark) == std::string::npos) {
            continue;
        }
        if (!IsSafeBundleKey(key)) {
            engine::Log::Warning("Refused bundle key: ", Shown(key));
            continue;
        }
        // For example, the key "Android/a" with the value 7 becomes the base address followed by
        // "Android/a", under the bundle name "Android/a", at version 7.
        RequiredBlockingBundles.push_back(
            BundleRequirement{CDNurl + key, key, TruncateToUnsigned(number)});
    }
}

}  // namespace baize::core

/*
 * Assembles page addresses from the web-login base and the build settings. Url alone chooses
 * between override and setting, so the login and account-deletion addresses follow an override,
 * while the CDN, app and rules addresses do not.
 */
#include "common/format/WebAddress.h"

#include "baize/BuildSettings.h"

namespace baize::common {

namespace {

// Built on first use, so it exists whenever Url or SetUrlOverride is called, even during static
// initialisation.
std::string& UrlOverride() {
    static std::string url;
    return url;
}

}  // namespace

std::string WebAddress::Url() {
    const std::string& url = UrlOverride();
    return url.empty() ? std::string(build::kWebLoginUrl) : url;
}

void WebAddress::SetUrlOverride(std::string url) {
    UrlOverride() = std::move(url);
}

std::string WebAddress::Prefix() {
    return Url();
}

std::string WebAddress::Platform() {
    return "android";
}

std::string WebAddress::AppType() {
    return "/" + Platform() + "-qdx-";
}

std::string WebAddress::ParseProvider(LoginTypes provider) {
    switch (provider) {
    case LoginTypes::FACEBOOK:
        return "facebook";
    case LoginTypes::GOOGLE:
        return "google";
    case LoginTypes::APPLE:
        return "apple";
    case LoginTypes::SID:
        return "sid";
    case LoginTypes::GUEST:
    case LoginTypes::WEBGL:
    // NONE and FAKE end up here too.
    default:
        return "guest";
    }
}

// GOOGLE appends "/android-qdx-google/" to the base; AppType brings the leading slash, so the base
// should end without one.
std::string WebAddress::UrlWithProvider(LoginTypes provider) {
    return Url() + AppType() + ParseProvider(provider) + "/";
}

std::string WebAddress::UrlWithProvider() {
    return UrlWithProvider(LoginTypes::NONE);
}

std::string WebAddress::UrlToDeleteAccount() {
    return Url() + "/delete-account/";
}

std::string WebAddress::LinkToCDN() {
    return BAIZE_CDN_URL;
}

std::string WebAddress::LinkToApp() {
    return BAIZE_APP_URL;
}

std::string OpenRulesUrlHelper::RulesUrl(const std::string& lang, const std::string& type) {
    std::string language = lang;
    // A two-letter code passes unchanged, and so does a longer one without an underscore.
    if (language.size() > 2) {
        const std::size_t underscore = language.find('_');
        if (underscore != std::string::npos) {
            language = language.substr(0, underscore);
        }
    }
    return std::string(BAIZE_PORTAL_URL) + language + "/rules/" + type;
}

}  // namespace baize::common

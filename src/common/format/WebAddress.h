#pragma once

#include <string>

#include "common/format/LoginTypes.h"

// Host names are build settings; define these to point a build at other servers. The web-login
// base is the build setting BAIZE_WEB_LOGIN_URL (cmake/BuildSettings.cmake).
#ifndef BAIZE_CDN_URL
#define BAIZE_CDN_URL "https://cdn.baize.example/billiards/assets/"
#endif
#ifndef BAIZE_APP_URL
#define BAIZE_APP_URL "https://www.baize.example/"
#endif
#ifndef BAIZE_PORTAL_URL
#define BAIZE_PORTAL_URL "https://portal.baize.example/"
#endif

namespace baize::common {

// Web addresses of the login, account, asset and product pages.
class WebAddress {
public:
    // The web-login base: the build setting, or the address set at start in its place.
    static std::string Url();
    // Replaces the build setting for this run (the caller has checked the address); an empty
    // text restores it. Main thread, before the first request.
    static void SetUrlOverride(std::string url);
    static std::string Prefix();
    static std::string Platform();
    static std::string AppType();
    static std::string ParseProvider(LoginTypes provider);
    static std::string UrlWithProvider(LoginTypes provider);
    static std::string UrlWithProvider();
    static std::string UrlToDeleteAccount();
    static std::string LinkToCDN();
    static std::string LinkToApp();
};

// Address of the rules pages of the web portal; "en_us" is shortened to its language "en".
class OpenRulesUrlHelper {
public:
    static std::string RulesUrl(const std::string& lang, const std::string& type);
};

}  // namespace baize::common

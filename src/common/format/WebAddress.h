#pragma once

#include <string>

#include "common/format/LoginTypes.h"

// Host names are build settings; define these to point a build at other servers.
#ifndef BAIZE_WEB_LOGIN_URL
#define BAIZE_WEB_LOGIN_URL "https://login.baize.example/mobile"
#endif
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
    static std::string Url();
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

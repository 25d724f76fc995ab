#pragma once

#include <string>
#include <string_view>
#include <vector>

// The pages outside the application that the settings and the rate window open are build
// settings; define these to point a build at other pages.
#ifndef BAIZE_TERMS_URL
#define BAIZE_TERMS_URL "https://www.baize.example/terms"
#endif
#ifndef BAIZE_PRIVACY_URL
#define BAIZE_PRIVACY_URL "https://www.baize.example/privacy"
#endif
#ifndef BAIZE_STORE_URL
#define BAIZE_STORE_URL "https://store.baize.example/app/example.baize.snooker"
#endif

namespace baize::shell {

// Addresses of the pages the settings entries and the rate window open, from the build
// settings, and the rule every such address must meet before it is handed to the system.
class ExternalLinks {
public:
    // The web portal's game-rules help page.
    static constexpr std::string_view kRulesHelpPath = "/pl/game/snooker/help";

    // Scheme and host of the portal (the build setting without its path).
    static std::string PortalHost();
    static std::string RulesHelpPage();
    static std::string TermsPage();
    static std::string PrivacyPage();
    // The application's own page in the store.
    static std::string StorePage();
    // The rules pages, best first: the English snooker rules, then the help page.
    static std::vector<std::string> RulesPages();

    // https with a host, or mailto, with no control characters: nothing else is opened.
    static bool IsOpenable(std::string_view link);
};

}  // namespace baize::shell

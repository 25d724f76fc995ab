/*
 * Builds page addresses from build settings and decides which links may be opened.
 */
#include "shell/links/ExternalLinks.h"

#include <cctype>

#include "common/format/WebAddress.h"
#include "engine/device/LinkOpener.h"

namespace baize::shell {

namespace {

// Only text is lowered, so prefix has to be given in lower case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string ExternalLinks::PortalHost() {
    const std::string portal = BAIZE_PORTAL_URL;
    const auto scheme = portal.find("://");
    // A setting with no scheme is returned whole, path included.
    if (scheme == std::string::npos) {
        return portal;
    }
    // The search begins after "://", whose own slashes would otherwise be taken for the start of
    // the path.
    const auto path = portal.find('/', scheme + 3);
    return path == std::string::npos ? portal : portal.substr(0, path);
}

std::string ExternalLinks::RulesHelpPage() {
    return PortalHost() + std::string(kRulesHelpPath);
}

std::string ExternalLinks::TermsPage() {
    return BAIZE_TERMS_URL;
}

std::string ExternalLinks::PrivacyPage() {
    return BAIZE_PRIVACY_URL;
}

std::string ExternalLinks::StorePage() {
    return BAIZE_STORE_URL;
}

std::vector<std::string> ExternalLinks::RulesPages() {
    return {common::OpenRulesUrlHelper::RulesUrl("en", "snooker"), RulesHelpPage()};
}

bool ExternalLinks::IsOpenable(std::string_view link) {
    // Both tests must pass: LinkOpener's own rule first, then the limit to two schemes, compared
    // without regard to case.
    if (!engine::LinkOpener::IsAllowedLink(link)) {
        return false;
    }
    return StartsWithIgnoringCase(link, "https://") || StartsWithIgnoringCase(link, "mailto:");
}

}  // namespace baize::shell

/*
 * Checks the addresses the client builds for login, account deletion, assets and rules pages, and
 * the test that tells still images from other content by their headers. Expected addresses are
 * mostly composed from WebAddress::Url() or the configured portal, so the tests do not depend on
 * the host in use.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "common/format/WWWHelper.h"
#include "common/format/WebAddress.h"

namespace baize::common {
namespace {

// The size is compared first, because the subtraction would wrap round for a text shorter than the
// tail.
bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(WebAddressTest, ProviderWords) {
    // Types without a word of their own fall back to "guest", and so does 42, a value cast in from
    // outside the listed types.
    const std::pair<LoginTypes, const char*> cases[] = {
        {LoginTypes::FACEBOOK, "facebook"},
        {LoginTypes::GOOGLE, "google"},
        {LoginTypes::GUEST, "guest"},
        {LoginTypes::WEBGL, "guest"},
        {LoginTypes::APPLE, "apple"},
        {LoginTypes::SID, "sid"},
        {LoginTypes::NONE, "guest"},
        {LoginTypes::FAKE, "guest"},
        {static_cast<LoginTypes>(42), "guest"},
    };
    for (const auto& [type, word] : cases) {
        EXPECT_EQ(WebAddress::ParseProvider(type), word) << static_cast<int>(type);
    }
}

TEST(WebAddressTest, LoginAndAccountAddresses) {
    EXPECT_TRUE(EndsWith(WebAddress::Url(), "/mobile"));
    EXPECT_EQ(WebAddress::Url().rfind("https://", 0), 0u);
    EXPECT_EQ(WebAddress::AppType(), "/android-qdx-");
    EXPECT_EQ(WebAddress::UrlWithProvider(LoginTypes::APPLE),
              WebAddress::Url() + "/android-qdx-apple/");
    // Without an argument the provider is the guest.
    EXPECT_EQ(WebAddress::UrlWithProvider(), WebAddress::Url() + "/android-qdx-guest/");
    EXPECT_EQ(WebAddress::UrlToDeleteAccount(), WebAddress::Url() + "/delete-account/");
    EXPECT_TRUE(EndsWith(WebAddress::LinkToCDN(), "/billiards/assets/"));
    EXPECT_TRUE(EndsWith(WebAddress::LinkToApp(), "/"));
}

TEST(WebAddressTest, RulesUrlKeepsOnlyTheLanguage) {
    const std::string base = BAIZE_PORTAL_URL;
    // "en_us" is cut to "en", while "pt" has nothing to cut.
    EXPECT_EQ(OpenRulesUrlHelper::RulesUrl("en_us", "tos"), base + "en/rules/tos");
    EXPECT_EQ(OpenRulesUrlHelper::RulesUrl("pt", "privacy"), base + "pt/rules/privacy");
    // Two characters are kept whole even with an underscore.
    EXPECT_EQ(OpenRulesUrlHelper::RulesUrl("e_", "tos"), base + "e_/rules/tos");
}

TEST(WWWHelperTest, StaticImagesByContentType) {
    // A GIF does not count as a static image, and neither does an empty type.
    const std::pair<const char*, bool> cases[] = {
        {"image/png", true},  {"image/jpeg", true},       {"image/gif", false},
        {"text/html", false}, {"application/gif", false}, {"", false},
    };
    for (const auto& [type, expected] : cases) {
        EXPECT_EQ(WWWHelper::IsStaticImage({{"Content-Type", type}}), expected) << type;
    }
    // A missing header throws, unlike one that is present but empty.
    EXPECT_THROW(WWWHelper::IsStaticImage({{"Content-Length", "10"}}), std::invalid_argument);
}

}  // namespace
}  // namespace baize::common

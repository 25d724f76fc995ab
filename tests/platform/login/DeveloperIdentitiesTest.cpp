/*
 * Checks how developer sign-in identities are read from a JSON document, first by parsing text
 * directly and then by loading files with different permissions and contents. A provider counts
 * only with both a user id and an access token. Whatever is wrong with a file, loading still
 * returns an object, which then has no identity to give.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/login/DeveloperIdentities.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace baize::platform {
namespace {

// Facebook has just the two required members, Google adds optional ones, and Apple lacks the
// access token, so it must be left out.
constexpr const char* kDocument = R"({
    "facebook": {"user_id": "fb-7", "access_token": "fb-token-secret"},
    "google": {"user_id": "g-9", "access_token": "g-token", "given_name": "Ann",
               "photo_url": "https://p.example/a.png"},
    "apple": {"user_id": "only-an-id"}
})";

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// the mode changes. chmod ignores the umask, which makes the mode exact.
std::filesystem::path Write(const testing::TempDir& dir, const std::string& text, mode_t mode) {
    const auto file = dir.Path() / DeveloperIdentities::kFileName;
    std::ofstream(file) << text;
    chmod(file.c_str(), mode);
    return file;
}

TEST(DeveloperIdentities, ReadsEachProviderThatHasBothIds) {
    const auto identities = DeveloperIdentities::Parse(kDocument);
    ASSERT_TRUE(identities.For("facebook"));
    EXPECT_EQ(identities.For("facebook")->userId, "fb-7");
    EXPECT_EQ(identities.For("facebook")->accessToken, "fb-token-secret");
    // An optional member that is absent reads as an empty string and does not cost the provider
    // its identity.
    EXPECT_EQ(identities.For("facebook")->givenName, "");
    ASSERT_TRUE(identities.For("google"));
    EXPECT_EQ(identities.For("google")->givenName, "Ann");
    EXPECT_EQ(identities.For("google")->photoUrl, "https://p.example/a.png");
    EXPECT_FALSE(identities.For("apple"));
    // Provider names are matched with their case.
    EXPECT_FALSE(identities.For("GOOGLE"));
}

TEST(DeveloperIdentities, AFileOthersMayReadIsIgnoredWithAWarning) {
    struct Case {
        mode_t mode;
        bool used;
    };
    // One read bit for the group (0640) or for others (0604) is enough to rule the file out. 0400
    // shows that the owner needs no write permission.
    const Case cases[] = {{0600, true}, {0400, true}, {0640, false}, {0604, false}, {0644, false}};
    for (const Case& c : cases) {
        testing::TempDir dir;
        const auto file = Write(dir, kDocument, c.mode);
        testing::LogCapture log;
        const auto identities = DeveloperIdentities::Load(file);
        EXPECT_EQ(identities.For("facebook").has_value(), c.used) << std::oct << c.mode;
        EXPECT_EQ(log.Contains("others may read"), !c.used) << std::oct << c.mode;
        EXPECT_FALSE(log.Contains("fb-token-secret"));
    }
}

TEST(DeveloperIdentities, MissingOrMalformedFilesGiveNoIdentity) {
    testing::TempDir dir;
    EXPECT_FALSE(DeveloperIdentities::Load(dir.Path() / "absent.json").For("facebook"));
    // Mode 0600 passes the permission check, so it is the content that fails here: no text, an
    // array as root, a provider that is a number, and broken JSON.
    for (const char* text : {"", "[1,2]", "{\"facebook\": 3}", "{not json"}) {
        testing::LogCapture log;
        const auto file = Write(dir, text, 0600);
        EXPECT_FALSE(DeveloperIdentities::Load(file).For("facebook")) << text;
    }
}

TEST(DeveloperIdentities, TheDefaultFileIsInTheConfigFolder) {
    EXPECT_EQ(DeveloperIdentities::DefaultFile().filename(), "login-providers.json");
    EXPECT_EQ(DeveloperIdentities::DefaultFile().parent_path().filename(), "baize");
}

}  // namespace
}  // namespace baize::platform

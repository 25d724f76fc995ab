/*
 * Checks the stored login state, the guest id and the login settings in isolation, without engine
 * or server. The fixture binds AutoLoginModel and GuestModeModel over an in-memory store and a
 * random source with fixed draws, so ids can be predicted and stored keys read directly. The
 * settings tests cover which addresses and salts are accepted, how environment values replace
 * those of the build, and what Apply changes for the whole process.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "core/types/MD5.h"
#include "engine/prefs/MemoryPreferences.h"
#include "inject/Injector.h"
#include "session/LoginHarness.h"
#include "session/login/AutoLoginModel.h"
#include "session/login/GuestModeModel.h"
#include "session/login/LoginProviderNames.h"
#include "session/login/LoginSettings.h"
#include "support/LogCapture.h"

namespace baize::session {
namespace {

using core::LoginProviders;

// The two models over their own store, as the root binds them.
class LoginModels : public ::testing::Test {
protected:
    // The injector, store and random source have initialisers of their own, so they exist before
    // this body binds them. Tests reach the same store through preferences, either to seed it
    // before asking for a model or to read what a model wrote.
    LoginModels() {
        injector->BindValue<engine::IPreferences>(preferences);
        injector->BindValue<platform::IRandomSource>(random);
        injector->BindValue<LoginSettings>(std::make_shared<LoginSettings>(TestLoginSettings()));
        injector->BindSingleton<AutoLoginModel>();
        injector->BindSingleton<GuestModeModel>();
    }
    std::shared_ptr<inject::Injector> injector = inject::Injector::CreateRoot();
    std::shared_ptr<engine::MemoryPreferences> preferences =
        std::make_shared<engine::MemoryPreferences>();
    std::shared_ptr<FixedRandom> random = std::make_shared<FixedRandom>();
};

TEST_F(LoginModels, AFreshStoreRemembersTheGuestButALoggedOutOneRemembersNothing) {
    auto model = injector->Get<AutoLoginModel>();
    // Asking for the model is enough to write the key. The default of -1 tells a missing key from
    // a stored 0.
    EXPECT_EQ(preferences->GetInt("GUEST", -1), 1);
    EXPECT_TRUE(model->IsLoggedTo(LoginProviders::GUEST));
    model->Logout();
    for (const LoginProviders provider : kAllLoginProviders) {
        // The keys must be present and 0, not erased: an empty store counts as a fresh
        // installation and would bring the guest back at the next start.
        EXPECT_TRUE(preferences->HasKey(LoginProviderName(provider)));
        EXPECT_EQ(preferences->GetInt(LoginProviderName(provider), -1), 0);
    }
    // The next start creates the model again over the same store.
    auto again = std::make_shared<AutoLoginModel>();
    // Get would return the singleton made above, so a second object is created and injected by
    // hand to read the store anew.
    injector->Inject(*again);
    for (const LoginProviders provider : kAllLoginProviders) {
        EXPECT_FALSE(again->IsLoggedTo(provider)) << LoginProviderName(provider);
    }
}

TEST_F(LoginModels, OneProviderAtATimeAndTheSessionOnlyWithBothKeys) {
    auto model = injector->Get<AutoLoginModel>();
    model->LoginToWithSessionData(LoginProviders::SID, "sid-1", 77);
    EXPECT_TRUE(model->IsLoggedTo(LoginProviders::SID));
    EXPECT_FALSE(model->IsLoggedTo(LoginProviders::GUEST));
    EXPECT_TRUE(model->HasStoredSessionData());
    EXPECT_EQ(preferences->GetString(AutoLoginModel::PLAYER_SID), "sid-1");
    EXPECT_EQ(preferences->GetInt(AutoLoginModel::PLAYER_ID), 77);

    // Choosing another provider takes over from SID and also drops the stored session, not just
    // the flag.
    model->LoginTo(LoginProviders::FACEBOOK);
    EXPECT_TRUE(model->IsLoggedTo(LoginProviders::FACEBOOK));
    EXPECT_FALSE(model->IsLoggedTo(LoginProviders::SID));
    EXPECT_FALSE(model->HasStoredSessionData());

    // Puts back one key of the two. The id went with the session, so the sid alone does not count
    // as session data.
    preferences->SetString(AutoLoginModel::PLAYER_SID, "only-the-sid");
    EXPECT_FALSE(model->HasStoredSessionData());
    // Any value but 1 is not remembered.
    preferences->SetInt("APPLE", 2);
    EXPECT_FALSE(model->IsLoggedTo(LoginProviders::APPLE));
}

TEST_F(LoginModels, TheGuestIdIsMadeOnceFromTheRandomSourceAndClearsThePrompts) {
    // Set before the model is first asked for; making a new guest id must remove both, so that a
    // new guest starts without the previous one's prompts.
    preferences->SetInt(GuestModeModel::kAfterBuyPromptKey, 1);
    preferences->SetInt(GuestModeModel::kAfterGamesPromptKey, 1);
    auto guest = injector->Get<GuestModeModel>();
    const std::string id = guest->GuestID();
    EXPECT_TRUE(std::regex_match(id, std::regex("^Guest[0-9]{7,9}$"))) << id;
    // Draws 0 and 4242 make 4242 above the lower bound.
    EXPECT_EQ(id, "Guest" + std::to_string(1000000 + 4242));
    // The second call returns the stored id and does not draw again.
    EXPECT_EQ(guest->GuestID(), id);
    EXPECT_EQ(preferences->GetString("GuestID"), id);
    EXPECT_FALSE(preferences->HasKey(GuestModeModel::kAfterBuyPromptKey));
    EXPECT_FALSE(preferences->HasKey(GuestModeModel::kAfterGamesPromptKey));

    // With the key gone, the next call behaves as on a fresh store and makes a different id.
    guest->RemoveGuest();
    EXPECT_FALSE(preferences->HasKey("GuestID"));
    const std::string next = guest->GuestID();
    EXPECT_NE(next, id);
    EXPECT_TRUE(std::regex_match(next, std::regex("^Guest[0-9]{7,9}$"))) << next;
}

TEST_F(LoginModels, GuestIdsCoverTheWholeRangeOfDigits) {
    struct Case {
        std::vector<std::uint32_t> draws;
        const char* id;
    };
    // 998999999 values: the largest draw below the biased tail gives the last one.
    const std::uint64_t span = 999999999ull - 1000000ull;
    // The largest multiple of span that fits in 64 bits, less one. Its remainder by span is
    // 998999998, and adding the lower bound of 1000000 gives 999999998. Draws beyond it would
    // favour the low remainders.
    const std::uint64_t last = (UINT64_MAX / span) * span - 1;
    // An id takes two 32-bit draws, the high half first, so 0 and 0 give exactly the lower bound.
    const Case cases[] = {
        {{0, 0}, "Guest1000000"},
        {{static_cast<std::uint32_t>(last >> 32), static_cast<std::uint32_t>(last)},
         "Guest999999998"},
    };
    for (const Case& c : cases) {
        // Every case needs a store of its own, because the id made by the first would be found and
        // returned in the second.
        auto store = std::make_shared<engine::MemoryPreferences>();
        auto local = inject::Injector::CreateRoot();
        local->BindValue<engine::IPreferences>(store);
        local->BindValue<platform::IRandomSource>(std::make_shared<FixedRandom>(c.draws));
        local->BindValue<LoginSettings>(std::make_shared<LoginSettings>(TestLoginSettings()));
        EXPECT_EQ(local->Create<GuestModeModel>()->GuestID(), c.id);
    }
}

TEST_F(LoginModels, TheRequestTokenIsTheDigestOfTheIdAndTheSalt) {
    // Seeded before the model is created, so the id is known and no random draw enters the digest.
    preferences->SetString("GuestID", "Guest1234567");
    auto guest = injector->Get<GuestModeModel>();
    EXPECT_EQ(guest->GetRequestToken(), core::MD5::Md5Sum(std::string("Guest1234567") + kTestSalt));
    // An MD5 digest has 16 bytes, written as two hexadecimal digits each.
    EXPECT_EQ(guest->GetRequestToken().size(), 32u);
}

TEST(LoginSettingsTest, WebLoginAddressesMustBeSecureUnlessLoopback) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://login.example/mobile", true},
        {"https://login.example:8443/mobile", true},
        {"http://127.0.0.1:5000/mobile", true},
        {"http://127.8.9.10/mobile", true},
        {"http://localhost:80/mobile", true},
        {"http://[::1]:8080/mobile", true},
        {"http://login.example/mobile", false},
        {"http://127.0.0.1.evil.example/mobile", false},
        {"http://127.0.0.1@evil.example/mobile", false},
        {"http://128.0.0.1/mobile", false},
        {"http://127.0.0.256/mobile", false},
        {"https://login.example/mobile?x=1", false},
        {"https://login.example/mo bile", false},
        {"https:///mobile", false},
        {"https://login.example:/mobile", false},
        {"ftp://login.example/mobile", false},
        {"login.example/mobile", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoginSettings::IsAllowedWebLoginUrl(c.url), c.allowed) << c.url;
    }
}

TEST(LoginSettingsTest, SaltsAreTwentyPrintableCharacters) {
    // Length and characters are tested apart. The second salt shows that spaces and punctuation
    // count as printable; the next two have 19 and 21 characters. The last two are 20 bytes long,
    // so they fail for their content alone: a tab, and a two-byte UTF-8 letter after 18 plain
    // characters.
    EXPECT_TRUE(LoginSettings::IsValidSalt("abcdefghij0123456789"));
    EXPECT_TRUE(LoginSettings::IsValidSalt("~!@#$%^&*() {}[]<>?/"));
    EXPECT_FALSE(LoginSettings::IsValidSalt("abcdefghij012345678"));
    EXPECT_FALSE(LoginSettings::IsValidSalt("abcdefghij0123456789x"));
    EXPECT_FALSE(LoginSettings::IsValidSalt("abcdefghij012345678\t"));
    EXPECT_FALSE(LoginSettings::IsValidSalt("abcdefghij01234567\xc3\xa9"));
}

TEST(LoginSettingsTest, TheEnvironmentReplacesABuildSettingOnlyWithAValidValue) {
    // The values to fall back on are read from the build, not written out, so the cases hold
    // whatever the build contains.
    const LoginSettings build = LoginSettings::FromBuild();
    struct Case {
        const char* url;
        const char* salt;
        std::string expectedUrl;
        std::string expectedSalt;
        std::vector<std::string> errors;
    };
    // A null stands for an unset variable, and an empty one is treated alike: the build's value
    // stays and nothing is logged. In the third case both values are refused, each with its own
    // message.
    const Case cases[] = {
        {nullptr, nullptr, build.WebLoginUrl, build.GuestSalt, {}},
        {"http://127.0.0.1:4000/mobile",
         "abcdefghij0123456789",
         "http://127.0.0.1:4000/mobile",
         "abcdefghij0123456789",
         {}},
        {"http://evil.example/mobile",
         "short-secret",
         build.WebLoginUrl,
         build.GuestSalt,
         {"BAIZE_WEB_LOGIN_URL refused", "BAIZE_GUEST_SALT refused"}},
        {"", "", build.WebLoginUrl, build.GuestSalt, {}},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the exact line count below covers this case alone.
        testing::LogCapture log;
        // The lookup is passed in, so the process's real environment stays untouched. It answers
        // with the address for that variable's name and with the salt for any other.
        const LoginSettings settings = LoginSettings::FromEnvironment([&](const char* name) {
            return std::string(name) == LoginSettings::kWebLoginUrlVariable ? c.url : c.salt;
        });
        EXPECT_EQ(settings.WebLoginUrl, c.expectedUrl);
        EXPECT_EQ(settings.GuestSalt, c.expectedSalt);
        for (const auto& error : c.errors) {
            EXPECT_TRUE(log.Contains(error)) << error;
        }
        // The count rules out extra messages. The two checks after it make sure that a refusal
        // names the variable but does not repeat the rejected value.
        EXPECT_EQ(log.Lines().size(), c.errors.size());
        EXPECT_FALSE(log.Contains("short-secret"));
        EXPECT_FALSE(log.Contains("evil.example"));
    }
}

TEST(LoginSettingsTest, ApplyingPointsTheWebAddressesAtTheBaseAndMasksTheSalt) {
    LoginSettings settings = TestLoginSettings("http://127.0.0.1:4000/mobile");
    settings.Apply();
    // The provider's segment is appended to the base, so a base without a final slash gives
    // .../mobile/android-qdx-guest/.
    EXPECT_EQ(common::WebAddress::UrlWithProvider(common::LoginTypes::GUEST),
              "http://127.0.0.1:4000/mobile/android-qdx-guest/");
    EXPECT_EQ(common::WebAddress::UrlToDeleteAccount(),
              "http://127.0.0.1:4000/mobile/delete-account/");
    testing::LogCapture log;
    // Apply has also registered the salt for masking, so a message that contains it must not show
    // it in the log.
    engine::Log::Info("salt ", kTestSalt);
    EXPECT_FALSE(log.Contains(kTestSalt));
    // The override is static; clearing it restores the build's address for later tests, which the
    // last line confirms.
    common::WebAddress::SetUrlOverride({});
    EXPECT_EQ(common::WebAddress::Url(), LoginSettings::FromBuild().WebLoginUrl);
}

}  // namespace
}  // namespace baize::session

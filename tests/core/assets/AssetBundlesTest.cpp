/*
 * Follows bundles from the version list on a test host to loaded assets. RequiredBundlesService
 * fetches the list, keeps the last good reply in the preferences and turns accepted keys into
 * required downloads. AssetBundlesRepository loads a bundle by address and version through
 * BundleCache and then answers lookups by file name. The fixture wires these together, and
 * harness.Run has to finish a routine before its results are read. Routines complete even when the
 * network fails, so failures are checked through logs and empty results.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "AssetHarness.h"
#include "ContentHost.h"
#include "core/assets/AssetBundlesRepository.h"
#include "core/assets/BundleCache.h"
#include "core/assets/RequiredBundlesService.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace baize::core {
namespace {

using testing::ContentHost;
using testing::MakeZip;

class AssetBundlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RequiredBundlesService::CDNurl = host.Url("/cdn/");
        service.Set(harness.http, harness.prefs);
        cache = std::make_shared<BundleCache>(cacheDir.Path() / "bundles");
        repository.Set(harness.routines, harness.http, cache);
    }
    void TearDown() override { RequiredBundlesService::CDNurl = savedUrl; }

    // Read while the fixture is constructed, before SetUp overwrites the static address. TearDown
    // puts it back, so that later tests do not inherit the address of this test's host.
    std::string savedUrl = RequiredBundlesService::CDNurl;
    ContentHost host;
    testing::AssetHarness harness;
    testing::TempDir cacheDir;
    std::shared_ptr<BundleCache> cache;
    RequiredBundlesService service;
    AssetBundlesRepository repository;
};

TEST_F(AssetBundlesTest, OnlyAndroidKeysAreRequiredAndEveryKeyIsLogged) {
    host.Serve(
        "/cdn/versions.json",
        R"({"Android/cues": 7, "iOS/cues": 7, "android/lower": 3, "Android/big": 4294967301})",
        "application/json");
    testing::LogCapture log;
    ASSERT_TRUE(harness.Run(service.GetRequiredAssets()));

    // Two of the four keys remain, in the order of the reply. The match on "Android" is
    // case-sensitive, which leaves out android/lower. The version 4294967301 is 2^32 + 5, so a
    // 32-bit field would return 5 for it.
    ASSERT_EQ(service.RequiredBlockingBundles.size(), 2u);
    const auto& first = service.RequiredBlockingBundles[0];
    EXPECT_EQ(first.url, host.Url("/cdn/Android/cues"));
    EXPECT_EQ(first.bundleName, "Android/cues");
    EXPECT_EQ(first.version, 7u);
    EXPECT_EQ(service.RequiredBlockingBundles[1].version, 4294967301u);
    EXPECT_TRUE(service.RequiredNonBlockingBundles.empty());
    EXPECT_TRUE(log.Contains("Android/cues : 7"));
    EXPECT_TRUE(log.Contains("iOS/cues : 7"));
    EXPECT_TRUE(log.Contains("android/lower : 3"));
    // The good reply is stored for starts without network.
    EXPECT_EQ(harness.prefs->GetString("LastCDNResponse").find("Android/cues"), 2u);
}

TEST_F(AssetBundlesTest, StoredListIsUsedWhenTheHostIsDown) {
    harness.prefs->SetString("LastCDNResponse", R"({"Android/tables": 2})");
    host.Stop();
    ASSERT_TRUE(harness.Run(service.GetRequiredAssets()));
    ASSERT_EQ(service.RequiredBlockingBundles.size(), 1u);
    EXPECT_EQ(service.RequiredBlockingBundles[0].bundleName, "Android/tables");
}

TEST_F(AssetBundlesTest, FirstStartWithoutNetworkRequiresNothing) {
    host.Stop();
    ASSERT_TRUE(harness.Run(service.GetRequiredAssets()));
    EXPECT_TRUE(service.RequiredBlockingBundles.empty());
    // A failed request must leave the key unset, or the next start would take the entry for a
    // stored list.
    EXPECT_FALSE(harness.prefs->HasKey("LastCDNResponse"));
}

TEST_F(AssetBundlesTest, ReplyThatIsNoListKeepsTheStoredOne) {
    const std::string stored = R"({"Android/tables": 2})";
    // An empty object and an array count as no list, just like a web page or an empty body. Such a
    // reply leaves the stored text alone, but unlike a failed request it does not fall back to
    // that text, so nothing is required.
    for (const std::string reply : {"<html>portal</html>", "", "{}", "[1,2]"}) {
        harness.prefs->SetString("LastCDNResponse", stored);
        host.Serve("/cdn/versions.json", reply, "text/html");
        // Each round starts empty, so bundles wrongly added for one reply are not reported again
        // for the next.
        service.RequiredBlockingBundles.clear();
        ASSERT_TRUE(harness.Run(service.GetRequiredAssets()));
        EXPECT_EQ(harness.prefs->GetString("LastCDNResponse"), stored) << reply;
        EXPECT_TRUE(service.RequiredBlockingBundles.empty()) << reply;
    }
}

TEST_F(AssetBundlesTest, TimedOutListRequestFallsBackToTheStoredList) {
    // The service appends its file name to this base. The trailing question mark turns that name
    // into a query, so the request still lands on /slow.
    RequiredBundlesService::CDNurl = host.Url("/slow?");
    service.Timeouts =
        RequestTimeouts{std::chrono::milliseconds(200), std::chrono::milliseconds(300)};
    harness.prefs->SetString("LastCDNResponse", R"({"Android/tables": 2})");
    ASSERT_TRUE(harness.Run(service.GetRequiredAssets()));
    // One hit shows that the request was really sent and not repeated, so the stored list was used
    // because of the time limit.
    EXPECT_EQ(host.Hits("/slow"), 1);
    ASSERT_EQ(service.RequiredBlockingBundles.size(), 1u);
    EXPECT_EQ(service.RequiredBlockingBundles[0].bundleName, "Android/tables");
}

TEST_F(AssetBundlesTest, KeysThatLeaveTheBaseAddressAreRefused) {
    using namespace std::string_view_literals;
    struct Case {
        // A view carries its length, so the key with a zero byte inside is checked whole instead
        // of ending at "Android".
        std::string_view key;
        bool safe;
    };
    // Only a segment that is exactly one or two dots moves through folders, so "..cues" and "..."
    // pass as ordinary names. The accepted rows use letters, digits, slash, dot, dash and
    // underscore. The percent sign is refused as such, so an escaped ".." is turned down without
    // being decoded first.
    const std::vector<Case> cases = {
        {"Android/cues", true},
        {"Android/v2/cues.bundle", true},
        {"Android_HD/cues-2.bundle", true},
        {"Android/..cues", true},
        {"Android/...", true},
        // Dot segments, plain or hidden behind a query, fragment or escape.
        {"../Android", false},
        {"Android/../../x", false},
        {"Android/..", false},
        {"Android/./x", false},
        {"./Android", false},
        {"..?Android", false},
        {"..#Android", false},
        {"Android/%2e%2e/%2e%2e/x", false},
        {"Android%2Fx", false},
        // Empty segments: a leading slash leaves the versioned folder for the host's root.
        {"", false},
        {"/Android/cues", false},
        {"Android//cues", false},
        {"Android/", false},
        // Schemes, drive letters, separators of other systems.
        {"http://evil/Android", false},
        {"C:Android", false},
        {"Android\\cues", false},
        // Bytes that are not themselves in an address.
        {"Android?x=1", false},
        {"Android#top", false},
        {"Android cues", false},
        {"Android\tcues", false},
        {"Android\ncues", false},
        {"Android\0cues"sv, false},
        {"Android\x7f", false},
        {"Andr\xC3\xB6id", false},
        {"Android+cues", false},
        {"Android~1", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RequiredBundlesService::IsSafeBundleKey(c.key), c.safe) << c.key;
    }
    // Read from a list: the refused keys are logged but never become downloads, and a control
    // byte in a key cannot break the log line.
    testing::LogCapture log;
    // All the refused keys contain "Android", so it is the key check that drops them and not the
    // platform filter. The line feed in the fifth key is a real byte inside the JSON string, which
    // the reader has to let through for the key to reach the check.
    service.ReadVersionList(
        "{\"../xAndroid\": 1, \"http://xAndroid\": 1, \"a\\\\bAndroid\": 1, "
        "\"..?Android\": 1, \"Android\nx\": 1, \"Android/ok\": 1}");
    ASSERT_EQ(service.RequiredBlockingBundles.size(), 1u);
    EXPECT_EQ(service.RequiredBlockingBundles[0].bundleName, "Android/ok");
    EXPECT_TRUE(log.Contains("Refused bundle key: ../xAndroid"));
    EXPECT_TRUE(log.Contains("Refused bundle key: ..?Android"));
    // The log shows the line feed as the four characters \x0A; the x after them is the key's own
    // last letter.
    EXPECT_TRUE(log.Contains("Refused bundle key: Android\\x0Ax"));
    EXPECT_FALSE(log.Contains("Android\nx"));
}

TEST_F(AssetBundlesTest, BundleIsDownloadedOnceThenTakenFromTheCache) {
    host.Serve("/cdn/Android/cues",
               MakeZip({{"Cues/CUE_7.txt", "seven"}, {"Languages/vocabulary_en_us.txt", "A=b"}}),
               "application/octet-stream");
    const auto url = host.Url("/cdn/Android/cues");
    ASSERT_TRUE(harness.Run(repository.LoadByURL(url, 7)));
    ASSERT_EQ(repository.Bundles().size(), 1u);
    EXPECT_EQ(host.Hits("/cdn/Android/cues"), 1);
    EXPECT_TRUE(cache->IsCached(url, 7));

    // A second start: a fresh repository on the same cache folder, host unreachable.
    host.Stop();
    AssetBundlesRepository again;
    // The new cache object shares nothing with the first but the folder, so the bundle has to be
    // found from what is on disk. The hit count stays at 1 after this load.
    again.Set(harness.routines, harness.http, std::make_shared<BundleCache>(cache->Folder()));
    ASSERT_TRUE(harness.Run(again.LoadByURL(url, 7)));
    ASSERT_EQ(again.Bundles().size(), 1u);
    EXPECT_EQ(host.Hits("/cdn/Android/cues"), 1);
    auto text = again.GetByName<TextAsset>("Cues/CUE_7");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "seven");
}

TEST_F(AssetBundlesTest, CacheVersionIsTheLowThirtyTwoBits) {
    host.Serve("/cdn/Android/b", MakeZip({{"x.txt", "x"}}), "application/octet-stream");
    const auto url = host.Url("/cdn/Android/b");
    // The low 32 bits of 2^32 + 5 are 5, so the bundle is found under version 5. Versions that
    // differ by a multiple of 2^32 therefore share one cache entry.
    ASSERT_TRUE(harness.Run(repository.LoadByURL(url, (1ull << 32) + 5)));
    EXPECT_TRUE(cache->IsCached(url, 5));
    // Version and address both enter the path, so changing either one here gives a different file.
    EXPECT_NE(cache->PathFor(url, 5), cache->PathFor(url, 6));
    EXPECT_NE(cache->PathFor(url, 5), cache->PathFor(url + "x", 5));
}

TEST_F(AssetBundlesTest, FailedOrTimedOutDownloadIsLoggedAndSkipped) {
    repository.Timeouts =
        RequestTimeouts{std::chrono::milliseconds(200), std::chrono::milliseconds(300)};
    testing::LogCapture log;
    // The first address is not served and the second outlasts the time limits set above. Both
    // routines still complete, so a caller can go on to its next bundle.
    ASSERT_TRUE(harness.Run(repository.LoadByURL(host.Url("/cdn/missing"), 1)));
    ASSERT_TRUE(harness.Run(repository.LoadByURL(host.Url("/slow"), 1)));
    EXPECT_TRUE(repository.Bundles().empty());
    EXPECT_TRUE(log.Contains("WWW download: " + host.Url("/slow") + " ver:[1]"));
    int errors = 0;
    for (const auto& line : log.Lines()) {
        // With a start position of 0, rfind can match only at the beginning of the message, so a
        // line that merely mentions the text is not counted. One error is expected for each of the
        // two downloads.
        errors += line.message.rfind("WWW download error: ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(errors, 2);
}

TEST_F(AssetBundlesTest, ReplyThatIsNoArchiveGivesNoBundleAndIsNotCached) {
    host.Serve("/cdn/Android/junk", "not a zip", "text/plain");
    const auto url = host.Url("/cdn/Android/junk");
    testing::LogCapture log;
    ASSERT_TRUE(harness.Run(repository.LoadByURL(url, 1)));
    EXPECT_TRUE(repository.Bundles().empty());
    EXPECT_FALSE(cache->IsCached(url, 1));
    // The transfer itself succeeds, so no download error is logged; the bytes fail only as an
    // archive. Keeping them in the cache would hand the same junk to the next load of this
    // version.
    EXPECT_FALSE(log.Contains("WWW download error"));
}

TEST_F(AssetBundlesTest, LookupsSearchBundlesInOrderByFileName) {
    host.Serve("/cdn/Android/one", MakeZip({{"Deep/Cues/CUE_1.txt", "first"}}), "x/y");
    host.Serve("/cdn/Android/two",
               MakeZip({{"Other/CUE_1.txt", "second"}, {"Other/CUE_2.txt", "two"}}), "x/y");
    // Each load is run to its end before the next one begins, which puts bundle one ahead of
    // bundle two in the search.
    ASSERT_TRUE(harness.Run(repository.LoadByURL(host.Url("/cdn/Android/one"), 1)));
    ASSERT_TRUE(harness.Run(repository.LoadByURL(host.Url("/cdn/Android/two"), 1)));

    EXPECT_TRUE(repository.AssetExists("CUE_2"));
    EXPECT_TRUE(repository.AssetExists("Other/CUE_2"));
    EXPECT_FALSE(repository.AssetExists("CUE_3"));
    // Any folder: the name is reduced to its file name; the first bundle wins.
    EXPECT_EQ(repository.GetByName<TextAsset>("DynamicTextures/Cues/CUE_1")->text, "first");
    // Backslashes count as folder separators and the extension is cut off, so this name comes down
    // to CUE_2.
    EXPECT_EQ(repository.GetByName<TextAsset>("a\\b\\CUE_2.png")->text, "two");
    EXPECT_EQ(repository.GetByName<SpriteAsset>("CUE_1"), nullptr);  // other type
}

TEST_F(AssetBundlesTest, AsyncLookupAnswersOnceEvenWhenTwoBundlesHaveTheName) {
    host.Serve("/cdn/Android/one", MakeZip({{"CUE_1.txt", "first"}}), "x/y");
    host.Serve("/cdn/Android/two", MakeZip({{"CUE_1.txt", "second"}}), "x/y");
    ASSERT_TRUE(harness.Run(repository.LoadByURL(host.Url("/cdn/Android/one"), 1)));
    ASSERT_TRUE(harness.Run(repository.LoadByURL(host.Url("/cdn/Android/two"), 1)));

    std::vector<std::string> found;
    int failures = 0;
    repository.GetByNameAsync<TextAsset>(
        "Cues/CUE_1", [&](std::shared_ptr<TextAsset> t) { found.push_back(t->text); },
        [&] { ++failures; });
    int missing = 0;
    int missingFound = 0;
    repository.GetByNameAsync<TextAsset>(
        "Cues/CUE_9", [&](std::shared_ptr<TextAsset>) { ++missingFound; }, [&] { ++missing; });
    EXPECT_TRUE(found.empty());  // never inside the call
    // The answers are delivered while frames run, and the callbacks write to locals of this test,
    // so the frames must run before it ends. The first match ends the search, and the unknown name
    // reaches only its failure callback.
    harness.Frames(3);
    EXPECT_EQ(found, std::vector<std::string>{"first"});
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(missingFound, 0);
}

TEST(BundleCacheFolderTest, FollowsTheCacheHomeRule) {
    EXPECT_EQ(BundleCache::ResolveFolder("/x/cache", "/home/u"), "/x/cache/baize");
    // An unset, empty or relative cache home gives way to .cache under the home folder, as the XDG
    // base directory rules ask. An absolute one is used as given, with the program's own folder
    // appended.
    EXPECT_EQ(BundleCache::ResolveFolder(nullptr, "/home/u"), "/home/u/.cache/baize");
    EXPECT_EQ(BundleCache::ResolveFolder("", "/home/u"), "/home/u/.cache/baize");
    EXPECT_EQ(BundleCache::ResolveFolder("relative", "/home/u"), "/home/u/.cache/baize");
}

}  // namespace
}  // namespace baize::core

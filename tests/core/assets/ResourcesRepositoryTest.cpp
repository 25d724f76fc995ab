/*
 * Checks how the resource repository loads files from a folder: the table of contents, the limit
 * on parallel loads, shared requests, fallbacks, failing callbacks and path rules. The fixture
 * writes six small text files and gives the repository their folder and the harness's routine
 * runner. Asynchronous loads finish as frames run, so tests queue requests, step single frames and
 * compare what was delivered. Load and Record collect the texts in callback order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "AssetHarness.h"
#include "core/assets/ResourcesRepository.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace baize::core {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text) {
    // Creates missing parent folders first, as an output stream does not. The temporary stream
    // closes at the end of its statement, so the file is complete on return.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class ResourcesRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = dir.Path() / "resources";
        // Each file contains its own name, so the delivered texts also show which request was
        // answered.
        for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
            WriteFile(root / "Texts" / (std::string(name) + ".txt"), name);
        }
        repository.Set(harness.routines, root);
    }

    // A callback that records the text it was given ("-" for none).
    std::function<void(std::shared_ptr<TextAsset>)> Record() {
        return [this](std::shared_ptr<TextAsset> text) {
            delivered.push_back(text ? text->text : "-");
        };
    }
    void Load(const std::string& name) {
        repository.LoadAsync<TextAsset>("Texts/" + name, Record(), nullptr);
    }

    testing::TempDir dir;
    fs::path root;
    testing::AssetHarness harness;
    ResourcesRepository repository;
    std::vector<std::string> delivered;
};

TEST_F(ResourcesRepositoryTest, TableOfContentsIsMatchedWithBackslashes) {
    // Mixes both line endings. "\r\n" must lose its "\r", the double "\n" yields an empty entry,
    // and the last entry has no line end.
    WriteFile(root / "toc.txt",
              "DynamicTextures\\Cues\\CUE_0\r\nLanguages\\vocabulary_en_us\n\nToc");
    repository.Init();
    EXPECT_TRUE(repository.AssetExists("DynamicTextures/Cues/CUE_0"));
    EXPECT_TRUE(repository.AssetExists("DynamicTextures\\Cues\\CUE_0"));
    EXPECT_TRUE(repository.AssetExists("Languages/vocabulary_en_us"));
    EXPECT_TRUE(repository.AssetExists("Toc"));
    EXPECT_TRUE(repository.AssetExists(""));  // the empty line is kept
    EXPECT_FALSE(repository.AssetExists("DynamicTextures/Cues/CUE_1"));
    EXPECT_FALSE(repository.AssetExists("Languages/vocabulary_en_us\r"));
}

TEST_F(ResourcesRepositoryTest, MissingTableOfContentsWarnsAndKnowsNothing) {
    testing::LogCapture log;
    repository.Init();
    EXPECT_TRUE(log.Contains("Cannot parse resource table of contents: "));
    // AssetExists goes by the table alone, so it denies a file that is on disk and that GetByName
    // can load.
    EXPECT_FALSE(repository.AssetExists("Texts/a"));
    // The files themselves still load.
    EXPECT_NE(repository.GetByName<TextAsset>("Texts/a"), nullptr);
}

// Six requests fill four slots and leave two waiting. The first frame delivers a to d and starts e
// and f in the freed slots; the second frame delivers those two.
TEST_F(ResourcesRepositoryTest, AtMostFourLoadsRunAndTheRestFollowInArrivalOrder) {
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
        Load(name);
    }
    EXPECT_EQ(repository.LoadingsCount(), 4u);
    EXPECT_EQ(repository.DeferredCount(), 2u);
    // A load that has to read a file never answers inside the call; the callback waits for a
    // frame.
    EXPECT_TRUE(delivered.empty());
    harness.Frame();
    EXPECT_EQ(delivered, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(repository.LoadingsCount(), 2u);  // e and f started as the first two finished
    EXPECT_EQ(repository.DeferredCount(), 0u);
    harness.Frame();
    EXPECT_EQ(delivered, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
    EXPECT_EQ(repository.LoadingsCount(), 0u);
}

TEST_F(ResourcesRepositoryTest, QueueKeepsDrainingWhenResumedRequestsNeedNoLoad) {
    // These four take all the slots, so the five requests for "a" and the one for "f" are
    // deferred: 5 + 1 = 6.
    for (const char* name : {"b", "c", "d", "e"}) {
        Load(name);
    }
    // Five waiting requests for one path, then another path. The first resumed "a" starts its
    // load; the others join it or find it finished, starting nothing, and must not leave "f"
    // waiting for a load that never finishes.
    for (int i = 0; i < 5; ++i) {
        Load("a");
    }
    Load("f");
    EXPECT_EQ(repository.DeferredCount(), 6u);
    harness.Frames(3);
    EXPECT_EQ(repository.DeferredCount(), 0u);
    EXPECT_EQ(repository.LoadingsCount(), 0u);
    EXPECT_EQ(std::count(delivered.begin(), delivered.end(), "a"), 5);
    EXPECT_EQ(std::count(delivered.begin(), delivered.end(), "f"), 1);
    // 4 first loads + 5 times "a" + 1 time "f" = 10, so no callback is lost or run twice.
    EXPECT_EQ(delivered.size(), 10u);
}

TEST_F(ResourcesRepositoryTest, SamePathSharesOneLoadAndCallbacksRunInRequestOrder) {
    std::vector<std::string> order;
    repository.LoadAsync<TextAsset>(
        "Texts/a", [&](std::shared_ptr<TextAsset>) { order.push_back("first"); }, nullptr);
    // Taken between the two calls and compared afterwards, to show that the second call joined
    // this request and did not replace it.
    auto request = repository.RequestFor("Texts/a");
    repository.LoadAsync<TextAsset>(
        "Texts/a", [&](std::shared_ptr<TextAsset>) { order.push_back("second"); }, nullptr);
    EXPECT_EQ(repository.LoadingsCount(), 1u);
    EXPECT_EQ(repository.RequestFor("Texts/a"), request);
    // While it runs the synchronous lookup has nothing.
    EXPECT_EQ(repository.GetByName<TextAsset>("Texts/a"), nullptr);
    harness.Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));

    // Finished: answered inside the call.
    bool inside = false;
    // With the load finished, the callback runs before LoadAsync returns; callers must be ready
    // for both timings.
    repository.LoadAsync<TextAsset>(
        "Texts/a", [&](std::shared_ptr<TextAsset> t) { inside = t && t->text == "a"; }, nullptr);
    EXPECT_TRUE(inside);
    EXPECT_EQ(repository.GetByName<TextAsset>("Texts/a")->text, "a");
}

// A text file requested as a sprite counts as not found: the asynchronous call hands over the
// caller's fallback, the synchronous one returns null. GetByNameAsync takes no fallback and
// reports a missing file through its failure callback alone.
TEST_F(ResourcesRepositoryTest, OtherTypeOrMissingGivesTheDefault) {
    auto fallback = std::make_shared<SpriteAsset>("fallback", nullptr);
    std::shared_ptr<SpriteAsset> got;
    repository.LoadAsync<SpriteAsset>(
        "Texts/a", [&](std::shared_ptr<SpriteAsset> s) { got = s; }, fallback);
    harness.Frame();
    EXPECT_EQ(got, fallback);
    EXPECT_EQ(repository.GetByName<SpriteAsset>("Texts/a"), nullptr);

    int failures = 0;
    int successes = 0;
    repository.GetByNameAsync<TextAsset>(
        "Texts/none", [&](std::shared_ptr<TextAsset>) { ++successes; }, [&] { ++failures; });
    harness.Frames(2);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
}

// Both callbacks wait on one load. The exception of the first must not escape into the frame or
// cut off the second.
TEST_F(ResourcesRepositoryTest, ThrowingCallbackIsLoggedAndTheOthersStillRun) {
    testing::LogCapture log;
    bool second = false;
    repository.LoadAsync<TextAsset>(
        "Texts/b", [](std::shared_ptr<TextAsset>) { throw std::runtime_error("broken view"); },
        nullptr);
    repository.LoadAsync<TextAsset>(
        "Texts/b", [&](std::shared_ptr<TextAsset>) { second = true; }, nullptr);
    harness.Frame();
    EXPECT_TRUE(second);
    EXPECT_TRUE(log.Contains("broken view"));
}

TEST_F(ResourcesRepositoryTest, PathsStayInsideTheResourceFolder) {
    // Lies beside the resource folder, within reach of "../secret" and of the link made below.
    WriteFile(dir.Path() / "secret.txt", "secret");
    WriteFile(root / "Texts" / "notes.txt", "notes");
    fs::create_symlink(dir.Path() / "secret.txt", root / "Texts" / "link.txt");
    const AssetType text = AssetType::Of<TextAsset>();
    // Several of these spell the existing notes file with a doubled slash, a backslash or a
    // leading "./"; they are refused for their form, not for a missing file.
    for (const char* path : {"../secret", "Texts/../../secret", "/tmp/secret", "Texts//notes",
                             "Texts\\notes", "./Texts/notes", "Texts/link", "C:/x", ""}) {
        EXPECT_EQ(repository.LoadNow(path, text), nullptr) << path;
        // IsResourcePath must reject every path here but the link, whose text looks proper. For
        // that one either answer passes, and LoadNow has to refuse it by where it leads.
        EXPECT_FALSE(ResourcesRepository::IsResourcePath(path) && std::string(path) != "Texts/link")
            << path;
    }
    // The plain spelling loads, which proves that the file was there for the refused spellings.
    EXPECT_NE(repository.LoadNow("Texts/notes", text), nullptr);
}

}  // namespace
}  // namespace baize::core

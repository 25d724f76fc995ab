/*
 * Runs the blocking and the background bundle preloaders against a local content host, with the
 * real repository, service and cache joined through an injector. The fixture points the static CDN
 * address at the host, binds the collaborators, and lets StartTask inject, observe and start a
 * task. Downloads advance as the harness runs frames, and finished bundles appear in the shared
 * repository. A recording vocabulary notes how many bundles were in when the texts were reloaded,
 * which shows the order of the two steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AssetHarness.h"
#include "ContentHost.h"
#include "core/assets/AssetBundlesRepository.h"
#include "core/assets/AssetsBundlesPreloaderTask.h"
#include "core/assets/BundleCache.h"
#include "core/assets/IVocabularyLoader.h"
#include "core/assets/RequiredBundlesService.h"
#include "inject/Injector.h"
#include "support/TempDir.h"

namespace baize::core {
namespace {

// Records each reload with the number of bundles in at that moment.
class RecordingVocabulary : public IVocabularyLoader {
public:
    explicit RecordingVocabulary(std::shared_ptr<AssetBundlesRepository> bundles)
        : bundles_(std::move(bundles)) {}
    void Initialize(const std::string& language) override {
        reloads.push_back({language, bundles_->Bundles().size()});
    }
    std::string GetIDS(const std::string& key) const override { return key; }
    std::vector<std::pair<std::string, std::size_t>> reloads;

private:
    std::shared_ptr<AssetBundlesRepository> bundles_;
};

class BundleTasksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The address is static and outlives a test, so TearDown puts back the value saved when
        // the fixture was constructed.
        RequiredBundlesService::CDNurl = host.Url("/cdn/");
        using inject::Scope;
        injector->BindValue<common::IRoutineRunner>(
            std::static_pointer_cast<common::IRoutineRunner>(harness.routines),
            Scope::CrossContext);
        injector->BindValue<engine::IHttpClient>(
            std::static_pointer_cast<engine::IHttpClient>(harness.http), Scope::CrossContext);
        injector->BindValue<engine::IPreferences>(
            std::static_pointer_cast<engine::IPreferences>(harness.prefs), Scope::CrossContext);
        injector->BindValue<BundleCache>(std::make_shared<BundleCache>(dir.Path()),
                                         Scope::CrossContext);
        injector->BindSingleton<RequiredBundlesService>(Scope::CrossContext);
        injector->BindSingleton<AssetBundlesRepository>(Scope::CrossContext);
        // Takes the repository from the injector after it is bound, so the recorder counts bundles
        // in the same singleton that the tasks fill.
        vocabulary = std::make_shared<RecordingVocabulary>(injector->Get<AssetBundlesRepository>());
        injector->BindValue<IVocabularyLoader>(
            std::static_pointer_cast<IVocabularyLoader>(vocabulary), Scope::CrossContext);
    }
    void TearDown() override { RequiredBundlesService::CDNurl = savedUrl; }

    // Injects the task before starting it, as Start needs its collaborators. `completions` is
    // captured by reference and must outlive the subscription's use.
    template <class Task>
    std::shared_ptr<Task> StartTask(int& completions) {
        auto task = std::make_shared<Task>();
        injector->Inject(*task);
        // Subscribed before Start because the background task completes inside that call; a later
        // subscription would miss it. The fixture holds the connection while the test runs.
        connection = task->OnComplete.Subscribe([&](AbstractPreloaderTask&) { ++completions; });
        task->Start();
        return task;
    }

    // Initialised while the fixture is constructed, before SetUp overwrites the static address.
    std::string savedUrl = RequiredBundlesService::CDNurl;
    testing::ContentHost host;
    testing::AssetHarness harness;
    testing::TempDir dir;
    // Declared after the directory and the harness, so the fixture lets go of the injector before
    // either of them is destroyed.
    std::shared_ptr<inject::Injector> injector = inject::Injector::CreateRoot();
    std::shared_ptr<RecordingVocabulary> vocabulary;
    engine::Connection connection;
};

// Of the three listed entries only the two under Android are loaded; the iOS path is never
// requested. The single reload sees 2 bundles, so it comes after the last one is in.
TEST_F(BundleTasksTest, BlockingTaskLoadsEveryBundleThenReloadsTheTexts) {
    host.Serve("/cdn/versions.json", R"({"Android/a": 1, "iOS/x": 1, "Android/b": 2})",
               "application/json");
    host.Serve("/cdn/Android/a", testing::MakeZip({{"a.txt", "a"}}), "application/zip");
    host.Serve("/cdn/Android/b", testing::MakeZip({{"b.txt", "b"}}), "application/zip");
    int completions = 0;
    auto task = StartTask<AssetsBundlesPreloaderTask>(completions);
    EXPECT_FALSE(task->IsDone());
    ASSERT_TRUE(harness.RunUntil([&] { return task->IsDone(); }));
    EXPECT_EQ(completions, 1);
    // Progress stays at 0 even for a finished task, so completion has to be read from IsDone or
    // OnComplete.
    EXPECT_EQ(task->Progress(), 0.0f);
    const auto& bundles = injector->Get<AssetBundlesRepository>()->Bundles();
    ASSERT_EQ(bundles.size(), 2u);
    // The archive holds "a.txt", but the asset is looked up without its extension.
    EXPECT_TRUE(bundles[0]->Contains("a"));  // in list order
    EXPECT_TRUE(bundles[1]->Contains("b"));
    ASSERT_EQ(vocabulary->reloads.size(), 1u);
    EXPECT_EQ(vocabulary->reloads[0].second, 2u);
    EXPECT_EQ(host.Hits("/cdn/iOS/x"), 0);
}

// Without a version list the task must still finish, so that start-up is not held up: it completes
// once, adds no bundles and reloads the texts all the same.
TEST_F(BundleTasksTest, BlockingTaskCompletesWithoutNetwork) {
    host.Stop();
    int completions = 0;
    auto task = StartTask<AssetsBundlesPreloaderTask>(completions);
    ASSERT_TRUE(harness.RunUntil([&] { return task->IsDone(); }));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(injector->Get<AssetBundlesRepository>()->Bundles().empty());
    EXPECT_EQ(vocabulary->reloads.size(), 1u);
}

TEST_F(BundleTasksTest, BackgroundTaskCompletesAtOnceAndItsDownloadsGoOn) {
    host.Serve("/cdn/Android/late", testing::MakeZip({{"late.txt", "l"}}), "application/zip");
    auto service = injector->Get<RequiredBundlesService>();
    // The entry is queued on the service directly, so this test needs no version list.
    service->RequiredNonBlockingBundles.push_back(
        {host.Url("/cdn/Android/late"), "Android/late", 3});
    int completions = 0;
    auto task = StartTask<AssetsBundlesNonBlockingPreloader>(completions);
    // No frame has run yet, so completion happened inside Start. The bundle arrives only later,
    // while RunUntil drives the frames.
    EXPECT_TRUE(task->IsDone());
    EXPECT_EQ(completions, 1);
    auto repository = injector->Get<AssetBundlesRepository>();
    ASSERT_TRUE(harness.RunUntil([&] { return repository->Bundles().size() == 1; }));
    EXPECT_TRUE(repository->AssetExists("late"));
}

}  // namespace
}  // namespace baize::core

/*
 * Drives the loading sequence and the preloader visuals on a headless engine, one frame at a time.
 * Boot creates the client root on the fixture's platform objects and listens for
 * LoadingFinishedSignal, which sets `finished`; the tests then run frames and inspect the scene
 * between them. Tests that need templates register them before Boot. The progress bar test uses
 * the engine alone and does not boot.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/pool/Pool.h"
#include "common/pool/PoolGlobal.h"
#include "core/loader/PreloaderBackgroundImage.h"
#include "core/loader/ProgressBarBackgroundScroller.h"
#include "core/root/ClientBootstrap.h"
#include "core/root/UnreachableHost.h"
#include "core/signals/AppFlowSignals.h"
#include "core/tasks/CreateGlobalServicesPreloaderTask.h"
#include "core/tasks/CreateShopPreloaderTask.h"
#include "engine/audio/SilentSoundPool.h"
#include "engine/device/DesktopDevice.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/Scene.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/world/Camera.h"
#include "inject/Context.h"
#include "support/LogCapture.h"

namespace baize::core {
namespace {

constexpr const char* kBall = "Prefabs/Test/Ball";
constexpr const char* kPool = "Prefabs/Test/Pool";

class LoaderTasksTest : public ::testing::Test {
protected:
    // Members are initialised in the order of their declaration, so `engine` already exists when
    // `driver` takes it.
    LoaderTasksTest() : device(engine::DesktopDevice::NoSystemFacts{}), driver(engine) {}

    void Boot() {
        ClientBootstrap::CreateRoot(engine, RootPlatform{&device, &preferences, &http, &sounds});
        // No frame runs between creating the root and subscribing here, so a finish reached in any
        // later frame is heard.
        finished_ = inject::Context::FirstContext()
                        ->GetInjector()
                        .Get<LoadingFinishedSignal>()
                        ->AddListener([this] { finished = true; });
    }

    // Returns the first object visited with this name, or null if there is none. The visit goes on
    // after a match, and the check on `found` keeps later namesakes from replacing it.
    engine::SceneObject* FindAny(const std::string& name) {
        engine::SceneObject* found = nullptr;
        engine.GetScene().ForEachObject([&](engine::SceneObject& o) {
            if (!found && o.Name() == name) {
                found = &o;
            }
        });
        return found;
    }

    // The platform outlives the engine, whose objects hold it to the end.
    engine::DesktopDevice device;
    engine::MemoryPreferences preferences;
    UnreachableHost http;
    engine::SilentSoundPool sounds;
    engine::Engine engine;
    engine::HeadlessDriver driver;
    // Uses `engine` and `http`, so it has to stay declared after both.
    engine::Connection httpPoller = engine.AddPoller([this] { http.Poll(); });
    bool finished = false;

private:
    // Declared last and so destroyed first, before the engine and before the flag its listener
    // writes to.
    engine::Connection finished_;
};

TEST_F(LoaderTasksTest, TheShopCameraIsOffForExactlyTheFrameTheShopAppears) {
    engine.Templates().Register(CreateShopPreloaderTask::kTemplate, [](engine::SceneObject& root) {
        root.GetScene().CreateObject("Camera", &root).AddComponent<engine::Camera>();
    });
    Boot();
    engine::SceneObject* shop = nullptr;
    int framesSeen = 0;
    // The limit of 100 frames turns a load that never finishes into a failed expectation instead
    // of an endless loop.
    for (int frame = 0; frame < 100 && !finished; ++frame) {
        driver.RunFrame();
        if (!shop) {
            shop = FindAny("ShopScene(Clone)");
            if (shop) {
                EXPECT_TRUE(shop->ActiveSelf());
                EXPECT_FALSE(shop->GetComponentInChildren<engine::Camera>(true)->Enabled());
            }
            // The frame in which the shop appears is checked above; counting starts with the next
            // one.
            continue;
        }
        // One frame later the two have swapped: the shop object is inactive and its camera enabled
        // again. The camera is thus held off just while the object is active.
        if (++framesSeen == 1) {
            EXPECT_FALSE(shop->ActiveSelf());
            EXPECT_TRUE(shop->GetComponentInChildren<engine::Camera>(true)->Enabled());
        }
    }
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(shop->ActiveSelf());
}

TEST_F(LoaderTasksTest, GlobalServicesFillTheirPoolsBeforeLoadingGoesOn) {
    engine.Templates().Register(kBall, [](engine::SceneObject&) {});
    engine.Templates().Register(
        kPool, [](engine::SceneObject& root) { root.AddComponent<common::Pool>(); });
    // Looked up once both templates are registered, because the services template below hands
    // these pointers to its PoolGlobal.
    const auto* ball = engine.Templates().Find(kBall);
    const auto* pool = engine.Templates().Find(kPool);
    engine.Templates().Register(CreateGlobalServicesPreloaderTask::kTemplate,
                                [ball, pool](engine::SceneObject& root) {
                                    auto& pools = root.AddComponent<common::PoolGlobal>();
                                    pools.basePoolTemplate = pool;
                                    // One definition asking for three balls, hence one mapping and
                                    // three pooled objects in the checks below.
                                    pools.poolDefinitions = {{ball, 3}};
                                });
    testing::LogCapture capture;
    Boot();
    bool filledBeforeNext = false;
    for (int frame = 0; frame < 100 && !finished; ++frame) {
        driver.RunFrame();
        // Once logged, the line stays in the capture and matches in later frames too. The flag
        // limits the check to the first frame that shows it, when the pools must already be full.
        if (capture.Contains("Loading sequence started: 4") && !filledBeforeNext) {
            auto* services = FindAny("GlobalServices(Clone)");
            ASSERT_NE(services, nullptr);
            auto* pools = services->GetComponentInChildren<common::PoolGlobal>(true);
            ASSERT_EQ(pools->PoolMapping.size(), 1u);
            EXPECT_EQ(pools->PoolMapping[0].second->pooledObjects.size(), 3u);
            filledBeforeNext = true;
        }
    }
    EXPECT_TRUE(finished);
    // Without this the test would also pass if the log line never came and the pool checks were
    // never reached.
    EXPECT_TRUE(filledBeforeNext);
    EXPECT_FALSE(capture.Contains("no global pools"));
}

TEST_F(LoaderTasksTest, TheBackgroundFadesOutInOneSecondAndStopsWithItsObject) {
    Boot();
    auto& first = engine.GetScene().CreateObject("Background");
    auto& firstImage = first.AddComponent<engine::Image>();
    first.AddComponent<PreloaderBackgroundImage>();
    auto& second = engine.GetScene().CreateObject("Background2");
    second.AddComponent<engine::Image>();
    second.AddComponent<PreloaderBackgroundImage>();
    driver.RunFrame();  // both start and listen

    // Sent only after a frame has run, since a dispatch before the components listen would be
    // lost.
    inject::Context::FirstContext()->GetInjector().Get<HidePreloaderImageSignal>()->Dispatch();
    // At 0.25 s a frame the fade takes four frames. After the first one only the range of the
    // alpha is checked, which leaves the shape of the fade open.
    driver.SetFrameDuration(0.25);
    driver.RunFrame();
    EXPECT_GT(firstImage.GetColor().a, 0.0f);
    EXPECT_LT(firstImage.GetColor().a, 1.0f);
    // The second goes while it fades: its tween must not touch it afterwards.
    engine.GetScene().Destroy(second);
    // Five frames of 0.25 s make 1.25 s, past the end of the fade, with the second object gone for
    // the last four.
    driver.RunFrames(4);
    EXPECT_EQ(firstImage.GetColor(), (engine::Color{1.0f, 1.0f, 1.0f, 0.0f}));
}

TEST_F(LoaderTasksTest, TheBarBackgroundScrollsForTwoMinutes) {
    auto& bar = engine.GetScene().CreateObject("BarBackground");
    auto& image = bar.AddComponent<engine::Image>();
    // Starts away from zero, so that y = 0 after a frame shows the scroller setting the offset
    // itself instead of adding to what it finds.
    image.Material().SetTextureOffset(ProgressBarBackgroundScroller::kMainTexture, {5.0f, 5.0f});
    bar.AddComponent<ProgressBarBackgroundScroller>();
    driver.SetFrameDuration(1.0);
    driver.RunFrame();
    const auto early =
        image.Material().GetTextureOffset(ProgressBarBackgroundScroller::kMainTexture);
    // 240 over 120 s is an average of 2 per second, so one frame of 1 s must be well short of the
    // end.
    EXPECT_LT(early.x, 240.0f);
    EXPECT_EQ(early.y, 0.0f);
    // 1 + 125 = 126 s, beyond the two minutes. The offset must then rest at exactly 240 and
    // neither run on nor start again.
    driver.RunFrames(125);
    EXPECT_EQ(image.Material().GetTextureOffset(ProgressBarBackgroundScroller::kMainTexture),
              (engine::Vector2{240.0f, 0.0f}));
}

}  // namespace
}  // namespace baize::core

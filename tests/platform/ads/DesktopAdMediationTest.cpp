#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/render/InputEvent.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"
#include "engine/world/Screen.h"
#include "platform/ads/AdTrackingService.h"
#include "platform/ads/DesktopAdMediation.h"
#include "support/LogCapture.h"

namespace baize::platform {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

class DesktopAdMediationTest : public ::testing::Test {
protected:
    DesktopAdMediationTest() {
        // Screen and Input are static and shared between tests, so each test sets them afresh. The
        // scene owns the event system; events merely points at it.
        engine::Screen::Set(kWidth, kHeight);
        engine::Input::Reset();
        events = &engine.GetScene().CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    }

    // A loaded ad whose events are written into `seen`.
    std::shared_ptr<IRewardedAd> LoadedAd(const std::string& id = "baizeplaceholder") {
        auto ad = mediation.CreateRewardedAd(id);
        // Subscribing comes before LoadAd so that no event can be missed. The set holds the
        // connections for as long as the fixture lives.
        connections += ad->OnAdLoadedEvent.Subscribe(
            [this](std::string unit) { seen.push_back("loaded " + unit); });
        connections += ad->OnAdLoadFailedEvent.Subscribe([this](int code, std::string) {
            seen.push_back("load failed " + std::to_string(code));
        });
        connections += ad->OnAdDisplayedEvent.Subscribe([this] { seen.push_back("displayed"); });
        connections += ad->OnAdDisplayFailedEvent.Subscribe(
            [this](int, std::string) { seen.push_back("display failed"); });
        connections += ad->OnAdRewardedEvent.Subscribe([this] { seen.push_back("rewarded"); });
        connections += ad->OnAdClickedEvent.Subscribe([this] { seen.push_back("clicked"); });
        connections += ad->OnAdClosedEvent.Subscribe([this] { seen.push_back("closed"); });
        ad->LoadAd();
        // Goes a little past the load time, so the result, loaded or failed, is already in the
        // list on return.
        Wait(DesktopRewardedAd::kLoadSeconds + 0.05);
        return ad;
    }
    engine::SceneObject* Overlay() {
        // Looked up anew on each call, as the overlay comes and goes with the ad; null means that
        // none is showing.
        return engine.GetScene().Find(DesktopRewardedAd::kOverlayName);
    }
    void Wait(double seconds) {
        // The whole wait is a single frame of that length, so timers get one large step, not many
        // small ones.
        driver.Script({seconds});
        driver.RunFrame();
    }
    // Presses and releases the pointer on the middle of an object of the overlay.
    void Tap(const std::string& path) {
        // Call this only while an ad is showing, since the overlay is used without a null check. A
        // missing child fails the test and leaves this helper only.
        engine::SceneObject* target = Overlay()->FindChild(path);
        ASSERT_NE(target, nullptr) << path;
        const auto bounds = engine::UiGeometry::ScreenBounds(*target);
        engine::InputEvent e;
        // The y axis is flipped between the bounds and the event: bounds with y 100 and height 40
        // have their middle at 120, which becomes 360 - 120 = 240.
        e.position = {bounds.x + bounds.width / 2, kHeight - (bounds.y + bounds.height / 2)};
        e.button = 1;
        for (auto type : {engine::InputEventType::PointerDown, engine::InputEventType::PointerUp}) {
            e.type = type;
            // Input and the event system each receive the press and then the release, as both keep
            // their own pointer state.
            engine::Input::BeginFrame({e}, kHeight);
            events->Process({e}, kHeight);
        }
    }

    // Order matters: the driver and the mediation are built from the engine, so it comes first.
    // Members are destroyed in reverse, so connections goes before seen, which the callbacks write
    // into.
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    engine::EventSystem* events = nullptr;
    DesktopAdMediation mediation{engine};
    std::vector<std::string> seen;
    engine::ConnectionSet connections;
};

TEST_F(DesktopAdMediationTest, InitialisationChecksTheKeyAndAnswersOnTheNextFrame) {
    struct Case {
        const char* key;
        bool ok;
    };
    // The accepted keys are nine lowercase hex digits. The refused ones have capitals, one digit
    // too few, or a g.
    for (const Case c : {Case{"0a1b2c3d4", true}, Case{"000000000", true}, Case{"0A1B2C3D4", false},
                         Case{"0a1b2c3d", false}, Case{"0a1b2c3dg", false}}) {
        // Declared before the two connections, so it outlives them at the end of each round.
        std::vector<std::string> answers;
        auto ok = mediation.OnSdkInitializedEvent.Subscribe([&] { answers.push_back("ok"); });
        auto failed = mediation.OnSdkInitializationFailedEvent.Subscribe(
            [&](std::string message) { answers.push_back("failed: " + message); });
        // Consent does not depend on the key; c.ok just serves to try both values.
        mediation.SetHasUserConsent(c.ok);
        mediation.InitializeSdk(c.key, "");
        // The answer must not come from inside InitializeSdk, whichever way it turns out.
        EXPECT_TRUE(answers.empty()) << c.key;
        driver.RunFrame();
        ASSERT_EQ(answers.size(), 1u) << c.key;
        EXPECT_EQ(answers[0] == "ok", c.ok) << c.key;
        EXPECT_EQ(mediation.HasUserConsent(), c.ok);
    }
}

TEST_F(DesktopAdMediationTest, AnAdLoadsAfterAShortWhileUnlessItsUnitIdIsMalformed) {
    auto ad = mediation.CreateRewardedAd("baizeplaceholder");
    ad->LoadAd();
    ad->LoadAd();  // one load at a time
    // Stops 0.1 s short of the load time; the next wait of 0.15 s then passes it by 0.05 s.
    Wait(DesktopRewardedAd::kLoadSeconds - 0.1);
    EXPECT_FALSE(ad->IsAdReady());
    Wait(0.15);
    EXPECT_TRUE(ad->IsAdReady());

    LoadedAd("Not-A-Unit");
    // The first ad was created without the helper and left nothing in seen, so this failure stands
    // alone.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "load failed " + std::to_string(DesktopRewardedAd::kErrorInvalidAdUnit)}));
}

TEST_F(DesktopAdMediationTest, WatchedToTheEndItRewardsThenCloses) {
    auto ad = LoadedAd();
    ad->ShowAd("RetentionBonus");
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_FALSE(ad->IsAdReady());  // the loaded ad is used up
    EXPECT_EQ(Overlay()->FindChild("Placement")->GetComponent<engine::Text>()->GetText(),
              "RetentionBonus");
    // The countdown is read after a frame has run with the overlay open.
    driver.RunFrame();
    EXPECT_EQ(Overlay()->FindChild("Countdown")->GetComponent<engine::Text>()->GetText(),
              "Reward in 5 s");
    // Ends half a second before the reward is due, and the following 0.6 s crosses that point. The
    // reward has to be reported before the close.
    Wait(DesktopRewardedAd::kWatchSeconds - 0.5);
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded baizeplaceholder", "displayed"}));
    Wait(0.6);
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded baizeplaceholder", "displayed", "rewarded",
                                              "closed"}));
    driver.RunFrame();
    EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(DesktopAdMediationTest, ClosedEarlyItDoesNotRewardAndATapCountsAsAClick) {
    auto ad = LoadedAd();
    ad->ShowAd("SpecialOffer");
    driver.RunFrame();
    Tap("Video");
    // Two seconds is less than the watch time, so the close that follows must come without a
    // reward.
    Wait(2.0);
    Tap("CloseButton");
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded baizeplaceholder", "displayed", "clicked",
                                              "closed"}));
    Wait(DesktopRewardedAd::kWatchSeconds);  // nothing more after the close
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(DesktopAdMediationTest, ShowingWithoutALoadedAdFailsToDisplayAndDestroyedAdsGoQuiet) {
    auto ad = mediation.CreateRewardedAd("baizeplaceholder");
    int failures = 0;
    auto failed = ad->OnAdDisplayFailedEvent.Subscribe([&](int, std::string) { ++failures; });
    ad->ShowAd("RetentionBonus");
    // This failure is reported from within ShowAd itself, with no frame in between.
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Overlay(), nullptr);

    auto loaded = LoadedAd();
    loaded->ShowAd("RetentionBonus");
    // Destroying the ad while it is on screen removes the overlay and stops its events: neither a
    // reward nor a close follows, even after the full watch time.
    loaded->DestroyAd();
    Wait(DesktopRewardedAd::kWatchSeconds + 1.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded baizeplaceholder", "displayed"}));
    EXPECT_EQ(Overlay(), nullptr);
    // A destroyed ad cannot be brought back; this load never makes it ready.
    loaded->LoadAd();
    Wait(1.0);
    EXPECT_FALSE(loaded->IsAdReady());
}

TEST(AdTrackingServiceTest, TheDesktopDoesNotLimitTrackingAndAFailedQueryAnswersFalse) {
    // Stands for a service that cannot answer. The exception must not reach the caller: it is
    // logged once as an error and the query answers false.
    class Failing : public IAdvertisingIdClient {
    public:
        bool IsLimitAdTrackingEnabled() override { throw std::runtime_error("no service"); }
    };
    class Limited : public IAdvertisingIdClient {
    public:
        bool IsLimitAdTrackingEnabled() override { return true; }
    };
    EXPECT_FALSE(AdTrackingService::IsLimitedAdTracking());
    // The client is static and would stay in place for later tests, which is why it is set back to
    // null at the end.
    GoogleAdTrackingService::SetClient(std::make_shared<Limited>());
    EXPECT_TRUE(AdTrackingService::IsLimitedAdTracking());
    // Created after the successful query, so the single expected line can only come from the
    // failing one.
    testing::LogCapture log;
    GoogleAdTrackingService::SetClient(std::make_shared<Failing>());
    EXPECT_FALSE(AdTrackingService::IsLimitedAdTracking());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].message, "GoogleAdTrackingService IsLimitedAdTracking: no service");
    GoogleAdTrackingService::SetClient(nullptr);
    EXPECT_FALSE(AdTrackingService::IsLimitedAdTracking());
}

}  // namespace
}  // namespace baize::platform

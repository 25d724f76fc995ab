/*
 * Tests small components that show a state or react to time and touch: an online marker, a flag, a
 * button that counts down, changing tips, fades and a press effect. A test builds its objects on
 * the fixture's canvas, sets their fields, and then steps time and reads text, alpha, scale or
 * active state. Wait makes one long frame, which suits exact values at known moments. The tips
 * test runs many short frames instead, because it has to notice when a fade begins.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ComponentFixture.h"
#include "core/assets/ResourcesRepository.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/components/FadeController.h"
#include "shell/components/FlagImageController.h"
#include "shell/components/OnTouchScalerController.h"
#include "shell/components/OnlineToggleIndicator.h"
#include "shell/components/TipsController.h"
#include "shell/components/WaitingButtonController.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "support/LogCapture.h"

namespace baize::shell {
namespace {

TEST_F(ComponentFixture, TheOnlineIndicatorShowsItsStateInTextAndMarker) {
    auto& row = Rect("Friend", 300, 40);
    auto& marker = Rect("Marker", 10, 10, &row).AddComponent<engine::Image>();
    auto& label = Rect("State", 200, 40, &row);
    auto& text = label.AddComponent<engine::Text>();
    auto& state = label.AddComponent<VocabularyTextSetter>();
    auto& indicator = row.AddComponent<OnlineToggleIndicator>();
    indicator.onlineIndicatorImage = engine::Ref<engine::Image>(marker);
    indicator.onlineState = engine::Ref<VocabularyTextSetter>(state);
    driver.RunFrame();
    // SetToggle has not been called yet, so online is the state the indicator starts in.
    EXPECT_EQ(text.GetText(), "Online");

    indicator.SetToggle(false);
    EXPECT_EQ(state.IDS(), "IDS_CONNECTION_OFFLINE");
    EXPECT_EQ(text.GetText(), "Offline");
    EXPECT_FALSE(marker.Object().ActiveSelf());
    indicator.SetToggle(true);
    EXPECT_TRUE(marker.Object().ActiveSelf());

    // Without a marker the state is kept, and so is the text.
    indicator.onlineIndicatorImage = nullptr;
    indicator.SetToggle(false);
    EXPECT_EQ(text.GetText(), "Online");
}

TEST_F(ComponentFixture, AFlagShowsOnlyForACountryWithAPicture) {
    auto resources = std::make_shared<core::ResourcesRepository>();
    resources->Set(nullptr, std::filesystem::path(BAIZE_SOURCE_DIR) / "resources");
    resources->Init();
    context.GetInjector().BindValue<core::ResourcesRepository>(resources,
                                                               inject::Scope::CrossContext);
    auto& o = Rect("Flag", 60, 40);
    auto& image = o.AddComponent<engine::Image>();
    auto& flag = o.AddComponent<FlagImageController>();
    struct Case {
        const char* country;
        bool shown;
        bool error;
    };
    // "XX" is well formed but has no picture, and an empty code names no country; both hide the
    // flag quietly. "../PL" and "P1" are not two letters, so they are logged as errors as well.
    // "GB" after the hidden cases checks that the object is switched on again.
    const std::vector<Case> cases = {
        {"PL", true, false}, {"GB", true, false},    {"XX", false, false}, {"", false, false},
        {"GB", true, false}, {"../PL", false, true}, {"P1", false, true},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so a message from an earlier code cannot count for this
        // one.
        testing::LogCapture log;
        flag.SetFlag(c.country);  // before the first frame too: it finds its resources itself
        EXPECT_EQ(o.ActiveSelf(), c.shown) << c.country;
        // A hidden flag has its sprite name cleared too, so no earlier country's picture stays
        // behind.
        EXPECT_EQ(image.Sprite(), c.shown ? std::string("DynamicTextures/Flags/") + c.country : "")
            << c.country;
        EXPECT_EQ(!log.Lines().empty(), c.error) << c.country;
    }
    // Checks the files themselves, as the cases above compare only the sprite's name.
    for (const char* code : {"PL", "GB"}) {
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(BAIZE_SOURCE_DIR) /
                                            "resources/DynamicTextures/Flags" /
                                            (std::string(code) + ".png")))
            << code;
    }
}

class WaitingButtonTest : public ComponentFixture {
protected:
    WaitingButtonTest() {
        auto& o = Rect("Continue", 300, 100);
        button = &o.AddComponent<engine::Button>();
        auto& label = Rect("Label", 300, 100, &o);
        text = &label.AddComponent<engine::Text>();
        label.AddComponent<VocabularyTextSetter>().SetIDS("IDS_SKIP");
        waiting = &o.AddComponent<WaitingButtonController>();
        waiting->WaitingTime = 5.0f;
        // Counts clicks from both sources: those the test invokes and the one the controller makes
        // at zero.
        clicks = button->AddOnClick([this] { ++clicked; });
    }
    engine::Button* button = nullptr;
    engine::Text* text = nullptr;
    WaitingButtonController* waiting = nullptr;
    int clicked = 0;
    engine::Connection clicks;
};

TEST_F(WaitingButtonTest, CountsDownAndClicksItselfAtZero) {
    driver.RunFrame();
    EXPECT_EQ(text->GetText(), "Skip (5)");
    Wait(1.0);
    EXPECT_EQ(text->GetText(), "Skip (4)");
    // 4.5 of the 5 s have passed, so the click must not have come yet; the next 0.5 s brings the
    // count to zero.
    Wait(3.5);
    EXPECT_EQ(clicked, 0);
    Wait(0.5);
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(text->GetText(), "Skip (0)");
    // Another full waiting time passes, to show that the button clicks itself once and does not
    // start over.
    Wait(5.0);
    EXPECT_EQ(clicked, 1);
}

TEST_F(WaitingButtonTest, AClickStopsTheCountWhereItStood) {
    driver.RunFrame();
    // 1.8 s are left and the text shows 2, so part of a second is rounded up.
    Wait(3.2);
    button->OnClick().Invoke();
    EXPECT_EQ(text->GetText(), "Skip (2)");
    // Long enough for the old count to pass zero; the one click recorded is the test's own.
    Wait(5.0);
    EXPECT_EQ(text->GetText(), "Skip (2)");
    EXPECT_EQ(clicked, 1);
}

TEST_F(ComponentFixture, TipsWithOneIdRepeatItAndStillFade) {
    auto& o = Rect("Tip", 400, 60);
    auto& text = o.AddComponent<engine::Text>();
    auto& tips = o.AddComponent<TipsController>();
    tips.DelayTime = 1.0f;
    // This is the highest tip number and not a count: 0 leaves just IDS_TIPS_0, although the
    // vocabulary has a second tip.
    tips.SnookerMaxTipsIds = 0;
    driver.RunFrame();
    EXPECT_EQ(text.GetText(), "Chalk your cue");  // the part before the bar
    // Each change: DelayTime shown in full, 0.2 s out, the new tip, 0.2 s in.
    std::vector<double> fadesOut;
    bool wasFull = true;
    bool reachedZero = false;
    // 300 frames are 5 s at 60 frames a second, enough for fades that begin at about 1.0, 2.4 and
    // 3.8 s.
    for (int frame = 0; frame < 60 * 5; ++frame) {
        driver.RunFrame();
        const bool full = text.Alpha() >= 1.0f;
        // Notes the time just on the frame where the text stops being full, so a fade that lasts
        // several frames is recorded once.
        if (wasFull && !full) {
            fadesOut.push_back(engine.GetTime().UnscaledTimeSeconds());
        }
        reachedZero = reachedZero || text.Alpha() <= 0.0f;
        wasFull = full;
        EXPECT_EQ(text.GetText(), "Chalk your cue");
    }
    EXPECT_TRUE(reachedZero);
    ASSERT_GE(fadesOut.size(), 3u);
    EXPECT_NEAR(fadesOut[0], 1.0, 0.05);
    for (std::size_t i = 1; i < fadesOut.size(); ++i) {
        // One round is 1 s in full, 0.2 s out and 0.2 s in, which makes 1.4 s. The tolerance
        // allows for changes being seen on frame boundaries.
        EXPECT_NEAR(fadesOut[i] - fadesOut[i - 1], 1.4, 0.07) << i;
    }
}

TEST_F(ComponentFixture, TipsWithANegativeCountAreATemplateError) {
    auto& o = Rect("Tip", 400, 60);
    auto& text = o.AddComponent<engine::Text>();
    o.AddComponent<TipsController>().SnookerMaxTipsIds = -1;
    testing::LogCapture log;
    driver.RunFrame();
    Wait(10.0);
    EXPECT_TRUE(log.Contains("SnookerMaxTipsIds"));
    EXPECT_EQ(text.GetText(), "");
    // The error stops the component before it starts a sequence, so nothing is left running in the
    // engine.
    EXPECT_EQ(engine.Tweens().ActiveSequences(), 0);
}

TEST_F(ComponentFixture, FadesRunOnceFromTheStartAndNeedACanvasGroup) {
    auto& fading = Rect("Fading", 10, 10);
    auto& group = fading.AddComponent<engine::CanvasGroup>();
    auto& fade = fading.AddComponent<FadeController>();
    fade.delay = 0.5f;
    fade.time = 1.0f;
    fade.initialAlpha = 0.2f;
    fade.endingAlpha = 0.8f;
    auto& appearing = Rect("Appearing", 10, 10);
    auto& appearingGroup = appearing.AddComponent<engine::CanvasGroup>();
    appearing.AddComponent<FadeInController>().time = 0.5f;
    Rect("Plain", 10, 10).AddComponent<FadeController>();  // nothing to fade: nothing happens

    driver.RunFrame();
    EXPECT_FLOAT_EQ(group.Alpha(), 0.2f);
    EXPECT_FLOAT_EQ(appearingGroup.Alpha(), 0.0f);
    // The first fade has just used up its delay of 0.5 s and still shows 0.2, while the second has
    // no delay set here and finishes its 0.5 s.
    Wait(0.5);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.2f);
    EXPECT_FLOAT_EQ(appearingGroup.Alpha(), 1.0f);
    // Now 1.5 s have passed, the delay of 0.5 s plus the fade of 1 s.
    Wait(1.0);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.8f);

    // Destroyed mid-fade: its tween ends without touching the group again.
    auto& gone = Rect("Gone", 10, 10);
    auto& goneGroup = gone.AddComponent<engine::CanvasGroup>();
    gone.AddComponent<FadeInController>().time = 1.0f;
    driver.RunFrame();
    Wait(0.5);
    // Taken from the group itself, so the check holds whatever curve the fade follows.
    const float stopped = goneGroup.Alpha();
    engine.GetScene().DestroyImmediate(*gone.GetComponent<FadeInController>());
    Wait(0.5);
    EXPECT_EQ(goneGroup.Alpha(), stopped);
}

TEST_F(ComponentFixture, APressGrowsTheObjectAndTheReleaseBringsItBack) {
    auto& events = engine.GetScene().CreateObject("Events").AddComponent<engine::EventSystem>();
    (void)events;
    auto& card = Rect("Card", 100, 100);
    // A scale other than 1 shows that the press multiplies the object's own scale instead of
    // setting a fixed one.
    card.SetLocalScale({2.0f, 2.0f, 1.0f});
    auto& scaler = card.AddComponent<OnTouchScalerController>();
    driver.RunFrame();
    engine::PointerEventData data;
    scaler.OnPointerDown(data);
    Wait(OnTouchScalerController::kDuration);
    // The default growth is a tenth: 2 * 1.1 = 2.2, and z goes from 1 to 1.1.
    EXPECT_FLOAT_EQ(card.LocalScale().x, 2.2f);
    EXPECT_FLOAT_EQ(card.LocalScale().z, 1.1f);
    scaler.OnPointerUp(data);
    Wait(OnTouchScalerController::kDuration);
    EXPECT_FLOAT_EQ(card.LocalScale().x, 2.0f);

    scaler.scaleValue = 0.5f;  // beyond the allowed range: 0.2
    scaler.OnPointerDown(data);
    Wait(OnTouchScalerController::kDuration);
    // 2 * (1 + 0.2) = 2.4; without the limit, 0.5 would have given 3.
    EXPECT_FLOAT_EQ(card.LocalScale().x, 2.4f);
}

}  // namespace
}  // namespace baize::shell

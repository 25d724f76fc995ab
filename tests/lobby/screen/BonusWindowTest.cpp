/*
 * Checks the bonus window's texts, its currency icons and above all what one claim sets off. The
 * fixture shows a window and listens to the animation, claim and close signals, counting what each
 * one delivers. A test first hands the window the signals it should use, then claims and reads the
 * counters. Which signals are set decides what a claim can do, so the tests differ mainly in that
 * setup.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "common/spawn/SceneObjectHelper.h"
#include "core/types/NotImplementedError.h"
#include "engine/scene/Scene.h"
#include "lobby/bonus/BonusTemplates.h"
#include "lobby/bonus/BonusWindowController.h"
#include "lobby/bonus/CurrencyController.h"
#include "shell/windows/WindowContentVO.h"

namespace baize::lobby::testing {
namespace {

using ::testing::IsEmpty;

class BonusWindow : public LobbyFixture {
protected:
    BonusWindow() {
        auto& object = common::SceneObjectHelper::InstantiateWithSubTemplates(
            *engine.Templates().Find(BonusTemplates::kBonusWindow), context.GetInjector());
        window = object.GetComponent<BonusWindowController>();
        // A fixed seed makes the random scatter and timing of the streams the same on each run.
        window->SeedRandom(7);
        Show(std::make_shared<shell::WindowContentVO>(object, true, shell::Window::OTHER, true));
        driver.RunFrame();
        // The listeners are added after the window has been shown and a frame has run, so the
        // counters start with what the test itself causes.
        streams = Get<core::GoldBonusAnimationSignal>()->AddListener(
            [this](const std::shared_ptr<core::BonusAnimationSignalVO>& vo) {
                sent.push_back(vo);
            });
        claims = Get<core::CollectConversionAwardBonusSignal>()->AddListener([this] {
            // The window has been asked to close before the claim goes out.
            closedBeforeClaim = closeRequests > 0;
            ++claimed;
        });
        closes = Get<core::CloseTopWindowSignal>()->AddListener([this] { ++closeRequests; });
    }
    void Claim() { window->OnClaimButtonClicked(); }
    // Looks the canvas up by name on each call and gives null once it has gone, which is how the
    // tests see its end.
    engine::SceneObject* Rosette() { return engine.GetScene().Find("RosetteCanvas(Clone)"); }

    BonusWindowController* window = nullptr;
    std::vector<std::shared_ptr<core::BonusAnimationSignalVO>> sent;
    int claimed = 0;
    int closeRequests = 0;
    bool closedBeforeClaim = false;
    // Declared last and therefore destroyed first, before the counters and the vector that the
    // listeners write to.
    engine::Connection streams, claims, closes;
};

TEST_F(BonusWindow, AnEmptyKeyHidesItsText) {
    window->SetTitleIds("IDS_AMAZING");
    window->SetDescriptionIds("");
    EXPECT_TRUE(window->title->ActiveSelf());
    EXPECT_FALSE(window->description->ActiveSelf());
    // Setting a real key again must bring the text back, so hiding is not final.
    window->SetDescriptionIds("IDS_KEEP_ON_PLAYING");
    EXPECT_TRUE(window->description->ActiveSelf());
}

TEST_F(BonusWindow, TheCurrencyShowsOneIconOnBothParts) {
    // Going from false to true also proves that the icon of the earlier currency is switched off.
    for (bool gold : {false, true}) {
        window->SetUseGoldCurrency(gold);
        for (CurrencyController* part :
             {static_cast<CurrencyController*>(window->award.Get()), window->bonusImage.Get()}) {
            EXPECT_EQ(part->UseGold(), gold);
            EXPECT_EQ(part->gold->ActiveSelf(), gold);
            EXPECT_EQ(part->gamechips->ActiveSelf(), !gold);
        }
    }
}

TEST_F(BonusWindow, WithoutAClaimSignalItClosesAndSendsNothing) {
    // CollectBonusSignal is left unset here: the five animation streams still go out and the
    // window still closes, but no claim is counted.
    window->StartCounterBonusAnimationSignal = Get<core::GoldBonusAnimationSignal>();
    Claim();
    EXPECT_EQ(closeRequests, 1);
    EXPECT_EQ(claimed, 0);
    EXPECT_EQ(sent.size(), 5u);
}

TEST_F(BonusWindow, TheClaimSendsFiveStreamsNearTheAwardThenClosesThenClaims) {
    window->StartCounterBonusAnimationSignal = Get<core::GoldBonusAnimationSignal>();
    window->CollectBonusSignal = Get<core::CollectConversionAwardBonusSignal>();
    // Measured before the claim, while the window is still open, to give the centre around which
    // the streams are scattered.
    const engine::Vector3 award =
        window->camera->WorldToScreenPoint(window->animationStartingParent->Position());
    Claim();
    ASSERT_EQ(sent.size(), 5u);
    for (const auto& vo : sent) {
        const float dx = vo->collectButtonPosition.x - award.x;
        const float dy = vo->collectButtonPosition.y - award.y;
        // Each start lies within 100 screen units of the award; the extra 0.001 allows for float
        // rounding.
        EXPECT_LE(std::sqrt(dx * dx + dy * dy), 100.0f + 1e-3f);
        // The time lies in a half-open range, from 0.65 up to but not including 1.15.
        EXPECT_GE(vo->animationTime, 0.65f);
        EXPECT_LT(vo->animationTime, 1.15f);
        EXPECT_EQ(vo->bonusItemsCount, 1);
        EXPECT_TRUE(vo->fakeCounterAnimation);
        EXPECT_EQ(vo->initialCounterValue, 0);
    }
    // Scattered, not all at one point.
    EXPECT_NE(sent[0]->collectButtonPosition.x, sent[1]->collectButtonPosition.x);
    EXPECT_EQ(claimed, 1);
    EXPECT_TRUE(closedBeforeClaim);
}

TEST_F(BonusWindow, TheRosetteShrinksAndIsGoneAfterItsTime) {
    window->CollectBonusSignal = Get<core::CollectConversionAwardBonusSignal>();
    Claim();
    engine::SceneObject* canvas = Rosette();
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(canvas->ChildCount(), 1u);
    // After 0.35 seconds the scale is strictly between 0 and 1, so the shrinking is under way.
    // Another 0.45 makes 0.80 in all, by which time the canvas and the window are both gone.
    Wait(0.35);
    const float half = canvas->Child(0).LocalScale().x;
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, 1.0f);
    Wait(0.45);
    EXPECT_EQ(Rosette(), nullptr);
    EXPECT_EQ(Stack().Count(), 0);
}

TEST_F(BonusWindow, WithoutTheAnimationTheClaimStillClosesAndClaims) {
    window->StartCounterBonusAnimationSignal = Get<core::GoldBonusAnimationSignal>();
    window->CollectBonusSignal = Get<core::CollectConversionAwardBonusSignal>();
    // Both signals are set, so the missing streams and rosette come from this switch alone, while
    // closing and claiming go on as before.
    window->SetCanPlayBonusAnimation(false);
    Claim();
    EXPECT_THAT(sent, IsEmpty());
    EXPECT_EQ(Rosette(), nullptr);
    EXPECT_EQ(closeRequests, 1);
    EXPECT_EQ(claimed, 1);
}

TEST_F(BonusWindow, HasNoPurchasePlace) {
    EXPECT_THROW(window->GetAnalyticsPurchasePlace(), core::NotImplementedError);
}

TEST_F(BonusWindow, TheClaimButtonClaims) {
    window->CollectBonusSignal = Get<core::CollectConversionAwardBonusSignal>();
    auto* button =
        window->Object().GetComponentInChildren<BonusClaimButton>()->GetComponent<engine::Button>();
    // Goes through the button's click event instead of Claim, which proves that the button is
    // wired to the handler.
    button->OnClick().Invoke();
    EXPECT_EQ(claimed, 1);
}

}  // namespace
}  // namespace baize::lobby::testing

/*
 * Tests the avatar's controller and view together on hand-built objects, without the templates.
 * There are two clocks: the controller's counts during play and raises the low time and timeout
 * signals, while the view's drives the ring and runs on by itself. Both start from the model's
 * TurnTimeLeft, in milliseconds, with the turn length coming from the table config in seconds. The
 * tests write to the models or dispatch signals, run frames, and read counters, ring, picture,
 * mark and scale. The gradient that colours the ring is tested by itself at the end.
 */
#include <SDL.h>

#include <cmath>
#include <memory>

#include "common/ui/AvatarRawImage.h"
#include "core/assets/AvatarPicture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "table/match/end/ColorGradient.h"
#include "table/match/end/GameplayAvatarController.h"
#include "table/match/end/GameplayAvatarView.h"
#include "table/match/end/PlayerInformationModelSelector.h"
#include "table/matchend/MatchEndFixture.h"
#include "table/models/TableModel.h"

namespace baize::table::testing {
namespace {

// Both avatars on the table, each given its side by a selector, as the HUD spawns them.
class AvatarTest : public MatchEndFixture {
protected:
    // Raw pointers into one avatar's objects, which the scene owns; they are valid as long as that
    // scene keeps the objects.
    struct Avatar {
        GameplayAvatarController* controller = nullptr;
        GameplayAvatarView* view = nullptr;
        engine::Image* ring = nullptr;
        engine::SceneObject* mark = nullptr;
        common::AvatarRawImage* picture = nullptr;
    };
    static constexpr const char* kCreationTexture = "Avatars/Default";

    // The turn length is set before the avatars are made. Play begins last, after the listeners
    // are connected, so the counters see whatever the clocks raise from the start of the game.
    AvatarTest() {
        table->TableConfig.Value();
        auto config = std::make_shared<core::TableConfigData>();
        config->Turn = 12;
        table->TableConfig.SetValue(config);
        mine = Make(true);
        theirs = Make(false);
        Frame();
        auto& c = connections;
        c += Get<LowTimeSignal>()->AddListener([this] { ++lowTimes; });
        c += Get<TimeoutSignal>()->AddListener([this] { ++timeouts; });
        Go({T::GO_TO_LOBBY, T::CONNECT_TO_TABLE, T::BEGIN_PLAY});
    }

    // Wires one avatar by hand. The view's references are filled before the controller is given
    // the view, and the selector supplies the model last, once the controller has been injected.
    Avatar Make(bool isPlayer) {
        auto& scene = root.engine.GetScene();
        auto& holder = scene.CreateObject("Spawner", &view->Object());
        auto& selector = holder.AddComponent<PlayerInformationModelSelector>();
        selector.isPlayer = isPlayer;
        selector.InjectWith(Injector());
        auto& object = scene.CreateObject("Avatar", &view->Object());
        Avatar a;
        a.ring = &scene.CreateObject("Ring", &object).AddComponent<engine::Image>();
        a.mark = &scene.CreateObject("Conceded", &object);
        a.mark->SetActive(false);
        a.picture = &scene.CreateObject("Picture", &object).AddComponent<common::AvatarRawImage>();
        // Given before the controller exists, so this is the picture the avatar was created with
        // and the one it has to return to when the model has none.
        a.picture->SetTexture(kCreationTexture);
        a.view = &object.AddComponent<GameplayAvatarView>();
        a.view->avatar = engine::Ref<common::AvatarRawImage>(a.picture);
        a.view->timer = engine::Ref<engine::Image>(a.ring);
        a.view->concedeOverlay = engine::Ref<engine::SceneObject>(a.mark);
        object.AddComponent<engine::Button>();
        a.controller = &object.AddComponent<GameplayAvatarController>();
        a.controller->PlayerAvatarView = engine::Ref<GameplayAvatarView>(a.view);
        a.controller->InjectWith(Injector());
        selector.Initialize(object);
        return a;
    }

    Avatar mine;
    Avatar theirs;
    int lowTimes = 0;
    int timeouts = 0;
    engine::ConnectionSet connections;
};

TEST_F(AvatarTest, TheLocalClockWarnsOnceAndTimesOutOnce) {
    // Brackets both thresholds. After 6.9 s there are 5100 ms left and no warning; after 7.1 s
    // there are 4900 ms left and one warning, so the limit lies around 5 s. After 11.9 s there are
    // 100 ms left and no timeout; 12.1 s is past the end.
    me->TurnTimeLeft.SetForcedValue(12000);
    Frames(6.9);
    EXPECT_EQ(lowTimes, 0);
    Frames(0.2);
    EXPECT_EQ(lowTimes, 1);
    Frames(4.8);
    EXPECT_EQ(timeouts, 0);
    Frames(0.2);
    EXPECT_EQ(lowTimes, 1);
    EXPECT_EQ(timeouts, 1);
    // A further second at zero must not raise the timeout again, and the time left stays at 0
    // instead of going negative.
    Frames(1.0);
    EXPECT_EQ(timeouts, 1);
    EXPECT_EQ(mine.controller->TimeLeft(), 0.0f);
}

TEST_F(AvatarTest, TheOpponentsClockTimesOutWithoutAWarning) {
    // 6000 ms passes the 5 s mark after about a second, so a warning would have been heard here if
    // the opponent's clock gave one.
    opponent->TurnTimeLeft.SetForcedValue(6000);
    Frames(6.2);
    EXPECT_EQ(lowTimes, 0);
    EXPECT_EQ(timeouts, 1);
}

TEST_F(AvatarTest, TheClockCountsOnlyWhilePlaying) {
    // Leaving play freezes the controller's clock at the full 12000 while the ring loses about
    // 3000, which puts it near 9000 and below the 9100 bound. Back in play the controller carries
    // on from 12000, so one second brings it to about 11000.
    Go({T::END_PLAY});
    me->TurnTimeLeft.SetForcedValue(12000);
    Frames(3.0);
    EXPECT_FLOAT_EQ(mine.controller->TimeLeft(), 12000.0f);
    // The ring keeps its own time and runs on.
    EXPECT_LT(mine.view->TimeLeft(), 9100.0f);
    Go({T::PLAY_AGAIN});
    Frames(1.0);
    EXPECT_NEAR(mine.controller->TimeLeft(), 11000.0f, 30.0f);
}

TEST_F(AvatarTest, ATurnStartingWithLittleTimeGivesNoWarning) {
    // 4000 ms is already under the warning limit, so the clock never crosses it on the way down;
    // the timeout still comes after 4 s.
    me->TurnTimeLeft.SetForcedValue(4000);
    Frames(4.2);
    EXPECT_EQ(lowTimes, 0);
    EXPECT_EQ(timeouts, 1);
}

TEST_F(AvatarTest, NoTimeOrNoTurnLengthEmptiesTheRingAndRaisesNothing) {
    // Zero and negative times count as no clock: the ring is empty and, as the counters at the end
    // show, no timeout is raised for them.
    for (std::int64_t left : {0, -5}) {
        me->TurnTimeLeft.SetForcedValue(left);
        Frames(0.2);
        EXPECT_EQ(mine.ring->FillAmount(), 0.0f) << left;
    }
    auto config = std::make_shared<core::TableConfigData>();
    // A turn length of zero would make the elapsed share a division by zero, so the ring has to
    // stay empty instead of taking a NaN or infinite fill. The 3000 ms set next cannot run out in
    // the 0.2 s that follow, so the timeout count stays at 0.
    config->Turn = 0;
    table->TableConfig.SetValue(config);
    me->TurnTimeLeft.SetForcedValue(3000);
    Frames(0.1);
    EXPECT_FALSE(std::isnan(mine.ring->FillAmount()));
    EXPECT_EQ(mine.ring->FillAmount(), 0.0f);
    Frames(0.1);
    EXPECT_EQ(lowTimes, 0);
    EXPECT_EQ(timeouts, 0);
}

TEST_F(AvatarTest, TheRingFillsWithTheElapsedShare) {
    // The fill and colour are read with no frame in between, so setting the model must update the
    // ring at once; this is why the tolerance can be as tight as 0.0001.
    me->TurnTimeLeft.SetForcedValue(6000);
    EXPECT_NEAR(mine.ring->FillAmount(), 0.5f, 1e-4f);
    const auto c = ColorGradient::TurnRing().Evaluate(0.5f);
    EXPECT_FLOAT_EQ(mine.ring->GetColor().r, c.r);
    EXPECT_FLOAT_EQ(mine.ring->GetColor().a, c.a);
}

TEST_F(AvatarTest, ConcedeMarksOnlyTheSideThatGaveUpUntilTheRematch) {
    // False means the opponent conceded, true the local player. The mark is cleared by either of
    // two signals, a successful rematch or an explicit hide, and each is tried on one side.
    Get<PlayerConcedeSignal>()->Dispatch(false);
    EXPECT_FALSE(mine.mark->ActiveSelf());
    EXPECT_TRUE(theirs.mark->ActiveSelf());
    Get<RematchSuccededSignal>()->Dispatch();
    EXPECT_FALSE(theirs.mark->ActiveSelf());

    Get<PlayerConcedeSignal>()->Dispatch(true);
    EXPECT_TRUE(mine.mark->ActiveSelf());
    Get<HideConcedeSignal>()->Dispatch();
    EXPECT_FALSE(mine.mark->ActiveSelf());
}

TEST_F(AvatarTest, PicturesFollowTheModelAndNoneShowsTheCreationTexture) {
    // Twice as wide as high, so the middle square is 100 / 200 = 0.5 of the width and starts at (1
    // - 0.5) / 2 = 0.25, which gives the rectangle checked below.
    const core::Texture wide(
        SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    EXPECT_EQ(mine.picture->Texture(), kCreationTexture);
    me->Avatar.SetValue(wide);
    EXPECT_EQ(mine.picture->Texture(), core::AvatarPicture::TextureName(wide));
    EXPECT_EQ(mine.picture->GetUvRect(), (engine::UvRect{0.25f, 0, 0.5f, 1}));
    EXPECT_EQ(theirs.picture->Texture(), kCreationTexture);

    // Clearing the picture must also reset the crop, or the creation texture would be shown with
    // the middle cut of the previous picture.
    me->Avatar.SetValue(nullptr);
    EXPECT_EQ(mine.picture->Texture(), kCreationTexture);
    EXPECT_EQ(mine.picture->GetUvRect(), engine::UvRect{});

    // A model handed over with a picture shows it at once.
    opponent->Avatar.SetValue(wide);
    theirs.controller->SetModel(opponent);
    EXPECT_EQ(theirs.picture->Texture(), core::AvatarPicture::TextureName(wide));
}

TEST_F(AvatarTest, ThePulseGrowsToATenthMoreAndBackUntilTheRingResets) {
    engine::SceneObject& object = mine.view->Object();
    mine.view->StartScalingAnimation();
    Frames(GameplayAvatarView::kPulseSeconds);
    EXPECT_NEAR(object.LocalScale().x, GameplayAvatarView::kPulseScale, 0.01f);
    Frames(GameplayAvatarView::kPulseSeconds);
    EXPECT_NEAR(object.LocalScale().x, 1.0f, 0.01f);
    // Half way into a third stretch the scale is up again, which shows that the pulse repeats. The
    // 1.02 is a loose bound, well under the peak.
    Frames(GameplayAvatarView::kPulseSeconds / 2);
    EXPECT_GT(object.LocalScale().x, 1.02f);

    // Reset puts the scale back at once and also ends the pulse: another stretch of frames leaves
    // it at 1.
    mine.view->Reset();
    EXPECT_FLOAT_EQ(object.LocalScale().x, 1.0f);
    Frames(GameplayAvatarView::kPulseSeconds);
    EXPECT_FLOAT_EQ(object.LocalScale().x, 1.0f);

    // An empty clock resets it too.
    mine.view->StartScalingAnimation();
    Frames(GameplayAvatarView::kPulseSeconds / 2);
    mine.view->SetTimer(0.0f);
    Frames(GameplayAvatarView::kPulseSeconds);
    EXPECT_FLOAT_EQ(object.LocalScale().x, 1.0f);
}

TEST_F(AvatarTest, TheAvatarOpensTheProfileToCompare) {
    int user = 0;
    rewards::PROFIL_TAB_TYPE tab = rewards::PROFIL_TAB_TYPE::Profile;
    auto c =
        Get<core::OpenPlayerProfileSignal>()->AddListener([&](int id, rewards::PROFIL_TAB_TYPE t) {
            user = id;
            tab = t;
        });
    // The id is read from the avatar's own model when the button is clicked, so it has to be set
    // before the click.
    opponent->UserID.SetValue(kOpponent);
    theirs.controller->GetComponent<engine::Button>()->OnClick().Invoke();
    EXPECT_EQ(user, kOpponent);
    EXPECT_EQ(tab, rewards::PROFIL_TAB_TYPE::Comparision);
    // Each avatar opens its own side.
    me->UserID.SetValue(kMe);
    mine.controller->GetComponent<engine::Button>()->OnClick().Invoke();
    EXPECT_EQ(user, kMe);
}

TEST(ColorGradientTest, TheTurnRingAtItsKeysAndBetween) {
    const auto& g = ColorGradient::TurnRing();
    struct Case {
        float t;
        float r, g, b, a;
    };
    // Covers two keys, a point between keys and both ends. At 0.5 the point lies 0.06 into a step
    // 0.22 wide that starts at 0.44, a share of about 0.273: green is 255 - 127 * 0.273, about
    // 220, and alpha about 0.586. Positions of -1 and 2 are clamped to the first and last key.
    for (const Case c :
         {Case{0.0f, 23 / 255.f, 160 / 255.f, 0, 0.70f}, Case{0.22f, 0, 1, 0, 0.65f},
          Case{0.5f, 1, (255 - 127 * (0.06f / 0.22f)) / 255.f, 0, 0.6f - 0.05f * (0.06f / 0.22f)},
          Case{1.0f, 111 / 255.f, 0, 55 / 255.f, 0.5f},
          Case{-1.0f, 23 / 255.f, 160 / 255.f, 0, 0.70f},
          Case{2.0f, 111 / 255.f, 0, 55 / 255.f, 0.5f}}) {
        const auto got = g.Evaluate(c.t);
        EXPECT_NEAR(got.r, c.r, 1e-3f) << c.t;
        EXPECT_NEAR(got.g, c.g, 1e-3f) << c.t;
        EXPECT_NEAR(got.b, c.b, 1e-3f) << c.t;
        EXPECT_NEAR(got.a, c.a, 1e-3f) << c.t;
    }
}

}  // namespace
}  // namespace baize::table::testing

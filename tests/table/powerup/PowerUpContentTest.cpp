/*
 * Tests the ready-made power-up pieces as a whole: the panel with its toggle and list of buttons,
 * and the sight variants at the cue tip. Each test builds a piece through PowerUpContent, injects
 * it again so that its components get the models, and then changes the models or clicks. The panel
 * also needs its poolable components started by hand before it responds.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/SceneObjectHelper.h"
#include "core/state/AppStateModel.h"
#include "core/state/AppTransitions.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/world/SpriteRenderer.h"
#include "table/controls/ControlsFixture.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/PowerUpModel.h"
#include "table/powerup/PowerUpAnimationController.h"
#include "table/powerup/PowerUpContent.h"

namespace baize::table {
namespace {

class PowerUpContentTest : public controls::ControlsFixture {};

TEST_F(PowerUpContentTest, ThePracticePanelOffersTheThreePowerUpsWithoutItsStock) {
    auto appState = std::make_shared<core::AppStateModel>();
    using T = core::AppTransitions;
    // Training is reached one transition after another, so the order of the list matters.
    for (T t : {T::GO_TO_LOBBY, T::SELECT_GAME, T::BEGIN_TRAINING}) {
        appState->FSM().ChangeState(t);
    }
    // Bound before the panel is injected, so that its components see a state that is already in
    // training.
    injector->BindValue<core::AppStateModel>(appState, inject::Scope::Local);
    auto& canvas = Create("Canvas");
    PowerUpAnimationController& panel = PowerUpContent::AddPanel(canvas);
    common::SceneObjectHelper::Reinject(canvas, *injector);
    Frame();
    for (auto* poolable : canvas.GetComponentsInChildren<common::IPoolableBehaviour>(true)) {
        poolable->StartAfterPool();
    }
    Frame();
    engine::SceneObject& root = panel.Object();
    // Practice does not draw on the stock, so the counter beside the toggle is hidden.
    EXPECT_FALSE(root.FindChild("Container/Toggle/Counter")->ActiveSelf());
    auto input = Get<InputEnabledModel>();
    auto powers = Get<PowerUpModel>();
    input->SetIsEnabled(true);
    powers->IsVisible.SetValue(true);
    // Gives the panel time to finish sliding in before its buttons are pressed.
    Frame({}, 0.8);
    EXPECT_TRUE(root.ActiveSelf());
    auto* toggle = root.FindChild("Container/Toggle")->GetComponent<engine::Toggle>();
    EXPECT_TRUE(toggle->Interactable());
    for (const char* name :
         {PowerUpContent::kLaserSight, PowerUpContent::kMegaSpin, PowerUpContent::kPowerShot}) {
        auto* button = root.FindChild(std::string("Container/Window/List/") + name)
                           ->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->Interactable()) << name;
        engine::PointerEventData click;
        // No stock was set up, yet each click has to take effect, as the three flags below show.
        button->OnPointerClick(click);
    }
    EXPECT_TRUE(powers->LaserSightActive.Value());
    EXPECT_TRUE(powers->MegaspinActive.Value());
    EXPECT_TRUE(powers->PowerShotActive.Value());
}

TEST_F(PowerUpContentTest, TheCueTipShowsItsLaserSightOnlyWhileTheLaserSightIsOn) {
    auto& tip = Create("Tip");
    PowerUpContent::AddCueSight(tip);
    common::SceneObjectHelper::Reinject(tip, *injector);
    Frame();
    // Whether every sprite of the variant shows (-1 when they disagree).
    auto shown = [&](const char* name) {
        int on = 0;
        const auto sprites =
            tip.FindChild(name)->GetComponentsInChildren<engine::SpriteRenderer>(true);
        for (auto* sprite : sprites) {
            on += sprite->Enabled() ? 1 : 0;
        }
        // A count between none and all gives -1, which matches neither expected value, so a
        // half-switched variant fails. A variant without sprites would count as hidden.
        return on == 0 ? 0 : (on == static_cast<int>(sprites.size()) ? 1 : -1);
    };
    auto powers = Get<PowerUpModel>();
    // The second false checks the way back, not just the starting state.
    for (const bool laser : {false, true, false}) {
        powers->LaserSightActive.SetValue(laser);
        EXPECT_EQ(shown(PowerUpContent::kSight), laser ? 0 : 1) << laser;
        EXPECT_EQ(shown(PowerUpContent::kSightLaser), laser ? 1 : 0) << laser;
    }
}

}  // namespace
}  // namespace baize::table

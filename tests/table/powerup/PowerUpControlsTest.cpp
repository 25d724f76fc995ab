/*
 * Tests the power-up controllers one by one on small hand-built scene objects. The fixture binds
 * an app state and fetches the power-up, input and cue models; each test picks practice or online
 * with Enter where that matters, wires a controller's references, starts it and then changes the
 * models. Most checks read sprites, buttons or positions straight after a change, while the
 * animated parts are given frames with a chosen time step. References have to be set before
 * StartAfterPool, since the controllers work with them from then on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/models/PlayerInventoryModel.h"
#include "core/state/AppStateModel.h"
#include "core/state/AppTransitions.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/world/SpriteRenderer.h"
#include "table/controls/ControlsFixture.h"
#include "table/models/CueModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/PowerUpModel.h"
#include "table/powerup/LaserSightController.h"
#include "table/powerup/MegaspinController.h"
#include "table/powerup/MultiplayerEnabler.h"
#include "table/powerup/PowerShotBallController.h"
#include "table/powerup/PowerShotCometController.h"
#include "table/powerup/PowerShotController.h"
#include "table/powerup/PowerUpAnimationController.h"
#include "table/powerup/PowerUpButton.h"
#include "table/powerup/PowerUpContainer.h"
#include "table/powerup/PowerUpCounter.h"
#include "table/powerup/PowerUpTriggers.h"
#include "table/scene/TableAspectScaller.h"
#include "table/signals/TableSignals.h"

namespace baize::table {
namespace {

using engine::SceneObject;
using T = core::AppTransitions;

// Transitions to feed to the state machine in this order; the last one lands in practice or at an
// online table.
const std::vector<T> kPractice{T::GO_TO_LOBBY, T::SELECT_GAME, T::BEGIN_TRAINING};
const std::vector<T> kOnline{T::GO_TO_LOBBY, T::CONNECT_TO_TABLE};

class PowerUpControlsTest : public controls::ControlsFixture {
protected:
    PowerUpControlsTest() {
        // appState already exists here, because member initialisers run before the constructor's
        // body. Binding it first lets whatever is injected later share the state that Enter
        // changes.
        injector->BindValue<core::AppStateModel>(appState, inject::Scope::Local);
        powers = Get<PowerUpModel>();
        input = Get<InputEnabledModel>();
        cue = Get<CueModel>();
    }
    void Enter(const std::vector<T>& path) {
        for (T t : path) {
            appState->FSM().ChangeState(t);
        }
    }
    core::PlayerInventoryModel& Inventory() { return root.player->PlayerInventoryModel(); }

    // Borrowed pointers to the parts of one button, which live in the scene.
    struct LaserButton {
        engine::Button* button;
        PowerUpButton* lock;
        LaserSightTrigger* trigger;
        engine::Image* plain;
        engine::Image* on;
    };
    // Builds the button with its press lock, its trigger and the two pictures for off and on. A
    // frame passes before the two components are started, and the app state should be entered
    // beforehand, as the tests do.
    LaserButton MakeLaserButton() {
        SceneObject& object = Create("LaserSight");
        auto& button = object.AddComponent<engine::Button>();
        auto& lock = Add<PowerUpButton>(object);
        auto& trigger = Add<LaserSightTrigger>(object);
        auto& plain = Create("Plain", &object).AddComponent<engine::Image>();
        auto& on = Create("On", &object).AddComponent<engine::Image>();
        trigger.buttonImage = engine::Ref<engine::Image>(plain);
        trigger.onImage = engine::Ref<engine::Image>(on);
        Frame();
        lock.StartAfterPool();
        trigger.StartAfterPool();
        return {&button, &lock, &trigger, &plain, &on};
    }
    // Goes through the button's pointer handler, so a button that is not interactable can refuse
    // the press as it would in play.
    static void Click(engine::Button& button) {
        engine::PointerEventData data;
        button.OnPointerClick(data);
    }

    std::shared_ptr<core::AppStateModel> appState = std::make_shared<core::AppStateModel>();
    std::shared_ptr<PowerUpModel> powers;
    std::shared_ptr<InputEnabledModel> input;
    std::shared_ptr<CueModel> cue;
    engine::ConnectionSet listeners;
};

TEST_F(PowerUpControlsTest, PracticeNeedsNoStockAndSwitchesOnAtOnce) {
    Enter(kPractice);
    // An empty stock would block the button online; in practice it must not.
    Inventory().PowerUps.SetValue(0);
    input->SetIsEnabled(true);
    LaserButton b = MakeLaserButton();
    EXPECT_TRUE(b.button->Interactable());
    Click(*b.button);
    EXPECT_TRUE(powers->LaserSightActive.Value());
    EXPECT_FALSE(b.plain->Enabled());
    EXPECT_TRUE(b.on->Enabled());
    // Once the laser sight is on, its button cannot be pressed again.
    EXPECT_FALSE(b.button->Interactable());
}

TEST_F(PowerUpControlsTest, OnlineTheStockDecidesWithoutAnInputChange) {
    Enter(kOnline);
    Inventory().PowerUps.SetValue(0);
    input->SetIsEnabled(true);
    LaserButton b = MakeLaserButton();
    EXPECT_FALSE(b.button->Interactable());
    // Neither a frame nor a change of input comes before the check, so the button has to listen to
    // the stock itself.
    Inventory().PowerUps.SetValue(1);
    EXPECT_TRUE(b.button->Interactable());
    input->SetIsEnabled(false);
    EXPECT_FALSE(b.button->Interactable());
}

TEST_F(PowerUpControlsTest, AButtonRestsForASecondAfterAPress) {
    Enter(kPractice);
    input->SetIsEnabled(true);
    LaserButton b = MakeLaserButton();
    int chosen = 0;
    listeners += Get<LaserSightSelected>()->AddListener([&chosen] { ++chosen; });
    // The practice command is bound: turn it back off to see only the lock.
    Click(*b.button);
    powers->LaserSightActive.SetValue(false);
    Frame({}, 0.5);
    // Half a second after the first press the lock still holds, so the count stays at 1.
    Click(*b.button);
    EXPECT_EQ(chosen, 1);
    // 0.5 + 0.55 = 1.05 seconds since the press, just past the one-second rest.
    Frame({}, 0.55);
    EXPECT_TRUE(b.button->Interactable());
    Click(*b.button);
    EXPECT_EQ(chosen, 2);
}

TEST_F(PowerUpControlsTest, APowerUpAlreadyOnDispatchesNothing) {
    Enter(kPractice);
    input->SetIsEnabled(true);
    SceneObject& object = Create("Triggers");
    auto& mega = Add<MegaSpinTrigger>(object);
    auto& shot = Add<PowerShotTrigger>(object);
    int chosen = 0;
    listeners += Get<MegaSpinSelected>()->AddListener([&chosen] { ++chosen; });
    // Adds 10 instead of 1 so that one number tells both signals apart: a final 10 means one power
    // shot and no mega spin.
    listeners += Get<PowerShotSelected>()->AddListener([&chosen] { chosen += 10; });
    powers->MegaspinActive.SetValue(true);
    powers->PowerShotActive.SetValue(true);
    mega.ActiveteMegaSpin();
    shot.ActivetePowerShot();
    EXPECT_EQ(chosen, 0);
    powers->PowerShotActive.SetValue(false);
    shot.ActivetePowerShot();
    EXPECT_EQ(chosen, 10);
}

TEST_F(PowerUpControlsTest, PanelAndListFollowTheInput) {
    Enter(kPractice);
    SceneObject& panel = Create("PowerUps");
    panel.AddRectLayout().anchoredPosition = {50, 20};
    SceneObject& holder = Create("Container", &panel);
    auto& toggle = Create("Toggle", &holder).AddComponent<engine::Toggle>();
    SceneObject& list = Create("List", &holder);
    // This is the closed position; opening the list brings x to 0 and leaves y at 5.
    list.AddRectLayout().anchoredPosition = {-300, 5};
    auto& container = Add<PowerUpContainer>(holder);
    container.toggle = engine::Ref<engine::Toggle>(toggle);
    container.powerUpList = engine::Ref<SceneObject>(list);
    auto& animation = Add<PowerUpAnimationController>(panel);
    Frame();
    container.StartAfterPool();
    animation.StartAfterPool();
    // Input has not been enabled yet, so the toggle starts out locked.
    EXPECT_FALSE(toggle.Interactable());
    Frame();
    // Laid out at (50, 20); hidden 200 to the left.
    EXPECT_FLOAT_EQ(animation.StartPosition().x, 50.0f);
    EXPECT_FLOAT_EQ(animation.EndPosition().x, -150.0f);
    // Long enough for the slide out to end, after which the panel switches itself off.
    Frame({}, 0.35);
    EXPECT_FALSE(panel.ActiveSelf());
    // Input on: in with a bounce over 0.7 s, the toggle works, the list opens.
    input->SetIsEnabled(true);
    powers->IsVisible.SetValue(true);
    // The panel has to be active at once, before any frame, or its slide in could not be seen.
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_TRUE(toggle.Interactable());
    Frame({}, 0.75);
    EXPECT_FLOAT_EQ(panel.Layout().anchoredPosition.x, 50.0f);
    toggle.SetIsOn(true);
    Frame({}, 0.35);
    EXPECT_FLOAT_EQ(list.Layout().anchoredPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(list.Layout().anchoredPosition.y, 5.0f);
    // Input off with the list open.
    input->SetIsEnabled(false);
    powers->IsVisible.SetValue(false);
    // Losing the input also closes the list by switching the toggle off, with no click involved.
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(toggle.Interactable());
    Frame({}, 0.15);
    // After 0.15 seconds the panel is still on its way out and has to stay active; it goes off by
    // 0.35 seconds, when the next frame has been added.
    EXPECT_TRUE(panel.ActiveSelf());
    Frame({}, 0.2);
    EXPECT_FLOAT_EQ(list.Layout().anchoredPosition.x, -300.0f);
    EXPECT_FLOAT_EQ(panel.Layout().anchoredPosition.x, -150.0f);
    EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(PowerUpControlsTest, ThePanelsFirstFrameDiesWithIt) {
    SceneObject& panel = Create("PowerUps");
    panel.AddRectLayout().anchoredPosition = {50, 20};
    auto& animation = Add<PowerUpAnimationController>(panel);
    Frame();
    animation.StartAfterPool();
    // Returned to the pool before a frame could run, so the work put off to the first frame has to
    // be dropped.
    animation.OnReturnToPool();
    Frame();
    Frame();
    // Had that work still run, the panel would have begun moving away from its laid-out position.
    EXPECT_FLOAT_EQ(panel.Layout().anchoredPosition.x, 50.0f);
}

TEST_F(PowerUpControlsTest, CounterShowsTheStock) {
    Inventory().PowerUps.SetValue(12);
    SceneObject& object = Create("Counter");
    auto& text = object.AddComponent<engine::Text>();
    auto& counter = Add<PowerUpCounter>(object);
    counter.text = engine::Ref<engine::Text>(text);
    counter.StartAfterPool();
    // The stock is read on start, without waiting for a change; the second check covers the
    // change.
    EXPECT_EQ(text.GetText(), "12");
    Inventory().PowerUps.SetValue(11);
    EXPECT_EQ(text.GetText(), "11");
}

TEST_F(PowerUpControlsTest, LaserSightVariantsStandSideBySide) {
    SceneObject& plain = Create("Plain");
    auto& plainSprite = plain.AddComponent<engine::SpriteRenderer>();
    Add<LaserSightController>(plain).needsPowerUp = false;
    SceneObject& laser = Create("Laser");
    // The beam's sprite sits on a child while the plain sprite is on the controller's own object,
    // so both arrangements are covered.
    auto& laserSprite = Create("Beam", &laser).AddComponent<engine::SpriteRenderer>();
    Add<LaserSightController>(laser).needsPowerUp = true;
    Frame();
    EXPECT_TRUE(plainSprite.Enabled());
    EXPECT_FALSE(laserSprite.Enabled());
    powers->LaserSightActive.SetValue(true);
    // The two variants swap within the same change, with no frame in between.
    EXPECT_FALSE(plainSprite.Enabled());
    EXPECT_TRUE(laserSprite.Enabled());
}

TEST_F(PowerUpControlsTest, MegaSpinTurnsWithTheSideSpin) {
    SceneObject& object = Create("MegaSpin");
    auto& rotator = Add<Rotator>(object);
    SceneObject& picture = Create("Picture", &object);
    auto& sprite = picture.AddComponent<engine::SpriteRenderer>();
    auto& mega = Add<MegaspinController>(object);
    mega.imageHolder = engine::Ref<SceneObject>(picture);
    // The side spin needed before the picture shows, in either direction.
    mega.forceActivateSpinner = 0.2f;
    Frame();
    mega.StartAfterPool();
    EXPECT_FALSE(sprite.Enabled());
    powers->MegaspinActive.SetValue(true);
    struct Case {
        double hitX;
        float speed;
        float scaleX;
        bool shown;
    };
    // The speed is 300 times the hit, so 0.5 gives 150 and -0.2 gives -60, and the picture is
    // mirrored for positive hits. At 0.1 the rotator is still given a speed but the picture stays
    // hidden; -0.2 lies right on the threshold and shows.
    const Case cases[] = {
        {0.5, 150.0f, -1.0f, true},
        {-0.5, -150.0f, 1.0f, true},
        {0.1, 30.0f, -1.0f, false},
        {-0.2, -60.0f, 1.0f, true},
    };
    for (const Case& c : cases) {
        cue->HitX.SetValue(c.hitX);
        EXPECT_FLOAT_EQ(rotator.rotationSpeed, c.speed) << c.hitX;
        EXPECT_FLOAT_EQ(picture.LocalScale().x, c.scaleX) << c.hitX;
        EXPECT_EQ(sprite.Enabled(), c.shown) << c.hitX;
    }
    // The last hit was strong enough to show the picture, so hiding it here is due to the power-up
    // alone.
    powers->MegaspinActive.SetValue(false);
    EXPECT_FALSE(sprite.Enabled());
}

TEST_F(PowerUpControlsTest, PowerShotRestartsTheForceAndTheCometStretchesWithIt) {
    SceneObject& glow = Create("Glow");
    auto& glowSprite = glow.AddComponent<engine::SpriteRenderer>();
    auto& shot = Add<PowerShotController>(glow);
    SceneObject& idle = Create("IdleGlow");
    auto& idleSprite = idle.AddComponent<engine::SpriteRenderer>();
    auto& idleShot = Add<PowerShotController>(idle);
    // A disabled controller must leave its sprite off even when the power shot comes on, although
    // it is started like the other one.
    idleShot.SetEnabled(false);
    SceneObject& comet = Create("Comet");
    SceneObject& tail = Create("Tail", &comet);
    // A resting width other than 1 shows that the stretch is added to the tail's own scale and
    // does not replace it.
    tail.SetLocalScale({0.8f, 1, 1});
    auto& stretch = Add<PowerShotCometController>(comet);
    stretch.toStretch = engine::Ref<SceneObject>(tail);
    Frame();
    shot.StartAfterPool();
    idleShot.StartAfterPool();
    stretch.StartAfterPool();
    EXPECT_FALSE(glowSprite.Enabled());
    cue->Force.SetValue(0.2);
    powers->PowerShotActive.SetValue(true);
    // Switching the power shot on throws away the force already pulled back, here 0.2.
    EXPECT_DOUBLE_EQ(cue->Force.Value(), 0.0);
    EXPECT_TRUE(glowSprite.Enabled());
    EXPECT_FALSE(idleSprite.Enabled());
    cue->Force.SetValue(0.45);
    // Half the force is added to the width: 0.45 / 2 = 0.225, giving 1.025. The height does not
    // change.
    EXPECT_FLOAT_EQ(tail.LocalScale().x, 0.8f + 0.225f);
    EXPECT_FLOAT_EQ(tail.LocalScale().y, 1.0f);
    powers->PowerShotActive.SetValue(false);
    EXPECT_FALSE(glowSprite.Enabled());
}

TEST_F(PowerUpControlsTest, ThePowerShotMarkerNeedsAGhostBallAndTheRuler) {
    SceneObject& marker = Create("Marker");
    auto& sprite = marker.AddComponent<engine::SpriteRenderer>();
    auto& ball = Add<PowerShotBallController>(marker);
    ball.StartAfterPool();
    // The power shot alone is not enough: this scene has no ghost ball and no ruler, so the marker
    // stays hidden.
    powers->PowerShotActive.SetValue(true);
    Frame();
    EXPECT_FALSE(sprite.Enabled());
}

TEST_F(PowerUpControlsTest, MultiplayerEnablerKeepsItsObjectWhereItBelongs) {
    // single and multi are the flags given to the component, and active is the result expected for
    // the state reached by path.
    struct Case {
        std::string name;
        std::vector<T> path;
        bool single, multi, active;
    };
    // The tutorial counts as neither practice nor online, so its piece goes off even with both
    // flags set.
    const Case cases[] = {
        {"practice, both", kPractice, true, true, true},
        {"practice, online only", kPractice, false, true, false},
        {"online, both", kOnline, true, true, true},
        {"online, practice only", kOnline, true, false, false},
        {"tutorial", {T::START_TUTORIAL}, true, true, false},
    };
    for (const Case& c : cases) {
        // A new state for each case, because the transitions in path start from the beginning and
        // the previous case has already moved its own state on.
        auto state = std::make_shared<core::AppStateModel>();
        for (T t : c.path) {
            state->FSM().ChangeState(t);
        }
        SceneObject& object = Create("Piece");
        auto& enabler = object.AddComponent<MultiplayerEnabler>();
        // The state is assigned by hand, so this case's own state is used and not the one bound in
        // the fixture.
        enabler.AppStateModel = state;
        enabler.SinglePlayer = c.single;
        enabler.MultiPlayer = c.multi;
        enabler.StartAfterPool();
        EXPECT_EQ(object.ActiveSelf(), c.active) << c.name;
    }
}

}  // namespace
}  // namespace baize::table

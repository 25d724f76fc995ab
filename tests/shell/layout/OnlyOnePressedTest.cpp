/*
 * Checks that of several buttons only one can be held at a time, through two models that the
 * controllers share: one keeps the pressed and released button, the other a general block. A press
 * on one button makes the others inactive, its release starts a wait of half a second, and then
 * all of them come back. A block ends this early and empties the press model. The tests call the
 * pointer handlers directly and move time on in frames of 0.1 seconds, since the release is worked
 * out over frames while a press or a block takes effect at once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/values/NotifiableValue.h"
#include "core/models/BlockInputModel.h"
#include "core/models/OnlyOnePressedButtonModel.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "inject/Context.h"
#include "shell/layout/IButtonActive.h"
#include "shell/layout/OnlyOnePressedController.h"

namespace baize::shell {
namespace {

using engine::SceneObject;

// A login-like button that can be unavailable on its own.
class AvailableButton : public engine::Cloneable<AvailableButton>, public IButtonActive {
public:
    common::NotifiableValue<bool>& IsActive() override { return *active; }
    engine::NotCloned<common::NotifiableValue<bool>> active;
    AvailableButton() { active->SetValue(true); }
    // The copy leaves active out of its initialisers, so it starts with a fresh value of its own
    // instead of the other's, and true has to be set again.
    AvailableButton(const AvailableButton& other) : Cloneable(other) { active->SetValue(true); }
};

class OnlyOnePressedTest : public ::testing::Test {
protected:
    OnlyOnePressedTest() {
        context.Start();
        auto& in = context.GetInjector();
        in.BindSingleton<core::OnlyOnePressedButtonModel>();
        in.BindSingleton<core::BlockInputModel>();
        // The test takes the models from the same injector that serves the controllers. As
        // singletons they are the same objects, so a change on either side is seen on the other.
        model = in.Get<core::OnlyOnePressedButtonModel>();
        block = in.Get<core::BlockInputModel>();
    }
    ~OnlyOnePressedTest() override { engine.GetScene().DestroyAll(); }

    // Plain pointers into the scene, valid until the object is destroyed. Active reads whether the
    // button component is enabled, while the toggle test reads Interactable.
    struct Governed {
        SceneObject* object;
        engine::Button* button;
        OnlyOnePressedController* controller;
        bool Active() const { return button->Enabled(); }
    };
    Governed AddButton(const char* name) {
        SceneObject& o = engine.GetScene().CreateObject(name);
        auto& button = o.AddComponent<engine::Button>();
        auto& controller = o.AddComponent<OnlyOnePressedButtonController>();
        return {&o, &button, &controller};
    }
    void Down(const Governed& g) { g.controller->OnPointerDown(data); }
    void Up(const Governed& g) { g.controller->OnPointerUp(data); }
    // The press model is free only when neither a pressed nor a released button is stored. During
    // the wait after a release the pressed button is still there, so this is false.
    bool Idle() const { return !model->ButtonPressed.Value() && !model->ButtonReleased.Value(); }

    engine::Engine engine;
    engine::HeadlessDriver driver{engine, 0.1};
    inject::Context context;
    std::shared_ptr<core::OnlyOnePressedButtonModel> model;
    std::shared_ptr<core::BlockInputModel> block;
    engine::PointerEventData data;
};

TEST_F(OnlyOnePressedTest, OneButtonHoldsThePressAndAllComeBackHalfASecondAfterItsRelease) {
    Governed a = AddButton("A");
    Governed b = AddButton("B");
    driver.RunFrame();

    Down(a);
    EXPECT_TRUE(a.Active());
    EXPECT_FALSE(b.Active());
    Down(b);  // held elsewhere: nothing
    Up(b);
    EXPECT_EQ(model->ButtonPressed.Value().Get(), a.object);
    driver.RunFrame();
    EXPECT_TRUE(a.Active());
    EXPECT_FALSE(b.Active());

    Up(a);
    EXPECT_TRUE(a.Active());  // until the next frame
    driver.RunFrame();
    EXPECT_FALSE(a.Active());
    EXPECT_FALSE(b.Active());
    Down(b);  // released, not yet free
    EXPECT_EQ(model->ButtonPressed.Value().Get(), a.object);

    // The first frame and this run make 0.4 seconds since the release, still short of the half
    // second. The next 0.2 seconds pass it.
    driver.RunFor(0.3);
    EXPECT_FALSE(a.Active());
    driver.RunFor(0.2);
    EXPECT_TRUE(Idle());
    EXPECT_TRUE(a.Active());
    EXPECT_TRUE(b.Active());
}

TEST_F(OnlyOnePressedTest, ABlockDuringTheReleaseLeavesTheModelFree) {
    Governed a = AddButton("A");
    Governed b = AddButton("B");
    driver.RunFrame();
    // Press, release and one frame put the model inside its half-second wait, which is the state
    // the block has to cut short.
    Down(a);
    Up(a);
    driver.RunFrame();

    block->Block.SetValue(true);
    EXPECT_TRUE(Idle());
    EXPECT_FALSE(a.Active());
    EXPECT_FALSE(b.Active());
    Down(b);  // ignored while blocked
    Up(b);
    EXPECT_TRUE(Idle());

    // No frame runs between lifting the block and the checks, so the buttons must react to the
    // change itself.
    block->Block.SetValue(false);
    EXPECT_TRUE(a.Active());
    EXPECT_TRUE(b.Active());
    // A second outlasts the half-second wait, so a wait left over from the first release would
    // have ended before b is pressed.
    driver.RunFor(1.0);
    Down(b);
    EXPECT_EQ(model->ButtonPressed.Value().Get(), b.object);
    EXPECT_FALSE(a.Active());
}

TEST_F(OnlyOnePressedTest, AToggleThatIsOnStaysNonInteractable) {
    SceneObject& on = engine.GetScene().CreateObject("On");
    auto& onToggle = on.AddComponent<engine::Toggle>();
    // Switched on before its controller is added. The second toggle stays off and shows that
    // lifting the block does give interaction back otherwise.
    onToggle.SetIsOn(true);
    on.AddComponent<OnlyOnePressedToggleController>();
    SceneObject& off = engine.GetScene().CreateObject("Off");
    auto& offToggle = off.AddComponent<engine::Toggle>();
    off.AddComponent<OnlyOnePressedToggleController>();
    driver.RunFrame();

    block->Block.SetValue(true);
    EXPECT_FALSE(onToggle.Interactable());
    EXPECT_FALSE(offToggle.Interactable());
    block->Block.SetValue(false);
    EXPECT_FALSE(onToggle.Interactable());
    EXPECT_TRUE(offToggle.Interactable());
}

TEST_F(OnlyOnePressedTest, AButtonUnavailableOnItsOwnStaysInactiveWhileTheModelIsFree) {
    Governed a = AddButton("A");
    auto& available = a.object->AddComponent<AvailableButton>();
    driver.RunFrame();
    available.IsActive().SetValue(false);
    EXPECT_FALSE(a.Active());
    available.IsActive().SetValue(true);
    EXPECT_TRUE(a.Active());

    Governed b = AddButton("B");
    driver.RunFrame();
    // A button needs both its own availability and a model not held by another. Turning a off and
    // on again while b is held checks that becoming available does not override the press.
    Down(b);
    available.IsActive().SetValue(false);
    available.IsActive().SetValue(true);
    EXPECT_FALSE(a.Active());  // available, but another button holds the press
}

}  // namespace
}  // namespace baize::shell

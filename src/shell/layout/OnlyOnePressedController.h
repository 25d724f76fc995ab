#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace baize::core {
class BlockInputModel;
class OnlyOnePressedButtonModel;
}  // namespace baize::core

namespace baize::shell {

class IButtonActive;

// Lets one button of all those it governs be pressed at a time. A press takes the shared model
// when it is free; the others turn inactive. Its release keeps every button inactive for 0.5 s
// (real time), after which the model is free again. While input is blocked presses and releases
// are ignored and every button is inactive. A button whose object carries an IButtonActive is
// active only while that says so.
class OnlyOnePressedController
    : public engine::Cloneable<OnlyOnePressedController, common::InjectedBehaviour>,
      public engine::IPointerDownHandler,
      public engine::IPointerUpHandler {
public:
    static constexpr float kReleaseTime = 0.5f;

    std::shared_ptr<core::OnlyOnePressedButtonModel> ButtonModel;
    std::shared_ptr<core::BlockInputModel> BlockInputModel;

    void Inject(inject::Injector& injector) override;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    // Makes the governed button usable or not; nothing in the base.
    virtual void SetButtonActiveOn(bool value);

    // Whether the button may be used now, by the model and its IButtonActive.
    bool ShouldBeActive() const;

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    IButtonActive* ButtonActive() const;
    void Reevaluate();
    void OnBlockChanged();

    engine::Ref<engine::Component> buttonActive;
};

// Governs the button on its object: enabled while usable.
class OnlyOnePressedButtonController
    : public engine::Cloneable<OnlyOnePressedButtonController, OnlyOnePressedController> {
public:
    void SetButtonActiveOn(bool value) override;

protected:
    void OnStart() override;

private:
    engine::Ref<engine::Button> button;
};

// Governs the toggle on its object: interactable while usable and off (a toggle that is on never
// is, so it cannot be turned off by a press).
class OnlyOnePressedToggleController
    : public engine::Cloneable<OnlyOnePressedToggleController, OnlyOnePressedController> {
public:
    void SetButtonActiveOn(bool value) override;

protected:
    void OnStart() override;

private:
    engine::Ref<engine::Toggle> Toggle;
};

}  // namespace baize::shell

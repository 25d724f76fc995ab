#pragma once

#include <functional>
#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "common/values/NotifiableValue.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "shell/layout/IButtonActive.h"

namespace baize::core {
class ChangeStateSignal;
class OnlyOnePressedButtonModel;
class PlayButtonClickSoundSignal;
}  // namespace baize::core
namespace baize::engine {
class Button;
}
namespace baize::shell {
class OnTouchScalerController;
}

namespace baize::lobby {

// The button of a lobby card: it reacts to one tap and goes inactive on the next state change,
// when its list is about to be replaced.
class CardButtonController
    : public engine::Cloneable<CardButtonController, common::InjectedBehaviour>,
      public shell::IButtonActive {
public:
    std::shared_ptr<core::PlayButtonClickSoundSignal> PlayButtonClickSoundSignal;
    std::shared_ptr<core::OnlyOnePressedButtonModel> ButtonModel;
    std::shared_ptr<core::ChangeStateSignal> ChangeStateSignal;
    bool levelRequirementMeet = true;

    void Inject(inject::Injector& injector) override;
    common::NotifiableValue<bool>& IsActive() override { return isActive_->value; }

    // Each click runs the action, then marks this card as the pressed button.
    void SetOnClickAction(std::function<void()> action);
    // Active only when b and the level requirement is met; the press scaling follows.
    void SetButtonInteractable(bool b);

    engine::Button* CardButton() const;

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    void OnClick();

    struct ActiveFlag {
        common::NotifiableValue<bool> value{true};
    };
    engine::NotCloned<ActiveFlag> isActive_;
    engine::NotCloned<std::function<void()>> action_;
    engine::NotCloned<engine::Connection> click_;
    engine::NotCloned<engine::Connection> stateChanged_;
};

}  // namespace baize::lobby

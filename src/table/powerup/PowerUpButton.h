#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/Lifetime.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"

namespace baize::core {
class AppStateModel;
class PlayerGamestateModel;
}  // namespace baize::core
namespace baize::engine {
class Button;
}

namespace baize::table {

class InputEnabledModel;

// A power-up button is pressable while table input is on and a power-up can be paid for (always
// in practice); after a press it rests for a second.
class PowerUpButton : public engine::Cloneable<PowerUpButton, common::InjectedBehaviour>,
                      public common::IPoolableBehaviour {
public:
    static constexpr float kLockSeconds = 1.0f;

    PowerUpButton() = default;
    PowerUpButton(const PowerUpButton& other) : Cloneable(other) {}

    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;

    void Inject(inject::Injector& injector) override;
    void StartAfterPool() override;
    void OnReturnToPool() override;

    void onClick();
    bool CanBePressed() const;
    void Evaluate();

protected:
    void OnStart() override;

private:
    engine::Ref<engine::Button> button;
    engine::NotCloned<engine::ConnectionSet> following_;
    engine::NotCloned<std::shared_ptr<engine::Lifetime>> pooled_;
};

}  // namespace baize::table

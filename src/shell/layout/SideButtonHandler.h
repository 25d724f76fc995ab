#pragma once

#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Event.h"
#include "engine/scene/NotCloned.h"

namespace baize::shell {

// Forwards every change of the first toggle below it (inactive ones included) to
// onValueChange, from the time it starts until it is destroyed.
class SideButtonHandler : public engine::Cloneable<SideButtonHandler, common::InjectedBehaviour> {
public:
    engine::NotCloned<engine::Event<bool>> onValueChange;

protected:
    void OnStart() override;
    void OnEnd() override;
};

}  // namespace baize::shell

#pragma once

#include "common/spawn/InjectedBehaviour.h"

namespace baize::shell {

// Puts its toggle into the nearest toggle group on its object or above it, when it starts.
class ToggleGroupFinder : public engine::Cloneable<ToggleGroupFinder, common::InjectedBehaviour> {
protected:
    void OnStart() override;
};

}  // namespace baize::shell

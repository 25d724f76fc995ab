#pragma once

#include "engine/scene/Component.h"

namespace baize::shell {

// Scales the drag threshold of the event system on its object to the screen's density, so a
// drag needs the same finger travel on every screen (unchanged when the density is unknown).
class EvnetSystemOptimizer : public engine::Cloneable<EvnetSystemOptimizer> {
public:
    static constexpr float kReferenceDpi = 90.0f;

protected:
    void Start() override;
};

}  // namespace baize::shell

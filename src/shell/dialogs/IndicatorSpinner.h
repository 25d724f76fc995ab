#pragma once

#include "engine/scene/Component.h"

namespace baize::shell {

// Sweeps the radial fill of the image on its object round and round, on real time, for as long
// as it lives.
class IndicatorSpinner : public engine::Cloneable<IndicatorSpinner> {
public:
    float SecondsPerTurn = 1.0f;

protected:
    void Start() override;
};

}  // namespace baize::shell

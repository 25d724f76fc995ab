#pragma once

#include "engine/scene/Component.h"

namespace baize::shell {

// Fades the image on its object down and up again, on real time, for as long as it lives.
class PulsingImage : public engine::Cloneable<PulsingImage> {
public:
    float LowAlpha = 0.3f;
    float HalfPeriod = 0.6f;

protected:
    void Start() override;
};

}  // namespace baize::shell

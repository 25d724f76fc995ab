#pragma once

#include "engine/scene/Component.h"

namespace baize::table {

// A ring that grows to endScale and fades out, then removes itself.
class RadialWave : public engine::Cloneable<RadialWave> {
public:
    float time = 1.0f;
    float timeToFadeOut = 0.5f;
    float endScale = 1.0f;

protected:
    void Start() override;
};

}  // namespace baize::table

#pragma once

#include "engine/render/Color.h"

namespace baize::shell {

// One colour set of the lobby's background: the main and the second colour.
struct BackgroundColor {
    engine::Color Color = engine::Color::White();
    engine::Color ColorOpt = engine::Color::White();
    float Saturation = 0.0f;  // carried with the set, not read
    float Value = 0.0f;       // carried with the set, not read
};

}  // namespace baize::shell

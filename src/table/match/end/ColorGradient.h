#pragma once

#include <vector>

#include "engine/render/Color.h"

namespace baize::table {

// Colour and alpha keys along 0..1, linear in between; before the first key the first colour,
// after the last key the last.
class ColorGradient {
public:
    struct ColorKey {
        float time;
        engine::Color color;
    };
    struct AlphaKey {
        float time;
        float alpha;
    };

    ColorGradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas);

    engine::Color Evaluate(float time) const;

    // The turn ring's: green at the start of the turn through yellow and orange to red.
    static const ColorGradient& TurnRing();

private:
    std::vector<ColorKey> colors_;
    std::vector<AlphaKey> alphas_;
};

}  // namespace baize::table

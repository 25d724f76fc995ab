#pragma once

#include <vector>

#include "engine/render/Color.h"

namespace baize::common {

// Colour maths of the hierarchy tint: a tinter's tint is its raw tint times every tint above it,
// and what it shows is its base colour times that tint.
class TintMath {
public:
    // rawTints ordered from the tinter itself up to the topmost tinter.
    static engine::Color Tint(const std::vector<engine::Color>& rawTints);
    static engine::Color FinalColor(const engine::Color& baseColor, const engine::Color& tint);
};

// Texture-coordinate rectangles of the picture crops.
struct UvRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
    friend bool operator==(const UvRect&, const UvRect&) = default;
};

class ImageCrop {
public:
    // The centred square of a width x height texture.
    static UvRect CenterSquare(int width, int height);
    // The background crop for a screen ratio: the middle three quarters at 4:3, all at 16:9 and
    // wider. current carries the y and height that stay unchanged.
    static UvRect AspectClip(float screenRatio, UvRect current);
};

}  // namespace baize::common

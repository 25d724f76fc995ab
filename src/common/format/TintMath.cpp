/*
 * Multiplies tint colours together and works out texture rectangles for picture crops. The two
 * parts share nothing; AspectClip takes its parameter from ScreenDataModel.
 */
#include "common/format/TintMath.h"

#include <algorithm>

#include "common/format/ScreenDataModel.h"

namespace baize::common {

engine::Color TintMath::Tint(const std::vector<engine::Color>& rawTints) {
    // White is the neutral start, so an empty list yields white.
    engine::Color tint = engine::Color::White();
    for (const engine::Color& raw : rawTints) {
        tint = tint * raw;
    }
    return tint;
}

engine::Color TintMath::FinalColor(const engine::Color& baseColor, const engine::Color& tint) {
    return baseColor * tint;
}

UvRect ImageCrop::CenterSquare(int width, int height) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    if (width > height) {
        // A 200 x 100 texture gives part 0.5 and x 0.25, the middle half.
        const float part = h / w;
        return {(1.0f - part) / 2.0f, 0.0f, part, 1.0f};
    }
    if (height > width) {
        const float part = w / h;
        return {0.0f, (1.0f - part) / 2.0f, 1.0f, part};
    }
    return {0.0f, 0.0f, 1.0f, 1.0f};
}

UvRect ImageCrop::AspectClip(float screenRatio, UvRect current) {
    const float t = std::clamp(ScreenDataModel::RatioLerpParameter(screenRatio), 0.0f, 1.0f);
    // Both terms move together to keep the crop centred: t = 0.6 gives x 0.05 and width 0.9.
    current.x = 0.125f - 0.125f * t;
    current.width = 0.75f + 0.25f * t;
    return current;
}

}  // namespace baize::common

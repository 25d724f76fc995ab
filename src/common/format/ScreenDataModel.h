#pragma once

#include <functional>

namespace baize::common {

enum class ScreenClassification { BIG = 0, SMALL = 1 };
enum class ScreenWidthClassification { WIDE = 0, NARROW = 1 };

// What the engine reports about the screen at the moment of asking.
struct ScreenInfo {
    int width = 0;
    int height = 0;
    float dpi = 0.0f;
};

// Size and aspect classes of the screen. Holds no state: every value is read from the screen
// source when asked, so a window resize is seen at once.
class ScreenDataModel {
public:
    static constexpr float SCREEN_DIAGONAL_BORDER = 5.5f;
    static constexpr float RATIO_16_9 = 1.7777778f;
    static constexpr float RATIO_4_3 = 1.3333334f;
    static constexpr float SCREEN_RATIO_BORDER = 1.5555556f;

    using ScreenSource = std::function<ScreenInfo()>;

    explicit ScreenDataModel(ScreenSource source);

    float Dpi() const;
    ScreenInfo Resolution() const;
    float Diagonal() const;
    ScreenClassification GetScreenClassification() const;
    float Ratio() const;
    ScreenWidthClassification GetScreenWidthClassification() const;
    float ScreenRatioLerpParameter() const;

    // The lerp parameter of a given ratio, not clamped: 0 at 4:3, 1 at 16:9.
    static float RatioLerpParameter(float ratio);

private:
    ScreenSource source_;
};

}  // namespace baize::common

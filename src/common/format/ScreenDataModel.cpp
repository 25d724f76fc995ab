/*
 * Derives the size and aspect classes of the screen from the source function. Diagonal feeds the
 * size class, and Ratio feeds the width class and the lerp parameter. Each question calls the
 * source again, so two calls in a row can describe different window sizes.
 */
#include "common/format/ScreenDataModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace baize::common {
namespace {

// The engine's float comparison: relative 1e-6, or a few denormals near zero.
bool Approximately(float a, float b) {
    // The denormal floor matters because the comparison below is strict: for 0 against 0 the
    // relative part is 0, and the dpi test in Diagonal would not match.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

}  // namespace

ScreenDataModel::ScreenDataModel(ScreenSource source) : source_(std::move(source)) {}

float ScreenDataModel::Dpi() const {
    return source_().dpi;
}

ScreenInfo ScreenDataModel::Resolution() const {
    return source_();
}

float ScreenDataModel::Diagonal() const {
    const ScreenInfo screen = source_();
    // Without a dpi there is no physical size; the 0 returned avoids a division by zero and is
    // classed as SMALL.
    if (Approximately(screen.dpi, 0.0f)) {
        return 0.0f;
    }
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    return std::sqrt(w * w + h * h) / screen.dpi;
}

ScreenClassification ScreenDataModel::GetScreenClassification() const {
    const float diagonal = Diagonal();
    return diagonal <= 0.0f || diagonal <= SCREEN_DIAGONAL_BORDER ? ScreenClassification::SMALL
                                                                  : ScreenClassification::BIG;
}

float ScreenDataModel::Ratio() const {
    const ScreenInfo screen = source_();
    return static_cast<float>(screen.width) / static_cast<float>(screen.height);
}

ScreenWidthClassification ScreenDataModel::GetScreenWidthClassification() const {
    // The border lies midway between 4:3 and 16:9, so 3:2 (1.5) is NARROW and 16:10 (1.6) is WIDE.
    return Ratio() <= SCREEN_RATIO_BORDER ? ScreenWidthClassification::NARROW
                                          : ScreenWidthClassification::WIDE;
}

float ScreenDataModel::ScreenRatioLerpParameter() const {
    return RatioLerpParameter(Ratio());
}

float ScreenDataModel::RatioLerpParameter(float ratio) {
    // The divisor is the distance from 4:3 to 16:9; 16:10 gives about 0.6.
    return (ratio - RATIO_4_3) / 0.44444442f;
}

}  // namespace baize::common

/*
 * Picks the graphics quality and output resolution from the display's pixel count and density, and
 * applies each choice directly to the device it is given.
 */
#include "core/loader/DisplaySettings.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/device/IDevice.h"
#include "engine/log/Log.h"

namespace baize::core {

void DisplaySettings::ChooseQuality(engine::IDevice& device) {
    const auto display = device.CurrentDisplay();
    // A 32-bit product, as the display reports it; wraps rather than overflowing.
    const auto pixels = static_cast<std::int32_t>(static_cast<std::int64_t>(display.width) *
                                                  static_cast<std::int64_t>(display.height));
    // Strictly more pixels are needed: 1024 x 768 is exactly 786432 and stays "SD", while 1280 x
    // 720 gives 921600 and "HD".
    const std::string name = pixels > kHdPixelThreshold ? "HD" : "SD";
    const auto& names = device.QualityNames();
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) {
        engine::Log::Warning("No graphics quality preset named ", name, "; quality unchanged");
        return;
    }
    // The level is the preset's position in QualityNames(), so the order of that list decides it.
    device.SetQualityLevel(static_cast<int>(found - names.begin()));
}

void DisplaySettings::ChooseResolution(engine::IDevice& device) {
    const float dpi = device.Dpi();
    if (dpi >= kNoAntiAliasingDpi) {
        device.SetAntiAliasing(0);
    }
    if (dpi > kReducedResolutionDpi) {
        const auto display = device.CurrentDisplay();
        // Multiplies before dividing, because 3 / 4 on its own is integer 0.
        device.SetResolution(display.width * 3 / 4, display.height * 3 / 4, true);
    }
}

}  // namespace baize::core

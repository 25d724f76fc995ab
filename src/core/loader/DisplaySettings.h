#pragma once

namespace baize::engine {
class IDevice;
}

namespace baize::core {

// The start-up loader's graphics choices for the device's display.
class DisplaySettings {
public:
    // More pixels than 1024 x 768 choose the "HD" preset, else "SD".
    static constexpr int kHdPixelThreshold = 786432;
    static constexpr float kNoAntiAliasingDpi = 250.0f;
    static constexpr float kReducedResolutionDpi = 300.0f;

    // The quality preset from the display's current resolution.
    static void ChooseQuality(engine::IDevice& device);
    // Anti-aliasing off from 250 dpi; three quarters of the display's resolution above 300 dpi.
    static void ChooseResolution(engine::IDevice& device);
};

}  // namespace baize::core

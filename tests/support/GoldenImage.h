#pragma once

#include <string>

namespace baize::engine {
class OffscreenRenderer;
}  // namespace baize::engine

namespace baize::testing {

// The outcome of comparing a rendered frame with a golden PNG.
struct GoldenComparison {
    bool updated = false;  // BAIZE_UPDATE_GOLDEN was set: the golden was rewritten instead
    std::string error;     // empty when the golden was read and matches in size
    int badPixels = 0;     // pixels with a colour channel off by more than the tolerance
};

// Compares the renderer's last frame with the golden image at `path` (relative to the source
// folder). With BAIZE_UPDATE_GOLDEN set in the environment the golden is written instead.
GoldenComparison CompareWithGolden(const engine::OffscreenRenderer& renderer,
                                   const std::string& path, int channelTolerance = 6);

}  // namespace baize::testing

/*
 * Checks a rendered frame against a stored image, or rewrites that image when the environment asks
 * for it. An unreadable golden or a size mismatch ends the comparison early with `error` set and
 * badPixels still 0, so a caller must look at `error` before trusting the count.
 */
#include "support/GoldenImage.h"

#include <cstdint>
#include <cstdlib>

#include "engine/render/OffscreenRenderer.h"
#include "engine/render/TextureLoader.h"

namespace baize::testing {

GoldenComparison CompareWithGolden(const engine::OffscreenRenderer& renderer,
                                   const std::string& path, int channelTolerance) {
    GoldenComparison result;
    const std::string golden = std::string(BAIZE_SOURCE_DIR) + "/" + path;
    // Only the variable's presence counts, so even an empty value selects the rewrite.
    if (std::getenv("BAIZE_UPDATE_GOLDEN") != nullptr) {
        result.updated = renderer.SaveScreenshot(golden, &result.error);
        return result;
    }
    const engine::ImageResult expected = engine::TextureLoader::DecodeFile(golden);
    if (!expected) {
        result.error = expected.error;
        return result;
    }
    const int width = renderer.Width();
    const int height = renderer.Height();
    // The loop below indexes the golden with the frame's width and height, so a smaller golden
    // would be read past its end.
    if (expected.surface->w != width || expected.surface->h != height) {
        result.error = "golden image is " + std::to_string(expected.surface->w) + "x" +
                       std::to_string(expected.surface->h) + ", the frame " +
                       std::to_string(width) + "x" + std::to_string(height);
        return result;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Golden pixels are RGBA bytes; PixelAt gives 0xRRGGBBAA.
            const auto* e = static_cast<const std::uint8_t*>(expected.surface->pixels) +
                            y * expected.surface->pitch + x * 4;
            const std::uint32_t p = renderer.PixelAt(x, y);
            // Alpha is left out: 0x11223344 gives 0x11, 0x22 and 0x33.
            const int actual[3] = {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xff),
                                   static_cast<int>((p >> 8) & 0xff)};
            for (int c = 0; c < 3; ++c) {
                // The tolerance is inclusive: with 6, a golden value of 100 accepts 94 to 106. The
                // break counts a pixel once, however many channels differ.
                if (std::abs(actual[c] - e[c]) > channelTolerance) {
                    ++result.badPixels;
                    break;
                }
            }
        }
    }
    return result;
}

}  // namespace baize::testing

#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlRuntime.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextMetrics.h"
#include "engine/text/TextRasterizer.h"

namespace baize::engine {

// Fonts, text and a software-rendered target, with no art folder so every sprite is drawn in
// code.
class RenderFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SdlRuntime::UseHeadlessDrivers();
        SdlRuntime::UseSoftwareRendering();
    }

    FontLibrary fonts;
    TextMetrics metrics{fonts};
    TextRasterizer text{metrics};

    static std::uint8_t Red(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 24); }
    static std::uint8_t Green(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 16); }
    static std::uint8_t Blue(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 8); }
};

}  // namespace baize::engine

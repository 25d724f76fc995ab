#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlRuntime.h"
#include "engine/scene/Scene.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextMetrics.h"
#include "engine/text/TextRasterizer.h"
#include "engine/ui/SceneDrawer.h"
#include "engine/ui/Text.h"
#include "engine/world/Screen.h"
#include "support/GoldenImage.h"

namespace baize::table::testing {

// Draws a scene into a software frame of a fixed size and compares it with a golden image, with
// the text measured and drawn by the engine's own fonts.
class GoldenRender {
public:
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 540;

    GoldenRender() {
        engine::SdlRuntime::UseHeadlessDrivers();
        engine::SdlRuntime::UseSoftwareRendering();
        engine::Screen::Set(kWidth, kHeight);
        engine::TextServices::SetMetrics(&metrics);
    }
    ~GoldenRender() { engine::TextServices::SetMetrics(nullptr); }

    // At most `tolerated` pixels off the golden image at `path` (relative to the sources).
    void Expect(const engine::Scene& scene, const std::string& path, int tolerated) {
        engine::TextRasterizer text(metrics);
        engine::SceneDrawer drawer;
        engine::DrawList list;
        drawer.Draw(scene, list, kWidth, kHeight);
        engine::OffscreenRenderer renderer(kWidth, kHeight, &text, "");
        renderer.Render(list);
        const auto golden = baize::testing::CompareWithGolden(renderer, path);
        if (golden.updated) {
            GTEST_SKIP() << "golden image written";
        }
        ASSERT_TRUE(golden.error.empty()) << golden.error;
        EXPECT_LE(golden.badPixels, tolerated) << "pixels off the golden image " << path;
    }

    engine::FontLibrary fonts;
    engine::TextMetrics metrics{fonts};
};

}  // namespace baize::table::testing

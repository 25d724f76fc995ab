#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/render/Color.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/world/Camera.h"
#include "shell/ShellFixture.h"
#include "shell/localization/IVocabularyService.h"
#include "support/GoldenImage.h"

namespace baize::shell {

// An offscreen application of 960 x 540 without art or network, with the shell's root, for
// comparing what it draws with a golden image.
class ShellScreenshot {
public:
    ShellScreenshot() : app(Options()), engine(app.GetEngine()), root(engine) {}

    // The English vocabulary, initialised from these texts.
    void SetTexts(const std::string& texts) {
        root.assets->AddText("Languages/vocabulary_en_us", texts);
        root.Get<IVocabularyService>()->Initialize("en_US");
    }
    // A camera of one colour below what the test shows.
    void AddBackdrop(engine::Color color) {
        auto& backdrop = engine.GetScene().CreateObject("Backdrop").AddComponent<engine::Camera>();
        backdrop.SetBackgroundColor(color);
    }
    void RunFrames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            app.RunFrame(1.0 / 60.0);
        }
    }
    // The last frame against the golden image at `path` (from the source folder); the test is
    // skipped where the golden was written instead.
    void ExpectGolden(const std::string& path) {
        const auto golden = baize::testing::CompareWithGolden(*app.Offscreen(), path);
        if (golden.updated) {
            GTEST_SKIP() << "golden image written";
        }
        ASSERT_TRUE(golden.error.empty()) << golden.error;
        EXPECT_LE(golden.badPixels, 24) << "pixels off the golden image";
    }

    engine::Application app;
    engine::Engine& engine;
    ShellRoot root;

private:
    static engine::ApplicationOptions Options() {
        engine::ApplicationOptions options;
        options.display = engine::ApplicationOptions::Display::Offscreen;
        options.width = 960;
        options.height = 540;
        options.artDir = "";
        options.http = false;
        return options;
    }
};

}  // namespace baize::shell

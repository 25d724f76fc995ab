/*
 * Checks how a screen's pixels and dpi become a size class, a width class and a position between
 * two aspect ratios. The model holds a function and not a screen, so the tests change the screen
 * behind it and ask again.
 */
#include <gtest/gtest.h>

#include "common/format/ScreenDataModel.h"

namespace baize::common {
namespace {

// The lambda captures by reference, so the caller's ScreenInfo must outlive the model, and later
// changes to it are seen.
ScreenDataModel ModelOf(ScreenInfo& screen) {
    return ScreenDataModel([&screen] { return screen; });
}

TEST(ScreenDataModelTest, ClassifiesByDiagonalAndRatio) {
    struct Case {
        ScreenInfo screen;
        ScreenClassification size;
        ScreenWidthClassification width;
        float lerp;
    };
    // The diagonal of 1920x1080 is about 2203 pixels: 5.507 inches at 400 dpi is big, 5.494 at 401
    // is small. The lerp value is 0 at 4:3 and 1 at 16:9 without clamping, so 2:1 gives (2 -
    // 1.3333) / 0.4444 = 1.5 and a square gives -0.75.
    const Case cases[] = {
        {{1920, 1080, 400.0f}, ScreenClassification::BIG, ScreenWidthClassification::WIDE, 1.0f},
        {{1920, 1080, 401.0f}, ScreenClassification::SMALL, ScreenWidthClassification::WIDE, 1.0f},
        {{1024, 768, 0.0f}, ScreenClassification::SMALL, ScreenWidthClassification::NARROW, 0.0f},
        {{1400, 900, 96.0f}, ScreenClassification::BIG, ScreenWidthClassification::NARROW, 0.5f},
        {{2000, 1000, 96.0f}, ScreenClassification::BIG, ScreenWidthClassification::WIDE, 1.5f},
        {{800, 800, 96.0f}, ScreenClassification::BIG, ScreenWidthClassification::NARROW, -0.75f},
    };
    for (const Case& c : cases) {
        // A copy, since the table is const and ModelOf needs a screen it can refer to.
        ScreenInfo screen = c.screen;
        const ScreenDataModel model = ModelOf(screen);
        EXPECT_EQ(model.GetScreenClassification(), c.size) << screen.width << "x" << screen.height;
        EXPECT_EQ(model.GetScreenWidthClassification(), c.width) << screen.width;
        EXPECT_NEAR(model.ScreenRatioLerpParameter(), c.lerp, 1e-5f) << screen.width;
    }
}

TEST(ScreenDataModelTest, DiagonalIsInInchesAndZeroWithoutDpi) {
    ScreenInfo screen{1920, 1080, 400.0f};
    const ScreenDataModel model = ModelOf(screen);
    EXPECT_NEAR(model.Diagonal(), 5.507f, 1e-3f);
    EXPECT_FLOAT_EQ(model.Ratio(), 1.7777778f);
    screen.dpi = 0.0f;
    EXPECT_EQ(model.Diagonal(), 0.0f);
}

TEST(ScreenDataModelTest, RatioBorderItselfIsNarrow) {
    ScreenInfo screen{1400, 900, 0.0f};  // 14:9
    const ScreenDataModel model = ModelOf(screen);
    EXPECT_EQ(model.GetScreenWidthClassification(), ScreenWidthClassification::NARROW);
    // One more pixel of width passes the border.
    screen.width = 1401;
    EXPECT_EQ(model.GetScreenWidthClassification(), ScreenWidthClassification::WIDE);
}

TEST(ScreenDataModelTest, ReadsTheScreenAnewOnEveryCall) {
    ScreenInfo screen{1024, 768, 0.0f};
    const ScreenDataModel model = ModelOf(screen);
    EXPECT_NEAR(model.ScreenRatioLerpParameter(), 0.0f, 1e-6f);
    screen = {1920, 1080, 0.0f};
    EXPECT_NEAR(model.ScreenRatioLerpParameter(), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace baize::common

/*
 * Checks colour tints multiplied along a chain of parents and the texture rectangles used for
 * cropping, in fractions of the image.
 */
#include <gtest/gtest.h>

#include "common/format/TintMath.h"

namespace baize::common {
namespace {

using engine::Color;

TEST(TintMathTest, TintMultipliesUpTheChain) {
    const Color own{1.0f, 1.0f, 1.0f, 0.5f};
    const Color parent{1.0f, 0.0f, 0.0f, 1.0f};
    const Color tint = TintMath::Tint({own, parent});
    EXPECT_EQ(TintMath::FinalColor(Color::White(), tint), (Color{1.0f, 0.0f, 0.0f, 0.5f}));
    // An empty chain gives white, which leaves a colour unchanged when multiplied.
    EXPECT_EQ(TintMath::Tint({}), Color::White());
    const Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    // The colour and two tints of 0.5 give 0.5 * 0.5 * 0.5 = 0.125.
    EXPECT_EQ(TintMath::FinalColor(grey, TintMath::Tint({grey, grey})),
              (Color{0.125f, 0.125f, 0.125f, 1.0f}));
}

TEST(ImageCropTest, CenterSquare) {
    // Half of the width is enough for a square, so (1 - 0.5) / 2 = 0.25 is cut from either side.
    EXPECT_EQ(ImageCrop::CenterSquare(200, 100), (UvRect{0.25f, 0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(ImageCrop::CenterSquare(100, 200), (UvRect{0.0f, 0.25f, 1.0f, 0.5f}));
    EXPECT_EQ(ImageCrop::CenterSquare(64, 64), (UvRect{0.0f, 0.0f, 1.0f, 1.0f}));
}

TEST(ImageCropTest, AspectClipShowsMoreOfTheWidthOnWiderScreens) {
    // Only y and height of this rectangle survive; x and width are computed anew. The width grows
    // from 0.75 at 4:3 to 1 at 16:9 and is clamped outside: 1.5 lies 0.375 of the way, giving
    // 0.84375.
    const UvRect keep{0.3f, 0.1f, 0.2f, 0.8f};
    const struct {
        float ratio;
        float x;
        float width;
    } cases[] = {{4.0f / 3.0f, 0.125f, 0.75f},
                 {1.5f, 0.078125f, 0.84375f},
                 {2.0f, 0.0f, 1.0f},
                 {1.0f, 0.125f, 0.75f}};
    for (const auto& c : cases) {
        const UvRect r = ImageCrop::AspectClip(c.ratio, keep);
        EXPECT_NEAR(r.x, c.x, 1e-6f) << c.ratio;
        EXPECT_NEAR(r.width, c.width, 1e-6f) << c.ratio;
        EXPECT_EQ(r.y, keep.y);
        EXPECT_EQ(r.height, keep.height);
    }
}

}  // namespace
}  // namespace baize::common

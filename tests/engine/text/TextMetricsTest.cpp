/*
 * Measures, wraps and draws text with installed fonts, and checks relations between the results
 * instead of exact pixel sizes. The font library feeds the metrics, and the rasterizer is built on
 * the same metrics, so a drawn surface can be compared with the layout measured for the same
 * arguments.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/text/FontLibrary.h"
#include "engine/text/TextMetrics.h"
#include "engine/text/TextRasterizer.h"

namespace baize::engine {
namespace {

class TextMetricsTest : public ::testing::Test {
protected:
    FontLibrary fonts;
    // Built from the library above, which must therefore be declared first.
    TextMetrics metrics{fonts};
};

TEST_F(TextMetricsTest, WidthGrowsWithLengthAndSize) {
    const std::string text = "Gamechips 1,500";
    float previous = 0.0f;
    for (std::size_t n = 1; n <= text.size(); ++n) {
        const TextSize size = metrics.PreferredSize(text.substr(0, n), "", 20);
        // Equality is allowed here, since one more character need not widen the result. Real
        // growth is demanded after the loop, between one character and the whole text.
        EXPECT_GE(size.width, previous) << n;
        previous = size.width;
    }
    EXPECT_GT(metrics.PreferredSize(text, "", 20).width, metrics.PreferredSize("G", "", 20).width);
    const TextSize small = metrics.PreferredSize(text, "", 12);
    const TextSize large = metrics.PreferredSize(text, "", 24);
    // The size doubles, but a factor of 1.5 is enough, as widths and heights need not scale
    // exactly.
    EXPECT_GT(large.width, small.width * 1.5f);
    EXPECT_GT(large.height, small.height * 1.5f);
    EXPECT_GT(metrics.PreferredSize(text, "DejaVuSans-Bold", 20).width,
              metrics.PreferredSize(text, "DejaVuSans", 20).width);
}

TEST_F(TextMetricsTest, EmptyTextTakesNoSpace) {
    const TextSize size = metrics.PreferredSize("", "", 20);
    EXPECT_EQ(size.width, 0.0f);
    EXPECT_EQ(size.height, 0.0f);
}

TEST_F(TextMetricsTest, WrappingAddsLinesWithinTheWidth) {
    const std::string text = "The quick brown fox jumps over the lazy dog";
    const TextSize single = metrics.PreferredSize(text, "", 16);
    const TextLayout wrapped = metrics.Layout(text, "", 16, 120.0f);
    ASSERT_GT(wrapped.lines.size(), 1u);
    EXPECT_GT(wrapped.size.height, single.height);
    EXPECT_LE(wrapped.size.width, 120.0f);
    // The last line counts with its full height and the ones before it with the line skip: three
    // lines take 2 * lineSkip + lineHeight.
    EXPECT_FLOAT_EQ(
        wrapped.size.height,
        static_cast<float>((wrapped.lines.size() - 1) * wrapped.lineSkip + wrapped.lineHeight));
    // Words stay whole and in order.
    std::string joined;
    for (const std::string& line : wrapped.lines) {
        // The space at which a line was broken belongs to neither line, so one is put back between
        // them.
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text);
    // A width that holds the whole text changes nothing.
    EXPECT_EQ(metrics.Layout(text, "", 16, single.width + 1.0f).lines.size(), 1u);
}

TEST_F(TextMetricsTest, NewlinesBreakAndLongWordsSplitOnCharacters) {
    const TextLayout two = metrics.Layout("one\ntwo", "", 16);
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_EQ(two.lines[1], "two");
    // The empty line between the two newlines counts as a line of its own.
    EXPECT_EQ(metrics.Layout("one\n\nthree", "", 16).lines.size(), 3u);

    // Two-byte characters in a box narrower than the word: every line stays valid UTF-8.
    const std::string word = "ééééééééééééééééééé";
    const TextLayout split = metrics.Layout(word, "", 16, 40.0f);
    ASSERT_GT(split.lines.size(), 1u);
    std::string joined;
    for (std::size_t i = 0; i < split.lines.size(); ++i) {
        // Each character takes two bytes, so an odd length would mean that one was cut in half.
        EXPECT_EQ(split.lines[i].size() % 2, 0u) << split.lines[i];
        // widths runs parallel to lines, with one entry for each line.
        EXPECT_LE(split.widths[i], 40) << i;
        joined += split.lines[i];
    }
    EXPECT_EQ(joined, word);
    // A box narrower than one character still shows one character per line.
    EXPECT_EQ(metrics.Layout("WW", "", 16, 1.0f).lines.size(), 2u);
}

TEST_F(TextMetricsTest, BestFitIsTheLargestSizeThatFits) {
    const std::string text = "Play now";
    const int best = metrics.BestFitSize(text, "", 200.0f, 40.0f, 1, 300);
    const TextSize at = metrics.PreferredSize(text, "", best);
    const TextSize above = metrics.PreferredSize(text, "", best + 1);
    EXPECT_LE(at.width, 200.0f);
    EXPECT_LE(at.height, 40.0f);
    // One size larger must break at least one of the two limits, which is what makes the result
    // the largest and not merely one that fits.
    EXPECT_TRUE(above.width > 200.0f || above.height > 40.0f);
    // The upper bound wins when larger sizes would fit as well.
    EXPECT_EQ(metrics.BestFitSize(text, "", 200.0f, 40.0f, 1, 10), 10);
    EXPECT_EQ(metrics.BestFitSize(text, "", 2.0f, 2.0f, 6, 40), 6);  // nothing fits: the minimum

    const int wrapped =
        metrics.BestFitSize("Collect your daily bonus", "", 120.0f, 120.0f, 1, 200, true);
    const TextSize fit = metrics.PreferredSize("Collect your daily bonus", "", wrapped, 120.0f);
    EXPECT_LE(fit.width, 120.0f);
    EXPECT_LE(fit.height, 120.0f);
    EXPECT_GT(wrapped, metrics.BestFitSize("Collect your daily bonus", "", 120.0f, 120.0f, 1, 200));
}

TEST_F(TextMetricsTest, UnknownOrPathLikeFontNamesAreRefused) {
    EXPECT_THROW(metrics.PreferredSize("x", "NoSuchFont", 12), std::runtime_error);
    EXPECT_THROW(metrics.PreferredSize("x", "../dejavu/DejaVuSans", 12), std::runtime_error);
    // The lookup answers a refused name with an empty string, whereas measuring with one throws.
    EXPECT_EQ(fonts.Find("/usr/share/fonts/truetype/dejavu/DejaVuSans"), "");
}

TEST_F(TextMetricsTest, RasterizedTextMatchesTheMeasuredSize) {
    TextRasterizer rasterizer(metrics);
    const TextLayout layout = metrics.Layout("Break time", "", 18, 60.0f);
    // Takes the same text, size and width as the layout above, since the comparison holds only for
    // equal arguments.
    SurfacePtr surface = rasterizer.Render("Break time", "", 18, 60.0f, HorizontalAlign::Center);
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->w, static_cast<int>(layout.size.width));
    EXPECT_EQ(surface->h, static_cast<int>(layout.size.height));
    int inked = 0;
    for (int y = 0; y < surface->h; ++y) {
        // Rows are found by the pitch, which is in bytes and may be larger than four times the
        // width.
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            // Pixels are four bytes wide and the fourth is tested: x = 2 reads byte 11. Values
            // above 128 count as ink, which leaves out faint edges.
            inked += row[x * 4 + 3] > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 50);
    // Empty text yields a null surface, so callers have to check before they use it.
    EXPECT_EQ(rasterizer.Render("", "", 18, 0.0f, HorizontalAlign::Left), nullptr);
}

}  // namespace
}  // namespace baize::engine

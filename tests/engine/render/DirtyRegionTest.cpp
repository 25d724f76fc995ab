/*
 * Checks how DirtyRegion finds the pixels to redraw between two frames. Frame holds a command list
 * with the areas beside it; Between gives an old and a new Frame to AddChanges, which matches
 * equal commands in order and marks the areas of the rest. Other tests call Add and Cover directly
 * to check rounding, merging and the fallback to the whole target, which All reports. Areas are
 * widened by one pixel on each side and clamped to the target.
 */
#include "engine/render/DirtyRegion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace baize::engine {
namespace {

using PixelRect = DirtyRegion::PixelRect;

// A frame as the drawer keeps it: commands in drawing order, each with the area it touches.
struct Frame {
    // commands[i] and areas[i] describe the same command, so an insert or erase in one has to be
    // made in the other.
    std::vector<DrawCommand> commands;
    std::vector<RectF> areas;

    void Fill(const RectF& rect, const Color& color = Color::White(), int layer = 0) {
        DrawCommand c;
        c.layer = layer;
        c.data = FillRectCommand{rect, color};
        commands.push_back(c);
        areas.push_back(rect);
    }
    // The pointers lead into commands, so they hold only while the Frame lives and that vector is
    // not changed.
    std::vector<const DrawCommand*> Pointers() const {
        std::vector<const DrawCommand*> out;
        for (const DrawCommand& c : commands) {
            out.push_back(&c);
        }
        return out;
    }
};

DirtyRegion Between(const Frame& before, const Frame& after, std::vector<bool>* matched = nullptr) {
    DirtyRegion region(200, 100);
    region.AddChanges(before.commands, before.areas, after.Pointers(), after.areas, matched);
    return region;
}

// Two backgrounds and three small pieces, disjoint, in that order.
Frame Base() {
    Frame f;
    f.Fill({0, 0, 200, 100}, Color::Black());
    f.Fill({10, 10, 10, 10}, Color{1, 0, 0, 1});
    f.Fill({50, 10, 10, 10}, Color{0, 1, 0, 1});
    f.Fill({90, 10, 10, 10}, Color{0, 0, 1, 1});
    return f;
}

struct ChangeCase {
    std::string name;
    std::function<void(Frame&)> change;
    std::vector<PixelRect> expected;  // the region's rectangles, in any order
};

TEST(DirtyRegionTest, OnlyTheAreasOfCommandsThatChangedAreDirty) {
    const std::vector<ChangeCase> cases = {
        {"nothing changed", [](Frame&) {}, {}},
        {"moved: old and new place",
         [](Frame& f) {
             // Both places need drawing, the old one to uncover what lay beneath. {10, 10, 10, 10}
             // becomes {9, 9, 12, 12}, one pixel wider on each side.
             f.commands[1].data = FillRectCommand{{10, 40, 10, 10}, Color{1, 0, 0, 1}};
             f.areas[1] = {10, 40, 10, 10};
         },
         {{9, 9, 12, 12}, {9, 39, 12, 12}}},
        {"recoloured in place",
         [](Frame& f) {
             f.commands[2].data = FillRectCommand{{50, 10, 10, 10}, Color{0, 0, 0, 1}};
         },
         {{49, 9, 12, 12}}},
        {"added in the middle: only its own area",
         [](Frame& f) {
             DrawCommand c;
             c.data = FillRectCommand{{150, 50, 4, 4}, Color::White()};
             // The later commands move up one index but keep their content and area, so they must
             // still match.
             f.commands.insert(f.commands.begin() + 2, c);
             f.areas.insert(f.areas.begin() + 2, RectF{150, 50, 4, 4});
         },
         {{149, 49, 6, 6}}},
        {"removed",
         [](Frame& f) {
             f.commands.erase(f.commands.begin() + 3);
             f.areas.erase(f.areas.begin() + 3);
         },
         {{89, 9, 12, 12}}},
        {"two pieces swap order: one of them counts as changed",
         [](Frame& f) {
             // Commands paint over each other, so order is part of the match: with the green piece
             // matched, the red one is out of order. Its old and new areas are the same, which
             // leaves one rectangle.
             std::swap(f.commands[1], f.commands[2]);
             std::swap(f.areas[1], f.areas[2]);
         },
         {{9, 9, 12, 12}}},
        {"same content on another layer",
         [](Frame& f) { f.commands[3].layer = 1; },
         {{89, 9, 12, 12}}},
        {"same content under a clip",
         [](Frame& f) {
             // The entry in areas stays as it was, so the full widened area is dirty although the
             // clip covers less.
             f.commands[1].clip = RectF{0, 0, 15, 15};
         },
         {{9, 9, 12, 12}}},
    };
    for (const ChangeCase& c : cases) {
        const Frame before = Base();
        Frame after = Base();
        c.change(after);
        const DirtyRegion region = Between(before, after);
        EXPECT_FALSE(region.All()) << c.name;
        // An equal count and each expected rectangle found together mean the same set, whatever
        // the order.
        EXPECT_EQ(region.Rects().size(), c.expected.size()) << c.name;
        for (const PixelRect& r : c.expected) {
            EXPECT_NE(std::find(region.Rects().begin(), region.Rects().end(), r),
                      region.Rects().end())
                << c.name << ": missing " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        }
    }
}

TEST(DirtyRegionTest, MatchedCommandsAreReported) {
    Frame before = Base();
    Frame after = Base();
    after.commands[2].data = FillRectCommand{{50, 10, 10, 10}, Color{0, 0, 0, 1}};
    std::vector<bool> matched;
    Between(before, after, &matched);
    EXPECT_EQ(matched, (std::vector<bool>{true, true, false, true}));
}

TEST(DirtyRegionTest, AChangedBackgroundMakesEverythingDirty) {
    Frame before = Base();
    Frame after = Base();
    after.commands[0].data = FillRectCommand{{0, 0, 200, 100}, Color::White()};
    EXPECT_TRUE(Between(before, after).All());
}

TEST(DirtyRegionTest, AreasAreWidenedClampedAndMergedUntilDisjoint) {
    DirtyRegion region(100, 50);
    // x runs from -5 to 5, is widened to -6 to 6 and clamped to 0 to 6. y runs from 10.2 to 14.7,
    // is rounded outwards to 10 and 15, then widened to 9 and 16.
    region.Add({-5.0f, 10.2f, 10.0f, 4.5f});  // off the left edge
    EXPECT_EQ(region.Rects(), (std::vector<PixelRect>{{0, 9, 6, 7}}));
    region.Add({20, 20, 0, 10});    // empty: nothing
    region.Add({200, 20, 10, 10});  // outside: nothing
    EXPECT_EQ(region.Rects().size(), 1u);
    region.Add({40, 40, 5, 5});
    // Widened, this spans x 2 to 44 and y 13 to 42, which meets both earlier rectangles. Their
    // union runs from 0 to 46 across and from 9 to 46 down.
    region.Add({3, 14, 40, 27});  // meets both: all three become one
    ASSERT_EQ(region.Rects().size(), 1u);
    EXPECT_EQ(region.Rects()[0], (PixelRect{0, 9, 46, 37}));
}

TEST(DirtyRegionTest, TooManyRectanglesOrTooMuchAreaIsTheWholeTarget) {
    DirtyRegion many(1000, 1000);
    // Goes one past the limit; the pieces lie 20 apart, so none of them merge.
    for (std::size_t i = 0; i <= DirtyRegion::kMaxRects; ++i) {
        many.Add({static_cast<float>(i) * 20.0f, 0, 5, 5});
    }
    EXPECT_TRUE(many.All());

    DirtyRegion large(100, 100);
    // After widening, 51 of the 100 rows are dirty, which is still partial. The next area adds 22
    // rows, and 73 are too many.
    large.Add({0, 0, 100, 50});
    EXPECT_FALSE(large.All());
    large.Add({0, 60, 100, 20});
    EXPECT_TRUE(large.All());

    DirtyRegion unknown(100, 100);
    // A width that is not a number gives no bounds to trust, so the whole target is taken.
    unknown.Add({0, 0, std::numeric_limits<float>::quiet_NaN(), 5});
    EXPECT_TRUE(unknown.All());
}

TEST(DirtyRegionTest, CoverGrowsOnlyTheRectanglesAnAreaMeets) {
    DirtyRegion region(100, 100);
    region.Add({10, 10, 5, 5});
    EXPECT_FALSE(region.Cover({50, 50, 10, 10}));  // apart: no change
    // The widened area spans x 11 to 43 and y 11 to 16; joined to the rectangle from 9 to 16 both
    // ways, it gives 9 to 43 by 9 to 16.
    EXPECT_TRUE(region.Cover({12, 12, 30, 3}));
    ASSERT_EQ(region.Rects().size(), 1u);
    EXPECT_EQ(region.Rects()[0], (PixelRect{9, 9, 34, 7}));
    EXPECT_FALSE(region.Cover({12, 12, 30, 3}));                // already held
    EXPECT_FALSE(DirtyRegion(100, 100).Cover({0, 0, 10, 10}));  // nothing dirty, nothing to grow
}

TEST(DirtyRegionTest, LongListsWithAFewChangesStayPartial) {
    Frame before;
    Frame after;
    for (int i = 0; i < 400; ++i) {
        const RectF r{static_cast<float>(i % 40) * 5.0f, static_cast<float>(i / 40) * 10.0f, 4, 4};
        before.Fill(r, Color{i / 400.0f, 0, 0, 1});
        after.Fill(r, Color{i / 400.0f, 0, 0, 1});
    }
    // Command 100 moves from (100, 20) to (0, 0), and command 300 at (100, 70) goes away, which
    // makes three separate rectangles.
    after.commands[100].data = FillRectCommand{{0, 0, 2, 2}, Color::White()};
    after.areas[100] = {0, 0, 2, 2};
    after.commands.erase(after.commands.begin() + 300);
    after.areas.erase(after.areas.begin() + 300);
    const DirtyRegion region = Between(before, after);
    EXPECT_FALSE(region.All());
    EXPECT_EQ(region.Rects().size(), 3u);
}

}  // namespace
}  // namespace baize::engine

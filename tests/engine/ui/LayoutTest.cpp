/*
 * Checks the rectangles that layout groups, the size fitter, the canvas scaler and the world
 * corner code work out. The group tests build a small tree of rectangles, set the group's options,
 * run UiFrame::Refresh to resolve the layout and then compare each child with its parent. Refresh
 * has to come after the last change and before the rectangles are read. Rectangles count y upwards
 * from the lower edge, while groups stack from the top.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiGeometry.h"

namespace baize::engine {
namespace {

class LayoutTest : public UiFixture {
protected:
    // The child's rectangle in its parent's space, lower-left origin at the parent's corner.
    static LayoutRect InParent(const SceneObject& child) {
        // Both rectangles are in the same space, so subtracting the parent's corner is enough. The
        // object must have a parent.
        const LayoutRect r = child.ResolvedRect();
        const LayoutRect p = child.Parent()->ResolvedRect();
        return {r.x - p.x, r.y - p.y, r.width, r.height};
    }
};

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenWithPaddingSpacingAndFlexibleWidth) {
    SceneObject& row = Rect(Root(), "Row", 0, 0, 300, 60);
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.SetPadding({10, 10, 5, 5});
    group.SetSpacing(20);
    // With forced expansion off across the row, spare width goes by flexible weight, so A keeps 50
    // and B grows. It stays on vertically, which stretches both to 60 - 5 - 5 = 50.
    group.SetChildForceExpand(false, true);
    SceneObject& a = Rect(row, "A", 0, 0, 1, 1);
    a.AddComponent<LayoutElement>().SetPreferredSize(50, -1);
    SceneObject& b = Rect(row, "B", 0, 0, 1, 1);
    auto& flexible = b.AddComponent<LayoutElement>();
    flexible.SetPreferredSize(40, -1);
    flexible.SetFlexibleSize(1, -1);
    SceneObject& ignored = Rect(row, "Ignored", 7, 7, 9, 9);
    ignored.AddComponent<LayoutElement>().SetIgnoreLayout(true);
    SceneObject& hidden = Rect(row, "Hidden", 0, 0, 1, 1);
    hidden.SetActive(false);

    UiFrame::Refresh(engine.GetScene());
    EXPECT_EQ(InParent(a), (LayoutRect{10, 5, 50, 50}));
    // B takes everything left: 300 - 10 - 10 - 50 - 20.
    EXPECT_EQ(InParent(b), (LayoutRect{80, 5, 210, 50}));
    EXPECT_EQ(InParent(ignored), (LayoutRect{7, 7, 9, 9}));
    // The sum uses B's preferred 40, not the 210 it was given. The ignored and hidden children add
    // neither width nor spacing.
    EXPECT_FLOAT_EQ(group.PreferredWidth(), 10 + 50 + 20 + 40 + 10);
}

TEST_F(LayoutTest, AlignmentMovesContentThatDoesNotFill) {
    SceneObject& column = Rect(Root(), "Column", 0, 0, 100, 200);
    auto& group = column.AddComponent<VerticalLayoutGroup>();
    group.SetChildForceExpand(false, false);
    // Without size control the group moves the children but leaves their own widths and heights
    // alone.
    group.SetChildControlSize(false, false);
    group.SetChildAlignment(TextAnchor::LowerRight);
    SceneObject& a = Rect(column, "A", 0, 0, 30, 40);
    SceneObject& b = Rect(column, "B", 0, 0, 20, 60);
    UiFrame::Refresh(engine.GetScene());
    // Sizes stay; the stack of 100 sits at the bottom right, first child on top.
    EXPECT_EQ(InParent(a), (LayoutRect{70, 60, 30, 40}));
    // Each child is aligned on its own: 100 - 20 = 80 for B and 100 - 30 = 70 for A. B rests on
    // the floor, and A starts at B's height of 60.
    EXPECT_EQ(InParent(b), (LayoutRect{80, 0, 20, 60}));
}

TEST_F(LayoutTest, FitterSizesAColumnOfTextsToTheirRealPreferredHeights) {
    SceneObject& column = Rect(Root(), "Column", 0, 0, 200, 10);
    auto& group = column.AddComponent<VerticalLayoutGroup>();
    group.SetPadding({0, 0, 4, 6});
    group.SetSpacing(3);
    group.SetChildForceExpand(true, false);
    // The width is left at 200, which is the width the texts wrap at, and the height grows from 10
    // to what the group prefers.
    column.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::FitMode::Unconstrained,
                                                    ContentSizeFitter::FitMode::PreferredSize);
    auto addText = [&](const std::string& name, const std::string& text) -> Text& {
        auto& t = Rect(column, name, 0, 0, 1, 1).AddComponent<Text>();
        t.SetText(text);
        t.SetFontSize(16);
        return t;
    };
    Text& one = addText("One", "Short");
    Text& two =
        addText("Two", "A much longer line of text that cannot fit in two hundred units and wraps");
    UiFrame::Refresh(engine.GetScene());

    TextMetrics& metrics = TextServices::Metrics();
    // The expected heights come from the same metrics the texts use, so the test does not depend
    // on the size of any particular font.
    const float h1 = metrics.PreferredSize("Short", "", 16).height;
    const float h2 = metrics.PreferredSize(two.GetText(), "", 16, 200).height;
    EXPECT_GT(h2, h1 * 1.5f);  // wrapped to more than one line
    EXPECT_FLOAT_EQ(InParent(one.Object()).height, h1);
    EXPECT_FLOAT_EQ(InParent(two.Object()).height, h2);
    EXPECT_FLOAT_EQ(column.ResolvedRect().height, 4 + h1 + 3 + h2 + 6);
    EXPECT_FLOAT_EQ(one.PreferredWidth(), metrics.PreferredSize("Short", "", 16).width);
    // The preferred width is that of the unwrapped line, so it may exceed the column even though
    // the text is laid out within 200.
    EXPECT_GT(two.PreferredWidth(), 200.0f);
}

TEST_F(LayoutTest, GridFillsRowsByConstraint) {
    SceneObject& grid = Rect(Root(), "Grid", 0, 0, 230, 300);
    auto& layout = grid.AddComponent<GridLayoutGroup>();
    layout.SetCellSize({50, 40});
    layout.SetSpacing({10, 5});
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(&Rect(grid, "Cell" + std::to_string(i), 0, 0, 1, 1));
    }
    struct Case {
        GridLayoutGroup::Constraint constraint;
        int count;
        LayoutRect fourth;  // cell 3
        float minHeight;
    };
    // Cells step by 60 across and 45 down from the top. With two columns, cell 3 is in the second
    // row and column: x = 60, y = 300 - 45 - 40 = 215. Five cells then need three rows, 3 * 40 + 2
    // * 5 = 130. With four columns they need two rows, 40 + 5 + 40 = 85.
    const Case cases[] = {
        // 230 wide fits exactly 4 columns of 50 with 10 between.
        {GridLayoutGroup::Constraint::Flexible, 1, {180, 260, 50, 40}, 85},
        {GridLayoutGroup::Constraint::FixedColumnCount, 2, {60, 215, 50, 40}, 130},
        {GridLayoutGroup::Constraint::FixedRowCount, 1, {180, 260, 50, 40}, 40},
    };
    for (const Case& c : cases) {
        layout.SetConstraint(c.constraint, c.count);
        UiFrame::Refresh(engine.GetScene());
        // The constraint's number is added to the message so a failure shows which case it belongs
        // to.
        EXPECT_EQ(InParent(*cells[3]), c.fourth) << static_cast<int>(c.constraint);
        EXPECT_FLOAT_EQ(layout.MinHeight(), c.minHeight) << static_cast<int>(c.constraint);
    }
}

TEST_F(LayoutTest, ScalerKeepsTheReferenceWidthOrHeight) {
    struct Case {
        float match;
        float scale;
    };
    // Screen 400 x 300 against a reference of 800 x 300.
    for (const Case& c : {Case{0.0f, 0.5f}, Case{1.0f, 1.0f}, Case{0.5f, 0.70710677f}}) {
        // The loop works on the same root each time, so the scaler added in the first pass is
        // reused in the later ones.
        auto& scaler = Root().GetComponent<CanvasScaler>() ? *Root().GetComponent<CanvasScaler>()
                                                           : Root().AddComponent<CanvasScaler>();
        scaler.SetReferenceResolution({800, 300});
        scaler.SetMatchWidthOrHeight(c.match);
        canvas->Refresh();
        // The width ratio is 400 / 800 = 0.5 and the height ratio 300 / 300 = 1. A match of 0.5
        // blends them as a geometric mean, the square root of 0.5 * 1, not as the plain average
        // 0.75.
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(Root().ResolvedRect().width, 400 / c.scale, 1e-3f);
    }
}

TEST_F(LayoutTest, WorldCornersFollowRotationAndScaleInOrder) {
    SceneObject& panel = Rect(Root(), "Panel", 100, 100, 40, 20);
    // A pivot in the middle makes scale and rotation act about the panel's centre.
    panel.Layout().pivot = {0.5f, 0.5f};
    panel.Layout().anchoredPosition = {120, 110};  // centred at (120, 110)
    panel.SetLocalEulerAngles({0, 0, 90});
    panel.SetLocalScale({2, 1, 1});
    Vector3 c[4];
    // Corners run bottom-left, top-left, top-right, bottom-right, named before the turn. Scaling
    // comes first: turning first and then doubling x would give 40 x 40 instead of 20 x 80.
    UiGeometry::GetWorldCorners(panel, c);
    // 80 x 20 turned a quarter left: bottom-left (-40, -10) goes to (10, -40) from the centre.
    const Vector3 expected[4] = {{130, 70, 0}, {110, 70, 0}, {110, 150, 0}, {130, 150, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(c[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(c[i].y, expected[i].y, 1e-3f) << i;
    }
    // The point is the third corner. Undoing rotation and scale gives half of the unscaled 40 x 20
    // size, measured from the pivot.
    const auto local = UiGeometry::ScreenPointToLocal(panel, {110, 150});
    ASSERT_TRUE(local);
    EXPECT_NEAR(local->x, 20.0f, 1e-3f);
    EXPECT_NEAR(local->y, 10.0f, 1e-3f);
}

}  // namespace
}  // namespace baize::engine

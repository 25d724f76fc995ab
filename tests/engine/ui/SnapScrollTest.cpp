/*
 * Checks that a scroll view of four pages opens at a chosen page, eases to the nearest one after a
 * drag, and finds that page from the active children only. SnapScroll sits on the same object as
 * the ScrollRect and works through its normalised position, while the tests read the content's
 * offset: page i lies at x = -100 * i. Frames must run for the start position and the easing to
 * take effect.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SnapScroll.h"

namespace baize::engine {
namespace {

// A 100-wide view over four 100-wide pages: normalised positions 0, 1/3, 2/3, 1.
class SnapScrollTest : public UiFixture {
protected:
    // The content is 300 wider than the view, so one page is a third of the normalised range. The
    // image gives pointer events a graphic to hit.
    SnapScrollTest() {
        view = &Rect(Root(), "View", 0, 0, 100, 100);
        view->AddComponent<Image>();
        content = &Rect(*view, "Content", 0, 0, 400, 100);
        for (int i = 0; i < 4; ++i) {
            Rect(*content, "Page", i * 100.0f, 0, 100, 100);
        }
        scroll = &view->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetAxes(true, false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.RunFrame(1.0 / 60.0);
        }
    }
    // The start position is set before any frame has run, so the first frame already opens there.
    SnapScroll& AddSnap(float start) {
        auto& snap = view->AddComponent<SnapScroll>();
        snap.SetStartPosition(start);
        return snap;
    }

    SceneObject* view = nullptr;
    SceneObject* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(SnapScrollTest, OpensAtItsStartPosition) {
    AddSnap(2.0f / 3.0f);
    Frames(1);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 2.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(content->Layout().anchoredPosition.x, -200.0f, 0.01f);
}

TEST_F(SnapScrollTest, AfterAReleaseItEasesToTheNearestPage) {
    // Without inertia the content stays where it was released, and the nearest page follows from
    // the drag alone.
    scroll->SetInertia(false);
    SnapScroll& snap = AddSnap(0.0f);
    Frames(1);
    // Dragged 140 units to the left: page 1 (100) is nearer than page 2 (200).
    Feed({At(InputEventType::PointerDown, 90, 50)});
    // This move only starts the drag and sets its reference point; the next one, from 80 to -60,
    // scrolls by the full 140.
    Feed({At(InputEventType::PointerMove, 80, 50)});
    Feed({At(InputEventType::PointerMove, -60, 50)});
    EXPECT_NEAR(content->Layout().anchoredPosition.x, -140.0f, 0.01f);
    Frames(1);
    EXPECT_FALSE(snap.Snapping());  // not while held
    Feed({At(InputEventType::PointerUp, -60, 50)});
    Frames(1);
    EXPECT_TRUE(snap.Snapping());
    const float first = content->Layout().anchoredPosition.x;
    EXPECT_GT(first, -140.0f);  // on its way, not there at once
    EXPECT_LT(first, -100.0f);
    Frames(60);
    EXPECT_FALSE(snap.Snapping());
    EXPECT_NEAR(content->Layout().anchoredPosition.x, -100.0f, 0.05f);
    EXPECT_NEAR(snap.NearestPagePosition(), 1.0f / 3.0f, 1e-5f);
}

TEST_F(SnapScrollTest, NearestPageCountsActivePagesOnly) {
    SnapScroll& snap = AddSnap(0.0f);
    // With n active pages the stops are 1 / (n - 1) apart. For three pages they are 0, 0.5 and 1,
    // so 0.3 is past the midpoint 0.25 and goes to 0.5.
    const struct Case {
        int active;
        float position, nearest;
    } cases[] = {
        {4, 0.45f, 1.0f / 3.0f},
        {4, 0.55f, 2.0f / 3.0f},
        {3, 0.3f, 0.5f},  // content stays 400 wide, three pages count
        {1, 0.6f, 0.0f},  // one page: no division by zero
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < content->ChildCount(); ++i) {
            content->Child(i).SetActive(static_cast<int>(i) < c.active);
        }
        scroll->SetHorizontalNormalizedPosition(c.position);
        EXPECT_NEAR(snap.NearestPagePosition(), c.nearest, 1e-5f) << c.active << " " << c.position;
    }
    for (size_t i = 0; i < content->ChildCount(); ++i) {
        content->Child(i).SetActive(false);
    }
    // With no active page there is no position to return, and -1 lies outside the normalised
    // range.
    EXPECT_EQ(snap.NearestPagePosition(), -1.0f);
}

}  // namespace
}  // namespace baize::engine

/*
 * Counts the size notifications a component receives while its layout, or its parent's, is changed
 * between frames. Changes are told by running a frame, so the counter is compared after RunFrame
 * and not after the assignment.
 */
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/scene/IRectSizeListener.h"

namespace baize::engine {
namespace {

struct SizeCounter : Cloneable<SizeCounter>, IRectSizeListener {
    int calls = 0;
    void OnRectSizeChanged() override { ++calls; }
};

class RectSizeTest : public ::testing::Test {
protected:
    Engine engine;
    HeadlessDriver driver{engine};
};

TEST_F(RectSizeTest, ChangesAreToldOnceAFrameAndNotTheFirstSize) {
    auto& parent = engine.GetScene().CreateObject("Panel");
    parent.AddRectLayout().sizeDelta = {200, 100};
    auto& label = engine.GetScene().CreateObject("Label", &parent);
    RectLayout& layout = label.AddRectLayout();
    layout.anchorMin = {0, 0};
    layout.anchorMax = {1, 1};
    layout.sizeDelta = {0, 0};
    auto& counter = label.AddComponent<SizeCounter>();

    driver.RunFrame();
    EXPECT_EQ(counter.calls, 0);  // the size it started with

    layout.anchoredPosition = {30, 5};  // moved, not resized
    driver.RunFrame();
    EXPECT_EQ(counter.calls, 0);

    // Two writes within one frame raise the count by one, and the quiet frame after it adds
    // nothing.
    layout.sizeDelta = {-10, 0};
    layout.sizeDelta = {-20, 0};
    driver.RunFrame();
    EXPECT_EQ(counter.calls, 1);
    driver.RunFrame();
    EXPECT_EQ(counter.calls, 1);

    // The label's own layout is not written here. Its anchors span the parent from 0 to 1, which
    // is why the parent's width reaches it.
    parent.Layout().sizeDelta = {300, 100};  // a stretched child follows its parent
    driver.RunFrame();
    EXPECT_EQ(counter.calls, 2);

    counter.SetEnabled(false);
    parent.Layout().sizeDelta = {100, 100};
    driver.RunFrame();
    EXPECT_EQ(counter.calls, 2);
    counter.SetEnabled(true);
    driver.RunFrame();
    EXPECT_EQ(counter.calls, 3);  // what changed while it was off is told when it is back
}

}  // namespace
}  // namespace baize::engine

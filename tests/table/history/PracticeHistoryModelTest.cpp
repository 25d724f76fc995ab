/*
 * Checks the practice history against tables of small cases, each built by adding a number of
 * steps and then undoing some of them. The first test asks a model where it stands and which moves
 * are open, then tries undo, forward and play on copies of it. The second cuts the list back,
 * either after the current step or down to the first, and reads what is left. Steps are told apart
 * by their description alone, so a case is just two counts and the expected names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table/history/PracticeHistoryModel.h"

namespace baize::table {
namespace {

HistoryData Step(const std::string& name) {
    HistoryData step;
    step.tableDescription = name;
    return step;
}

// A model holding steps "s0".."s{n-1}", with `undone` undo moves made.
PracticeHistoryModel Model(int steps, int undone) {
    // The undo count may exceed the moves available: with 3 steps, the third undo finds the model
    // at s0 and leaves it there.
    PracticeHistoryModel model;
    for (int i = 0; i < steps; ++i) {
        model.AddStep(Step("s" + std::to_string(i)));
    }
    for (int i = 0; i < undone; ++i) {
        model.UndoMove();
    }
    return model;
}

// The model answers with an optional in some methods and a pointer in others. Both overloads turn
// an absent step into "none", so a case can hold a plain string.
std::string Name(const std::optional<HistoryData>& step) {
    return step ? step->tableDescription : "none";
}
std::string Name(const HistoryData* step) {
    return step ? step->tableDescription : "none";
}

TEST(PracticeHistoryModelTest, MovesAndAnswersAcrossTheList) {
    const struct {
        int steps, undone;
        std::string current;
        bool canReset, canUndo, canForward;
        std::string undo;     // what UndoMove returns from here
        std::string forward;  // what ForwardMove returns from here
    } cases[] = {
        {0, 0, "none", false, false, false, "none", "none"},
        {1, 0, "s0", true, false, false, "none", "none"},
        {2, 0, "s1", true, true, false, "s0", "none"},
        {3, 0, "s2", true, true, false, "s1", "none"},
        {3, 1, "s1", true, true, true, "s0", "s2"},
        {3, 2, "s0", true, false, true, "none", "s1"},
        // A third undo at the first step changes nothing.
        {3, 3, "s0", true, false, true, "none", "s1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.steps << " steps, " << c.undone << " undone");
        auto model = Model(c.steps, c.undone);
        EXPECT_EQ(Name(model.GetActuall()), c.current);
        EXPECT_EQ(model.CanReset(), c.canReset);
        EXPECT_EQ(model.CanUndo(), c.canUndo);
        EXPECT_EQ(model.CanForward(), c.canForward);
        EXPECT_EQ(model.CanPlay(), c.canForward);
        // The last step does not depend on the undo position: with 3 steps and 2 undone the
        // current one is s0, but the last is still s2.
        EXPECT_EQ(Name(model.GetLast()), c.steps ? "s" + std::to_string(c.steps - 1) : "none");

        // Undo, forward and play all move the position, so each runs on its own copy and starts
        // from the state the case describes.
        auto undo = model;
        const int before = undo.UndoStep();
        EXPECT_EQ(Name(undo.UndoMove()), c.undo);
        // The counter falls by one for an undo that moves and keeps its value for one that is
        // refused.
        EXPECT_EQ(undo.UndoStep(), c.undo == "none" ? before : before - 1);
        EXPECT_EQ(Name(undo.GetActuall()), c.undo == "none" ? c.current : c.undo);

        auto forward = model;
        EXPECT_EQ(Name(forward.ForwardMove()), c.forward);
        EXPECT_EQ(Name(forward.GetActuall()), c.forward == "none" ? c.current : c.forward);
        auto play = model;
        EXPECT_EQ(Name(play.OnPlay()), c.forward);
    }
}

TEST(PracticeHistoryModelTest, DroppingAndResettingKeepTheRightSteps) {
    const struct {
        int steps, undone;
        std::vector<std::string> afterDrop, afterReset;
    } cases[] = {
        {1, 0, {"s0"}, {"s0"}},
        {3, 0, {"s0", "s1", "s2"}, {"s0"}},
        {3, 2, {"s0"}, {"s0"}},
        {4, 1, {"s0", "s1", "s2"}, {"s0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.steps << " steps, " << c.undone << " undone");
        auto dropped = Model(c.steps, c.undone);
        // Drops what lies after the current step. With 4 steps and 1 undone the current one is s2,
        // so s3 goes and s0 to s2 stay.
        dropped.RemoveHistoryFromStep();
        std::vector<std::string> names;
        for (const auto& step : dropped.Steps()) {
            names.push_back(step.tableDescription);
        }
        EXPECT_EQ(names, c.afterDrop);
        EXPECT_EQ(dropped.UndoStep(), 0);
        EXPECT_FALSE(dropped.CanForward());

        auto reset = Model(c.steps, c.undone);
        reset.Reset();
        names.clear();
        for (const auto& step : reset.Steps()) {
            names.push_back(step.tableDescription);
        }
        EXPECT_EQ(names, c.afterReset);
        // The position must return to zero with the cut, or it would still count back from steps
        // that no longer exist.
        EXPECT_EQ(reset.UndoStep(), 0);
    }
}

}  // namespace
}  // namespace baize::table

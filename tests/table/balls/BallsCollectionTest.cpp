/*
 * Checks the list of ball views that the table shares: insertion order, one entry per view, and
 * added and removed notifications. Views are bare controllers without models, since the collection
 * needs just their identity.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "table/balls/BallController.h"
#include "table/balls/BallsCollection.h"

namespace baize::table {
namespace {

class BallsCollectionTest : public ::testing::Test {
protected:
    BallController& View(const std::string& name) {
        return engine.GetScene().CreateObject(name).AddComponent<BallController>();
    }

    // Declared before the collection, so the views it owns outlive the list that points to them.
    engine::Engine engine;
    BallsCollection balls;
    std::vector<std::string> trace;
};

TEST_F(BallsCollectionTest, AddsAndRemovesEachViewOnceInInsertionOrder) {
    auto added = balls.SubscribeBallAdded(
        [&](BallController& view) { trace.push_back("+" + view.Object().Name()); });
    auto removed = balls.SubscribeBallRemoved(
        [&](BallController& view) { trace.push_back("-" + view.Object().Name()); });
    auto& white = View("White");
    auto& one = View("1");
    balls.AddBall(white);
    balls.AddBall(one);
    balls.AddBall(white);  // already listed
    EXPECT_EQ(balls.Balls(), (std::vector<BallController*>{&white, &one}));

    balls.RemoveBall(white);
    balls.RemoveBall(white);  // no longer listed
    EXPECT_EQ(balls.Balls(), (std::vector<BallController*>{&one}));
    // Five calls leave three entries: the repeated add and the repeated remove notify nobody.
    EXPECT_EQ(trace, (std::vector<std::string>{"+White", "+1", "-White"}));
}

TEST_F(BallsCollectionTest, ADestroyedViewIsNoLongerListed) {
    auto& white = View("White");
    auto& one = View("1");
    balls.AddBall(white);
    balls.AddBall(one);
    // RemoveBall isn't called here; destroying the object must be enough, at once and without a
    // frame.
    engine.GetScene().DestroyImmediate(white.Object());
    EXPECT_EQ(balls.Balls(), (std::vector<BallController*>{&one}));
}

}  // namespace
}  // namespace baize::table

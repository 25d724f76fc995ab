/*
 * These tests ask the ghost-ball rules of 8-ball, 9-ball, snooker and practice play which ball ids
 * the side to move may hit. The rules hold a shared TableModel, and the tests change that model
 * between calls to IsMoveValid, so a rule has to answer from the table as it stands now. The
 * 9-ball tests also need ball views and a fake physics library, because there the answer depends
 * on which balls are still in play. Practice play needs none of this and accepts whatever id it is
 * given.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/models/PlayerGamestateModel.h"
#include "engine/loop/Engine.h"
#include "table/TableTestSupport.h"
#include "table/balls/BallController.h"
#include "table/balls/BallsCollection.h"
#include "table/models/TableModel.h"
#include "table/physics/BallModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/rules/GhostBallWrong.h"
#include "table/rules/GhostBallWrong9Ball.h"
#include "table/rules/GhostBallWrongSinglePlayer.h"
#include "table/rules/GhostBallWrongSnooker.h"

namespace baize::table {
namespace {

constexpr int kMe = 77;
constexpr int kOpponent = 78;

// The table starts with the local player to move. Tests hand the turn to the opponent by setting
// PlayerTurnID to kOpponent.
class GhostBallWrongTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The id must match the one given to PlayerTurnID, since comparing the two is how the
        // table can tell whose turn it is.
        player->PlayerGamestate().PlayerSocialModel()->ID = kMe;
        table->PlayerGamestateModel = player;
        table->PlayerTurnID.SetValue(kMe);
    }

    std::shared_ptr<core::PlayerGamestateModel> player =
        std::make_shared<core::PlayerGamestateModel>();
    std::shared_ptr<TableModel> table = std::make_shared<TableModel>();
};

// One row of the 8-ball test: with this group in force, the ids in valid must be accepted and
// those in wrong refused.
struct GroupCase {
    EBallType group;
    std::vector<int> valid;
    std::vector<int> wrong;
};

TEST_F(GhostBallWrongTest, EightBallFollowsTheGroupOfTheSideToMove) {
    // White and unknown both stand for an open table, where only the 8 is refused. FULL refuses
    // the cue ball 0 and HALF refuses 16, the id just past the last ball. The snooker value and
    // the out-of-range -1 restrict nothing, so even the 8 passes.
    const GroupCase cases[] = {
        {EBallType::BALL_TYPE_WHITE, {1, 7, 9, 15}, {8}},
        {EBallType::BALL_TYPE_FULL, {1, 3, 7}, {8, 9, 12, 15, 0}},
        {EBallType::BALL_TYPE_BLACK, {8}, {1, 7, 9, 15}},
        {EBallType::BALL_TYPE_HALF, {9, 12, 15}, {3, 8, 7, 16}},
        {EBallType::BALL_TYPE_UNKNOWN, {1, 9, 15}, {8}},
        {EBallType::BALL_TYPE_SNOOKER, {1, 8, 15}, {}},
        {static_cast<EBallType>(-1), {1, 8, 15}, {}},
    };
    GhostBallWrong rule;
    rule.TableModel = table;
    for (bool myTurn : {true, false}) {
        table->PlayerTurnID.SetValue(myTurn ? kMe : kOpponent);
        for (const auto& c : cases) {
            // The other side holds the opposite group: only the mover's group may count.
            table->SetPlayerBalls(myTurn ? c.group : EBallType::BALL_TYPE_BLACK);
            table->SetOpponentBalls(myTurn ? EBallType::BALL_TYPE_BLACK : c.group);
            for (int ball : c.valid) {
                EXPECT_TRUE(rule.IsMoveValid(ball))
                    << "group " << static_cast<int>(c.group) << ", ball " << ball;
            }
            for (int ball : c.wrong) {
                EXPECT_FALSE(rule.IsMoveValid(ball))
                    << "group " << static_cast<int>(c.group) << ", ball " << ball;
            }
        }
    }
}

TEST_F(GhostBallWrongTest, EightBallTurnChangeSwitchesTheGroupInForce) {
    GhostBallWrong rule;
    rule.TableModel = table;
    table->SetPlayerBalls(EBallType::BALL_TYPE_HALF);
    table->SetOpponentBalls(EBallType::BALL_TYPE_FULL);
    EXPECT_FALSE(rule.IsMoveValid(3));
    EXPECT_TRUE(rule.IsMoveValid(12));
    // Only the turn changes here, not the groups. Ball 3 was refused while HALF was in force and
    // now passes under the opponent's FULL.
    table->PlayerTurnID.SetValue(kOpponent);
    EXPECT_TRUE(rule.IsMoveValid(3));
}

// Nine-ball views over the scripted library.
class NineBallRuleTest : public GhostBallWrongTest {
protected:
    // The base SetUp runs first because it attaches the player and the turn to the table that the
    // rule is given below.
    void SetUp() override {
        GhostBallWrongTest::SetUp();
        physics->SetBallCount(10);
        physicsEngine->SetLibrary(physics);
        rule.TableModel = table;
        rule.BallsOnTable = balls;
    }

    // Spawning is kept out of SetUp so that a test can question the rule while the collection is
    // still empty.
    void SpawnViews() {
        for (int id = 0; id < 10; ++id) {
            auto& view = engine.GetScene()
                             .CreateObject("Ball" + std::to_string(id))
                             .AddComponent<BallController>();
            // The view gets its model before it joins the collection, so no ball is in there
            // without an id.
            view.SetModel(BallModel::GetFromId(id, *physicsEngine));
            balls->AddBall(view);
        }
    }

    // Declared first and so destroyed last: the scene that owns the ball views outlives the
    // collection and the rule that refer to them.
    engine::Engine engine;
    std::shared_ptr<support::FakePhysicsLibrary> physics =
        std::make_shared<support::FakePhysicsLibrary>();
    std::shared_ptr<PhysicsEngine> physicsEngine = std::make_shared<PhysicsEngine>();
    std::shared_ptr<BallsCollection> balls = std::make_shared<BallsCollection>();
    GhostBallWrong9Ball rule;
};

TEST_F(NineBallRuleTest, OnlyTheLowestBallInPlayUnlessPushOut) {
    SpawnViews();
    EXPECT_TRUE(rule.IsMoveValid(1));
    EXPECT_FALSE(rule.IsMoveValid(0)) << "the cue ball is never the ball on";

    // With 1 and 2 gone the lowest ball is 3, so 4 is refused although it is still in play. The
    // views stay as they were, and only the library's flags change.
    physics->At(1).eliminated = true;
    physics->At(2).eliminated = true;
    EXPECT_TRUE(rule.IsMoveValid(3));
    EXPECT_FALSE(rule.IsMoveValid(4));

    table->Pushout = true;
    EXPECT_TRUE(rule.IsMoveValid(4));
}

TEST_F(NineBallRuleTest, NoObjectBallInPlayMeansNoValidBall) {
    EXPECT_FALSE(rule.IsMoveValid(1)) << "no views yet";
    SpawnViews();
    // Ball 0 stays in play on purpose: a cue ball alone must not count as a ball on.
    for (int id = 1; id < 10; ++id) {
        physics->At(id).eliminated = true;
    }
    for (int id = 0; id < 10; ++id) {
        EXPECT_FALSE(rule.IsMoveValid(id)) << id;
    }
}

// One row of the snooker test: the three values copied into the table, then the ids to accept and
// to refuse.
struct SnookerCase {
    int targeted;
    bool freeBall;
    int lowerBall;
    std::vector<int> valid;
    std::vector<int> wrong;
};

TEST_F(GhostBallWrongTest, SnookerFollowsTheBallOn) {
    // Ids 1 to 6 are colours and 7 upwards are reds. With target 5 and a free ball, LowerBall
    // decides: 5 refuses ball 5 itself, while 3 accepts 5 and refuses 3.
    const SnookerCase cases[] = {
        {-1, false, 0, {7, 10, 21}, {1, 3, 6}},  // reds on
        {0, false, 0, {1, 3, 6}, {7, 10, 21}},   // any colour on
        {5, false, 0, {5}, {4, 6, 7, 1}},        // the named colour
        {5, true, 5, {}, {5, 4, 7}},             // the named ball is snookered
        {5, true, 3, {5}, {3, 4, 7}},            // free ball on another colour
        {12, false, 0, {12}, {7, 13}},           // a single named red
    };
    GhostBallWrongSnooker rule;
    rule.TableModel = table;
    for (const auto& c : cases) {
        table->TargetedBall.SetValue(c.targeted);
        table->FreeBall = c.freeBall;
        table->LowerBall = c.lowerBall;
        for (int ball : c.valid) {
            EXPECT_TRUE(rule.IsMoveValid(ball)) << "on " << c.targeted << ", ball " << ball;
        }
        for (int ball : c.wrong) {
            EXPECT_FALSE(rule.IsMoveValid(ball)) << "on " << c.targeted << ", ball " << ball;
        }
    }
}

TEST_F(GhostBallWrongTest, PracticeNeverMarksABallWrong) {
    GhostBallWrongSinglePlayer rule;
    // The rule is given no TableModel, so the answer cannot depend on the table. The ids -1 and 40
    // lie outside any set of balls.
    for (int ball : {-1, 0, 1, 8, 15, 21, 40}) {
        EXPECT_TRUE(rule.IsMoveValid(ball)) << ball;
    }
}

}  // namespace
}  // namespace baize::table

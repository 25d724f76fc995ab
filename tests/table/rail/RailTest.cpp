/*
 * Checks how potted balls enter the rail, roll to their rest places, close up gaps and go back to
 * the table. The fixture builds a three-point rail beside five balls and drives it with the same
 * signals the table uses, while short frames make positions and entry times measurable. A pot
 * signal sends a ball rolling along the path, whereas a move-to-rail request puts it straight at
 * its rest place. Taps, resets, pooling and destruction are then tried against that state, and a
 * separate test covers the component that shifts the rail out of view.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/format/ScreenDataModel.h"
#include "core/state/AppStateModel.h"
#include "core/state/AppTransitions.h"
#include "table/hand/BallTableFixture.h"
#include "table/models/InputEnabledModel.h"
#include "table/rail/RailController.h"
#include "table/rail/RailHider.h"
#include "table/signals/TableSignals.h"

namespace baize::table {
namespace {

using engine::Vector3;
using T = core::AppTransitions;

const Vector3 kA{5, 4, 0};
const Vector3 kB{5, 0, 0};
const Vector3 kC{5, -4, 0};
// The rest place lies off the line from B to C, so a ball that heads for C first can be told apart
// from one that goes straight from B to its rest.
const Vector3 kEnd{3, -4, 0};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Balls 1 to 4 on the table left of the rail; the rail runs A -> B -> C beside it and its balls
// rest from kEnd on to the right.
class RailTest : public testing::BallTableFixture {
protected:
    static constexpr double kStep = 0.05;

    RailTest() {
        injector->BindValue<core::AppStateModel>(appState, inject::Scope::Local);
        // Scene y is the negative of the y given here: ball 2 is set at (-2, -1) and stands at
        // (-2, 1) in the scene.
        SetUpBalls({{0, 0}, {-2, 0}, {-2, -1}, {-1, 0}, {-1, -1}});
        for (int id = 0; id < 5; ++id) {
            views.push_back(&AddBall(id));
        }
    }

    void Enter(std::vector<T> path) {
        for (T t : path) {
            appState->FSM().ChangeState(t);
        }
    }

    RailController& MakeRail() {
        auto& rail = Create("Rail");
        for (auto [name, at] : {std::pair{"A", kA}, {"B", kB}, {"C", kC}}) {
            auto& point = Create(name, &rail);
            point.SetPosition(at);
            pathPoints.push_back(&point);
        }
        auto& end = Create("End", &rail);
        end.SetPosition(kEnd);
        auto& controller = Add<RailController>(rail);
        for (auto* point : pathPoints) {
            controller.pathPoints.emplace_back(*point);
        }
        controller.railEndPosition = engine::Ref<engine::SceneObject>(end);
        // The path and end must be set before this call, since it already places balls that were
        // potted before the rail started.
        controller.StartAfterPool();
        *connections += Get<ReturnBallToTableSignal>()->AddListener([this] { ++returned; });
        return controller;
    }

    // This sends just the signal and leaves the physics flags alone, so a later reset would not
    // see the ball as potted.
    void Pot(int id) {
        Get<BallPocketedSignal>()->Dispatch(engine::Ref<BallController>(*views[id]));
    }
    Vector3 At(int id) const { return views[id]->Object().Position(); }
    float Now() { return static_cast<float>(root.engine.GetTime().TimeSeconds()); }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-6; t += kStep) {
            Frame({}, kStep);
        }
    }
    // The scene time at which each ball first stood on the rail's side of the table.
    std::map<int, float> RunAndTime(double seconds) {
        std::map<int, float> entered;
        for (double t = 0; t < seconds - 1e-6; t += kStep) {
            Frame({}, kStep);
            for (int id = 2; id < 5; ++id) {
                if (At(id).x > 2.9f && entered.count(id) == 0) {
                    entered[id] = Now();
                }
            }
        }
        return entered;
    }
    // Place 0 is the end itself, and each further place lies 0.9 of a ball radius, in scene units,
    // to the right.
    Vector3 Rest(int place) const {
        const float step =
            RailController::kSpacingFactor * kRadius / static_cast<float>(physics->GetWorldScale());
        return kEnd + Vector3{step * static_cast<float>(place), 0, 0};
    }

    std::shared_ptr<core::AppStateModel> appState = std::make_shared<core::AppStateModel>();
    std::vector<BallController*> views;
    std::vector<engine::SceneObject*> pathPoints;
    int returned = 0;
    engine::NotCloned<engine::ConnectionSet> connections;
};

TEST_F(RailTest, EntriesAreSpacedAtLeastFourTenthsApart) {
    RailController& rail = MakeRail();
    Run(1.0);
    const float t0 = Now();
    Pot(1);
    Pot(2);
    // The first at once.
    ExpectNear(At(1), kA);
    auto entered = RunAndTime(0.1);
    // Potted at t0 + 0.1 while ball 2 still waits for t0 + 0.4. The gap counts from that planned
    // entry, which puts ball 3 at t0 + 0.8 rather than t0 + 0.5.
    Pot(3);
    entered.merge(RunAndTime(2.0));
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_NEAR(entered[2], t0 + 0.4f, 1e-3f);
    EXPECT_NEAR(entered[3], t0 + 0.8f, 1e-3f);
    // A second after the latest entry: at once.
    Run(1.0 - (Now() - (t0 + 0.8f)));
    // Ball 3 entered at t0 + 0.8 and the clock is at about t0 + 2.1, well past the 0.4 s gap, so
    // ball 4 has nothing to wait for.
    const float t1 = Now();
    Pot(4);
    ExpectNear(At(4), kA);
    EXPECT_NEAR(rail.LastPocketedTime(), t1, 1e-5f);
}

TEST_F(RailTest, TheBallRunsThePathButItsLastPointToItsRestPlace) {
    MakeRail();
    Run(1.0);
    Pot(1);
    ExpectNear(At(1), kA);
    // A -> B is 4 units, B -> rest sqrt(20): at half a second a unit.
    const float seconds = (4.0f + std::sqrt(20.0f)) * 0.5f;
    std::vector<Vector3> seen;
    // Ninety frames make 4.5 s, a little more than the roll of about 4.24 s, so the list also
    // shows the ball staying at rest.
    for (int frame = 0; frame < 90; ++frame) {
        Frame({}, kStep);
        seen.push_back(At(1));
    }
    for (const Vector3& p : seen) {
        const bool onAB = std::fabs(p.x - 5) < 1e-3f && p.y <= 4 + 1e-3f && p.y >= -1e-3f;
        // From (5, 0) to (3, -4) the line is y = -2(5 - x); at x = 4, for example, y is -2.
        const bool onBEnd = std::fabs(p.y - (-2 * (5 - p.x))) < 1e-3f && p.x <= 5 && p.x >= 3;
        EXPECT_TRUE(onAB || onBEnd) << p.x << " " << p.y;
        // The straight line from B to the rest place passes about 1.79 units from C, so coming
        // within 1 unit would mean the ball had turned toward C.
        EXPECT_GT(engine::Distance(p, kC), 1.0f);
    }
    // 1.5 s: 3 units along A -> B.
    ExpectNear(seen[29], {5, 1, 0});
    // 4.236 / 0.05 gives 84, and that entry is the 85th frame at 4.25 s, just after arrival. Two
    // entries earlier, at 4.15 s, the ball must still be above the end.
    const int last = static_cast<int>(seconds / kStep);
    EXPECT_GT(seen[static_cast<size_t>(last) - 2].y, kEnd.y + 0.05f);
    ExpectNear(seen[static_cast<size_t>(last)], kEnd);
    ExpectNear(seen.back(), kEnd);
}

TEST_F(RailTest, RestPlacesQueueFromTheEndAndTheCueBallNeverGoesThere) {
    RailController& rail = MakeRail();
    // The ids are out of order on purpose: places follow the order of arrival, so ball 2 gets the
    // end and ball 1 the place after it.
    for (int id : {2, 1, 3}) {
        Get<MoveBallToRailSignal>()->Dispatch(physics->Balls[id]);
    }
    ExpectNear(At(2), Rest(0));
    ExpectNear(At(1), Rest(1));
    // The third: end + 2 x 0.9 x r / s.
    ExpectNear(At(3), kEnd + Vector3{2 * 0.9f * kRadius, 0, 0});
    EXPECT_FALSE(views[1]->Enabled());
    // Already on the rail: nothing changes.
    Get<MoveBallToRailSignal>()->Dispatch(physics->Balls[1]);
    EXPECT_EQ(rail.BallsOnRail().size(), 3u);
    ExpectNear(At(1), Rest(1));
    // The cue ball: not by a pot, not by a request.
    Pot(0);
    Get<MoveBallToRailSignal>()->Dispatch(physics->Balls[0]);
    // The wait covers an entry that might have been scheduled instead of made at once.
    Run(1.0);
    EXPECT_FALSE(rail.IsBallInRail(0));
    ExpectNear(At(0), {0, 0, 0});
}

TEST_F(RailTest, RemovingTheFirstClosesTheOthersUpAtHalfASecondAUnit) {
    RailController& rail = MakeRail();
    for (int id : {1, 2, 3}) {
        Get<MoveBallToRailSignal>()->Dispatch(physics->Balls[id]);
    }
    Get<MoveBallToTableSignal>()->Dispatch(physics->Balls[1]);
    EXPECT_TRUE(views[1]->Enabled());
    EXPECT_THAT(root.physics->calls, ::testing::Contains("move_ball_to_table 1"));
    // 0.225 units: 0.1125 s.
    Frame({}, kStep);
    ExpectNear(At(2), Rest(1) - Vector3{0.1f, 0, 0});
    ExpectNear(At(3), Rest(2) - Vector3{0.1f, 0, 0});
    // These frames bring the total to 0.15 s, past the 0.1125 s needed, and the balls must stop at
    // their places without overshooting.
    Frame({}, kStep);
    Frame({}, kStep);
    ExpectNear(At(2), Rest(0));
    ExpectNear(At(3), Rest(1));
    // Asked for a ball not on the rail: nothing.
    root.physics->ClearCalls();
    Get<MoveBallToTableSignal>()->Dispatch(physics->Balls[4]);
    EXPECT_EQ(root.physics->Count("move_ball_to_table 4"), 0);
    EXPECT_EQ(rail.BallsOnRail().size(), 2u);
}

struct TapCase {
    std::string name;
    std::vector<T> path;
    bool input;
    // Doubles as the expected count of return signals and as a yes or no for whether the ball left
    // the rail.
    int returned;
};

class RailTapTest : public RailTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(RailTapTest, TapsPutABallBackOnlyOnThePracticeTableWithInputOn) {
    const TapCase& c = GetParam();
    Enter(c.path);
    RailController& rail = MakeRail();
    Get<InputEnabledModel>()->SetIsEnabled(c.input);
    Get<MoveBallToRailSignal>()->Dispatch(physics->Balls[2]);
    const Vector3 at = At(2);
    // Press and lift come in consecutive frames at the same point, which makes a tap on the
    // resting ball rather than a drag.
    Frame({Press(at.x, at.y)});
    Frame({Lift(at.x, at.y)});
    EXPECT_EQ(returned, c.returned);
    EXPECT_EQ(rail.IsBallInRail(2), c.returned == 0);
    EXPECT_EQ(views[2]->Enabled(), c.returned == 1);
}

// Each negative case changes one condition: the second keeps the practice state but turns input
// off, the third keeps input on but connects to an online table.
INSTANTIATE_TEST_SUITE_P(
    States, RailTapTest,
    ::testing::Values(
        TapCase{"PracticeInputOn", {T::GO_TO_LOBBY, T::SELECT_GAME, T::BEGIN_TRAINING}, true, 1},
        TapCase{"PracticeInputOff", {T::GO_TO_LOBBY, T::SELECT_GAME, T::BEGIN_TRAINING}, false, 0},
        TapCase{"Online", {T::GO_TO_LOBBY, T::CONNECT_TO_TABLE}, true, 0}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return info.param.name; });

TEST_F(RailTest, TheSpinStopsWithItsMove) {
    MakeRail();
    Run(1.0);
    Pot(1);
    engine::SceneObject& rotated = *views[1]->ToRotate();
    // The starting orientation is kept because the spin adds to it; comparing with a plain 90
    // degree turn would hold only for an unrotated ball.
    const engine::Quaternion start = rotated.Rotation();
    Run(0.25);
    // A quarter turn about the world y axis, added to the ball's own orientation.
    ExpectNear(rotated.Rotation() * Vector3{1, 0, 0},
               engine::Quaternion::Euler({0, 90, 0}) * (start * Vector3{1, 0, 0}));
    // Taken off the rail mid-way: the move is killed, and the spin with it.
    Get<MoveBallToTableSignal>()->Dispatch(physics->Balls[1]);
    // A turned vector is compared instead of the quaternion, since a quaternion and its negative
    // describe the same rotation.
    const Vector3 stopped = rotated.Rotation() * Vector3{1, 0, 0};
    Run(0.5);
    ExpectNear(rotated.Rotation() * Vector3{1, 0, 0}, stopped);
    // A completed move stops it too.
    Pot(2);
    // Ball 1 has left, so ball 2 rolls to the end itself in about 4.24 s; after 4.5 s its move is
    // complete.
    Run(4.5);
    const Vector3 rest = views[2]->ToRotate()->Rotation() * Vector3{1, 0, 0};
    Run(0.3);
    ExpectNear(views[2]->ToRotate()->Rotation() * Vector3{1, 0, 0}, rest);
}

TEST_F(RailTest, ResetStartAndReturnFollowTheLibrary) {
    // The flag is set before the rail is made, so ball 3 has to be picked up at start without a
    // pot signal.
    root.physics->At(3).eliminated = true;
    RailController& rail = MakeRail();
    // Already potted when the table starts.
    EXPECT_TRUE(rail.IsBallInRail(3));
    ExpectNear(At(3), Rest(0));
    Get<MoveBallToRailSignal>()->Dispatch(physics->Balls[1]);
    // Reset: ball 3 back on the table, ball 4 under it.
    root.physics->At(3).underTable = false;
    root.physics->At(1).underTable = true;
    root.physics->At(4).underTable = true;
    // The reset follows the flags: ball 3 leaves, ball 1 stays and moves up to the end, and ball 4
    // joins behind it although no pot signal was sent.
    Get<ResetSignal>()->Dispatch();
    EXPECT_FALSE(rail.IsBallInRail(3));
    EXPECT_TRUE(rail.IsBallInRail(1));
    EXPECT_TRUE(rail.IsBallInRail(4));
    Run(0.5);
    ExpectNear(At(1), Rest(0));
    ExpectNear(At(4), Rest(1));
    rail.OnReturnToPool();
    EXPECT_TRUE(rail.BallsOnRail().empty());
    // After the return to the pool a pot must no longer put a ball on the rail.
    Get<BallPocketedSignal>()->Dispatch(engine::Ref<BallController>(*views[2]));
    EXPECT_FALSE(rail.IsBallInRail(2));
}

TEST_F(RailTest, ScheduledEntriesEndWithTheRail) {
    RailController& rail = MakeRail();
    Run(1.0);
    Pot(1);
    Pot(2);
    // Ball 2 is still waiting for its entry 0.4 s after ball 1. The second that follows would let
    // it enter if the schedule survived, so finding it at its starting place shows the entry was
    // dropped.
    rail.OnReturnToPool();
    Run(1.0);
    ExpectNear(At(2), {-2, 1, 0});
    // Destroyed outright: the same.
    RailController& again = MakeRail();
    Run(1.0);
    Pot(3);
    Pot(4);
    // Destroying the object skips the explicit return to the pool, so ball 4's pending entry has
    // to end with the object.
    root.engine.GetScene().DestroyImmediate(again.Object());
    Run(1.0);
    ExpectNear(At(4), {-1, 1, 0});
}

TEST(RailHiderTest, WideScreensAndTheTutorialMoveTheRailAway) {
    struct Case {
        std::string name;
        int width;
        bool tutorial;
        float x;
    };
    // The height is fixed at 1000, so the width sets the ratio: 1600 gives 1.6 and stays, 1620
    // gives 1.62 and moves. The tutorial case uses 1.5, a ratio that would not move the rail by
    // itself.
    const Case cases[] = {
        {"ratio 1.6", 1600, false, 0.0f},
        {"ratio 1.62", 1620, false, 10000.0f},
        {"tutorial", 1500, true, 10000.0f},
    };
    for (const Case& c : cases) {
        engine::Engine engine;
        auto& object = engine.GetScene().CreateObject("Rail");
        auto& hider = object.AddComponent<RailHider>();
        hider.ScreenDataModel = std::make_shared<common::ScreenDataModel>([w = c.width] {
            return common::ScreenInfo{w, 1000, 160.0f};
        });
        hider.AppStateModel = std::make_shared<core::AppStateModel>();
        if (c.tutorial) {
            hider.AppStateModel->FSM().ChangeState(T::START_TUTORIAL);
        }
        // Both models are assigned and the tutorial state entered before this call, which reads
        // them to place the rail.
        hider.StartAfterPool();
        EXPECT_FLOAT_EQ(object.LocalPosition().x, c.x) << c.name;
    }
}

}  // namespace
}  // namespace baize::table

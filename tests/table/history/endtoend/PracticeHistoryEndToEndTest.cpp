/*
 * Plays three shots on a practice table and checks that the history buttons bring back the layouts
 * recorded along the way. A shot sets the cue, dispatches the shoot signal and waits for the
 * simulation stop signal, then for aiming to be possible again. Layouts are read as text from the
 * physics engine and compared ball by ball within a tolerance. The test depends on the order of
 * its steps, since each button press starts from the position the previous one left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/ui/RaycastedObjectsModel.h"
#include "engine/scene/SceneObject.h"
#include "table/content/PracticeFixture.h"
#include "table/content/TableScenePieces.h"
#include "table/history/PracticeHistoryController.h"
#include "table/models/CueModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/StateInTable.h"
#include "table/physics/PhysicsEngine.h"
#include "table/signals/TableSignals.h"

namespace baize::table {
namespace {

// The ball positions of a layout text: x, y and whether on the table, per ball.
std::vector<std::array<double, 3>> Balls(const std::string& text) {
    // Parsing runs with exceptions off, so text that is not valid JSON gives a value that is not
    // an object, and the result is an empty list. A missing field counts as 0.
    std::vector<std::array<double, 3>> out;
    const auto layout = nlohmann::json::parse(text, nullptr, false);
    if (!layout.is_object() || !layout.contains("balls")) {
        return out;
    }
    for (const auto& ball : layout["balls"]) {
        out.push_back({ball.value("x", 0.0), ball.value("y", 0.0), ball.value("on_table", 0.0)});
    }
    return out;
}

::testing::AssertionResult SameLayout(const std::string& a, const std::string& b,
                                      double tolerance) {
    const auto x = Balls(a);
    const auto y = Balls(b);
    // Two unreadable layouts would both give empty lists, so an empty list is a failure and not a
    // match.
    if (x.empty() || x.size() != y.size()) {
        return ::testing::AssertionFailure() << "ball counts " << x.size() << " and " << y.size();
    }
    for (size_t i = 0; i < x.size(); ++i) {
        for (size_t k = 0; k < 3; ++k) {
            if (std::abs(x[i][k] - y[i][k]) > tolerance) {
                return ::testing::AssertionFailure()
                       << "ball " << i << " differs: (" << x[i][0] << ", " << x[i][1] << ", "
                       << x[i][2] << ") against (" << y[i][0] << ", " << y[i][1] << ", " << y[i][2]
                       << ")";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The practice table of 8-ball with its history buttons, on the real physics library.
class PracticeHistoryEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        // The client's root holds it; the table's pointer reads it.
        practice.root.Injector().BindSingleton<common::RaycastedObjectsModel>(
            inject::Scope::CrossContext);
        ASSERT_NE(practice.Open(core::RealGameTypes::Billiard8), nullptr);
        input = practice.Get<InputEnabledModel>();
        state = practice.Get<StateInTable>();
        cue = practice.Get<CueModel>();
        physics = practice.Get<PhysicsEngine>();
        // Counting the stops, not setting a flag, lets a wait ask for a stop later than the ones
        // already seen.
        listeners += practice.Get<SimulationStopSignal>()->AddListener([this] { ++stops; });
        ASSERT_TRUE(practice.driver.RunUntil([&] { return input->IsEnabled(); }, 5 * 60));
        history = practice.Named(TableScenePieces::kMainCanvas)
                      ->GetComponentInChildren<PracticeHistoryController>();
        ASSERT_NE(history, nullptr);
        // The opening layout is already the first step before any shot is made, which is why three
        // shots later give a count of four.
        ASSERT_EQ(history->Model().GetCount(), 1);
    }
    std::string Layout() { return physics->GetBallPositions().value_or(""); }
    // Until the balls stop, then until aiming again.
    void Settle() {
        // Call this while the balls are still moving: a stop raised before the count is read does
        // not end the wait. A failed ASSERT here leaves this helper only, and the calling test
        // goes on.
        const int before = stops;
        ASSERT_TRUE(practice.driver.RunUntil([&] { return stops > before; }, 60 * 60))
            << "the balls never rested; state " << static_cast<int>(state->TableState)
            << " pending " << physics->HasPendingSimulation() << " steps "
            << history->Model().GetCount() << " input " << input->IsEnabled();
        AimAgain();
    }
    void AimAgain() {
        ASSERT_TRUE(practice.driver.RunUntil(
            [&] { return input->IsEnabled() && state->TableState == TableStates::Move; }, 120));
    }
    void Shoot(double alpha, double force) {
        // Angle and force have to be in the cue model before the signal is dispatched, as the
        // signal carries neither.
        cue->SetAlpha(alpha);
        cue->Force.SetValue(force);
        practice.Get<MakeShootSignal>()->Dispatch();
        Settle();
        practice.driver.RunFor(0.1);
    }

    support::PracticeFixture practice;
    std::shared_ptr<InputEnabledModel> input;
    std::shared_ptr<StateInTable> state;
    std::shared_ptr<CueModel> cue;
    std::shared_ptr<PhysicsEngine> physics;
    PracticeHistoryController* history = nullptr;
    int stops = 0;
    // Declared last, so it is destroyed first: the listener that increments stops is dropped while
    // the counter and the practice table still exist.
    engine::ConnectionSet listeners;
};

TEST_F(PracticeHistoryEndToEnd, ThreeShotsUndoReplayForwardAndReset) {
    const std::string start = Layout();
    // Step 0 is the layout before the first shot, so after[i] belongs to step i + 1.
    EXPECT_TRUE(SameLayout(history->Model().Steps()[0].tableDescription, start, 1e-9));
    std::vector<std::string> after;
    const double shots[][2] = {{0.0, 0.3}, {0.6, 0.12}, {-2.2, 0.15}};
    for (const auto& shot : shots) {
        Shoot(shot[0], shot[1]);
        after.push_back(Layout());
    }
    ASSERT_EQ(history->Model().GetCount(), 4);
    // If the third shot left the balls in place, after[1] and after[2] would be equal and the undo
    // and replay checks below would prove nothing.
    EXPECT_FALSE(SameLayout(after[1], after[2], 1e-6)) << "the third shot moved nothing";

    // From step 3 back to step 2, which holds after[1].
    history->OnUndo();
    practice.driver.RunFor(0.6);
    EXPECT_TRUE(SameLayout(Layout(), after[1], 1e-9));

    // The third shot again from the second's layout: the same strike gives the same result.
    const int before = stops;
    // The stop count was read before the press, so the wait ends on the stop of the replayed shot
    // and not on an earlier one.
    history->OnPlay();
    ASSERT_TRUE(practice.driver.RunUntil([&] { return stops > before; }, 60 * 60));
    EXPECT_TRUE(SameLayout(Layout(), after[2], 1e-6)) << "the replay struck another shot";
    AimAgain();
    EXPECT_TRUE(SameLayout(Layout(), after[2], 1e-9));
    // A replay moves along the steps already held: the count stays at four and no fifth step is
    // added.
    EXPECT_EQ(history->Model().GetCount(), 4);

    // Two undos lead from after[2] past after[1] to after[0], and the forward move then returns to
    // after[1]. Time runs between the presses so that one finishes before the next begins.
    history->OnUndo();
    practice.driver.RunFor(0.6);
    history->OnUndo();
    practice.driver.RunFor(0.6);
    EXPECT_TRUE(SameLayout(Layout(), after[0], 1e-9));
    history->OnForward();
    practice.driver.RunFor(0.6);
    EXPECT_TRUE(SameLayout(Layout(), after[1], 1e-9));

    history->OnReset();
    practice.driver.RunFor(0.6);
    EXPECT_TRUE(SameLayout(Layout(), start, 1e-6));
    // After the reset the three shots are gone from the list and just the opening step remains.
    EXPECT_EQ(history->Model().GetCount(), 1);
}

}  // namespace
}  // namespace baize::table

/*
 * Drives ServerTimeModel with a hand-set local clock and scripted frames, so that seconds pass
 * without waiting. The model holds a server timestamp and the offset between local and server
 * time; after login a routine on the engine recomputes the timestamp from the local clock. Frame
 * time decides when a tick happens, while the local clock decides what value it yields, and the
 * tests move the two separately. The last test reads the real system clock instead.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "core/models/ServerTimeModel.h"
#include "core/state/AppStateModel.h"
#include "core/state/ChangeStateSignal.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "inject/Injector.h"

namespace baize::core {
namespace {

// The clock as the root context builds it, on an engine driven by scripted frames and a
// local clock the test sets by hand.
class ServerTimeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the model is created, since its first timestamp is taken from this
        // clock.
        ServerTimeModel::SetLocalClock([this] { return localNow; });
        injector->BindValue<engine::RoutineScheduler>(engine.Routines());
        injector->BindSingleton<ChangeStateSignal>();
        injector->BindSingleton<AppStateModel>();
        injector->BindSingleton<ServerTimeModel>();
        model = injector->Get<ServerTimeModel>();
        ticks = model->AddTickListener([this] { ++tickCount; });
    }
    void TearDown() override {
        // The listener and model go first; the static clock hook is reset last because its lambda
        // points into this fixture.
        ticks.Disconnect();
        model.reset();
        injector->Clear();
        ServerTimeModel::SetLocalClock({});
    }

    void LogIn() { injector->Get<AppStateModel>()->FSM().ChangeState(AppTransitions::GO_TO_LOBBY); }

    std::int64_t localNow = 1000;
    engine::Engine engine;
    // A quarter second per frame, so four frames make one tick. The driver refers to the engine,
    // which must be declared before it.
    engine::HeadlessDriver driver{engine, 0.25};
    std::shared_ptr<inject::Injector> injector = inject::Injector::CreateRoot();
    std::shared_ptr<ServerTimeModel> model;
    engine::Connection ticks;
    int tickCount = 0;
};

TEST_F(ServerTimeFixture, StartsAtTheLocalClock) {
    EXPECT_EQ(model->Timestamp(), 1000);
    EXPECT_EQ(model->LocalTimeToServerTimeDifference(), 0);
}

TEST_F(ServerTimeFixture, TicksOncePerSecondFromTheLocalClockAfterLogin) {
    LogIn();
    localNow = 1010;
    model->SetTimestamp(1000);
    // The offset is local minus server time: 1010 - 1000 = 10.
    EXPECT_EQ(model->LocalTimeToServerTimeDifference(), 10);
    // Restarts the count so that what follows measures only the ticks made by frames.
    tickCount = 0;

    localNow = 1015;
    driver.RunFrames(3);  // 0.75 s: not yet
    EXPECT_EQ(model->Timestamp(), 1000);
    driver.RunFrame();  // 1.0 s
    // Local time less the offset: 1015 - 10 = 1005.
    EXPECT_EQ(model->Timestamp(), 1005);
    EXPECT_EQ(tickCount, 1);

    driver.RunFrames(4);  // the next tick, same local second: no change, no listener
    EXPECT_EQ(model->Timestamp(), 1005);
    EXPECT_EQ(tickCount, 1);

    localNow = 1018;
    driver.RunFrames(3);
    EXPECT_EQ(model->Timestamp(), 1005);
    driver.RunFrame();
    // 1018 - 10 = 1008, reached on the fourth frame after the previous tick, not when the local
    // clock moved.
    EXPECT_EQ(model->Timestamp(), 1008);
    EXPECT_EQ(tickCount, 2);
}

TEST_F(ServerTimeFixture, LateFrameRunsOneTickThatJumps) {
    LogIn();
    model->SetTimestamp(1000);
    tickCount = 0;
    localNow = 1003;
    // One frame of three seconds. Missed ticks are not replayed; a single tick reads the clock and
    // lands on 1003.
    driver.Script({3.0});
    driver.RunFrame();
    EXPECT_EQ(model->Timestamp(), 1003);
    EXPECT_EQ(tickCount, 1);
}

TEST_F(ServerTimeFixture, StandsStillBeforeLogin) {
    localNow = 1010;
    model->SetTimestamp(1000);
    tickCount = 0;
    localNow = 1500;
    driver.RunFor(5.0);
    // With an offset of 10 a running tick would have given 1490, so the unchanged value shows that
    // nothing ticked.
    EXPECT_EQ(model->Timestamp(), 1000);
    EXPECT_EQ(tickCount, 0);
}

TEST_F(ServerTimeFixture, SameServerTimeRunsListenersOnceButRetakesTheOffset) {
    localNow = 2000;
    model->SetTimestamp(1500);
    EXPECT_EQ(tickCount, 1);
    EXPECT_EQ(model->LocalTimeToServerTimeDifference(), 500);
    localNow = 2100;
    model->SetTimestamp(1500);
    EXPECT_EQ(tickCount, 1);
    // The timestamp is the same, so listeners stay quiet, but the offset is still taken again:
    // 2100 - 1500 = 600.
    EXPECT_EQ(model->LocalTimeToServerTimeDifference(), 600);
}

TEST_F(ServerTimeFixture, OffsetIsReadAfterTheListenersRan) {
    // A slow listener: the local clock moves while it runs.
    auto slow = model->AddTickListener([this] { localNow += 2; });
    localNow = 3000;
    model->SetTimestamp(2990);
    // The listener moved local time to 3002, so the offset is 3002 - 2990 = 12; reading it before
    // the listeners would give 10.
    EXPECT_EQ(model->LocalTimeToServerTimeDifference(), 12);
}

TEST_F(ServerTimeFixture, RemovedListenerNoLongerRuns) {
    ServerTimeModel::RemoveTickListener(ticks);
    // 5 differs from the starting 1000, so a listener still attached would have been called.
    model->SetTimestamp(5);
    EXPECT_EQ(tickCount, 0);
}

TEST_F(ServerTimeFixture, DestroyedModelStopsTicking) {
    LogIn();
    ticks.Disconnect();
    // The injector and the fixture both hold the model, so both must let go before it is
    // destroyed.
    injector->Clear();
    model.reset();
    localNow = 9999;
    driver.RunFor(3.0);  // the routine must not touch the freed model
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST(ServerTimeModel, SystemClockIsUnixSeconds) {
    const auto before = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    const auto local = ServerTimeModel::LocalTimestamp();
    EXPECT_GE(local, before);
    // Allows for the clock passing a second boundary between the two readings.
    EXPECT_LE(local, before + 1);
}

}  // namespace
}  // namespace baize::core

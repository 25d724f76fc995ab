/*
 * Keeps an estimate of the server's time between the moments the server sends it. SetTimestamp
 * stores the received time and its offset to the local clock; Tick then recomputes the time from
 * the local clock and that offset. Both write the same value, so one subscription hears of either.
 */
#include "core/models/ServerTimeModel.h"

#include "core/state/AppStateModel.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Waits.h"
#include "inject/Injector.h"

namespace baize::core {

namespace {

// One clock shared by all instances, created on first use.
ServerTimeModel::Clock& LocalClock() {
    static ServerTimeModel::Clock clock;
    return clock;
}

}  // namespace

ServerTimeModel::ServerTimeModel() : timestamp(LocalTimestamp()) {}

ServerTimeModel::~ServerTimeModel() {
    // The routine uses this object's members, so it is stopped before they are destroyed.
    lifetime_.End();
    tick_.Stop();
}

void ServerTimeModel::Inject(inject::Injector& injector) {
    RoutineRunner = injector.Get<engine::RoutineScheduler>();
    AppStateModel = injector.Get<core::AppStateModel>();
}

void ServerTimeModel::PostConstruct() {
    // A repeated call leaves a running tick alone instead of starting a second one.
    if (!RoutineRunner || tick_.IsRunning()) {
        return;
    }
    tick_ = RoutineRunner->Start(Tick(), lifetime_.Watch());
}

void ServerTimeModel::SetTimestamp(std::int64_t value) {
    // If the server sends 1000 while the local clock reads 1005, the offset becomes 5, and a tick
    // at local 1010 gives 1005.
    timestamp.SetValue(value);
    // Read after the listeners ran: they may take a while.
    localTimeToServerTimeDifference_ = LocalTimestamp() - value;
}

std::int64_t ServerTimeModel::LocalTimestamp() {
    if (const Clock& clock = LocalClock()) {
        return clock();
    }
    const auto now = std::chrono::system_clock::now();
    return std::chrono::duration_cast<std::chrono::seconds>(now - UnixEpoch).count();
}

void ServerTimeModel::SetLocalClock(Clock clock) {
    LocalClock() = std::move(clock);
}

engine::Connection ServerTimeModel::AddTickListener(std::function<void()> action) {
    return timestamp.ValueChanged.Subscribe(std::move(action));
}

engine::Routine ServerTimeModel::Tick() {
    while (true) {
        co_await engine::WaitRealSeconds{1.0};
        if (AppStateModel && AppStateModel->IsInPostLoginState()) {
            // Computed from the clock, not counted up by one, so a late wake-up loses no time.
            timestamp.SetValue(LocalTimestamp() - localTimeToServerTimeDifference_);
        }
    }
}

}  // namespace baize::core

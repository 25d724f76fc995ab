#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "common/values/NotifiableValue.h"
#include "engine/event/Connection.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Lifetime.h"

namespace baize::inject {
class Injector;
}
namespace baize::engine {
class RoutineScheduler;
}

namespace baize::core {

class AppStateModel;

// The server's clock in whole Unix seconds. After login it advances from the local clock once a
// second; each time the server sends its time the offset to the local clock is taken again.
class ServerTimeModel {
public:
    using Clock = std::function<std::int64_t()>;

    static constexpr std::chrono::sys_seconds UnixEpoch{};

    ServerTimeModel();
    ~ServerTimeModel();
    ServerTimeModel(const ServerTimeModel&) = delete;
    ServerTimeModel& operator=(const ServerTimeModel&) = delete;

    void Inject(inject::Injector& injector);
    // Starts the once-a-second tick on the routine runner.
    void PostConstruct();

    std::shared_ptr<engine::RoutineScheduler> RoutineRunner;
    std::shared_ptr<core::AppStateModel> AppStateModel;

    std::int64_t Timestamp() const { return timestamp.Value(); }
    // The server's time: listeners run when it differs, then the offset is taken anew.
    void SetTimestamp(std::int64_t value);

    // Local minus server time, in seconds.
    std::int64_t LocalTimeToServerTimeDifference() const {
        return localTimeToServerTimeDifference_;
    }

    // The device's Unix time in whole seconds.
    static std::int64_t LocalTimestamp();
    // Replaces the device clock (tests); an empty clock restores the system clock.
    static void SetLocalClock(Clock clock);

    // The callback runs whenever the server time changes. Keep the connection to stay subscribed.
    [[nodiscard]] engine::Connection AddTickListener(std::function<void()> action);
    static void RemoveTickListener(engine::Connection& listener) { listener.Disconnect(); }

    common::NotifiableValue<std::int64_t> timestamp;

private:
    engine::Routine Tick();

    std::int64_t localTimeToServerTimeDifference_ = 0;
    engine::RoutineHandle tick_;
    engine::Lifetime lifetime_;
};

}  // namespace baize::core

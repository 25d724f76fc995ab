#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::common {
class ApplicationModel;
class IClock;
}  // namespace baize::common
namespace baize::core {
class StartSessionSignal;
}
namespace baize::engine {
class IPreferences;
}
namespace baize::inject {
class Injector;
}

namespace baize::shell {

// Once the loader has finished, counts this run at its first session start: "DeviceRunsCount"
// goes up by one (into ApplicationModel.DeviceRuns too) and the first run's local time is kept
// as "FirstRunTimestamp". Later session starts of the run count nothing.
class FirstApplicationEnterCommand : public inject::Command {
public:
    static constexpr const char* kDeviceRunsCountKey = "DeviceRunsCount";
    static constexpr const char* kFirstRunTimestampKey = "FirstRunTimestamp";

    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<core::StartSessionSignal> StartSessionSignal;
    std::shared_ptr<common::ApplicationModel> ApplicationModel;
    std::shared_ptr<engine::IPreferences> Preferences;
    std::shared_ptr<common::IClock> Clock;

    void GetDeviceRunsCount();
};

}  // namespace baize::shell

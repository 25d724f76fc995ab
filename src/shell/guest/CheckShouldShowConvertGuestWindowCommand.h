#pragma once

#include <memory>
#include <optional>

#include "core/models/GuestConversionWindowContext.h"
#include "core/state/AppStateTable.h"
#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::engine {
class TweenManager;
}
namespace baize::core {
class AppStateModel;
class ConvertGuestWindowModel;
class FeaturesAvailabilityModel;
class ShowConvertGuestWindowSignal;
}  // namespace baize::core

namespace baize::shell {

// On a change to one of the lobby's choice screens, offers a guest to link the account: after a
// purchase at once, else after enough games half a second later (real time). The offer is
// marked as shown when it is decided, so each is made once per device.
class CheckShouldShowConvertGuestWindowCommand : public inject::Command {
public:
    static constexpr float kAfterGamesDelay = 0.5f;

    void SetPayload(const core::AppStateChangedArgs& change) { args = change; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<core::ConvertGuestWindowModel> ConvertGuestWindowModel;
    std::shared_ptr<core::ShowConvertGuestWindowSignal> ShowConvertGuestWindowSignal;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::FeaturesAvailabilityModel> FeaturesAvailabilityModel;
    std::shared_ptr<engine::TweenManager> Tweens;

    std::optional<core::AppStateChangedArgs> args;
    core::GuestConversionWindowContext conversionContext =
        core::GuestConversionWindowContext::AFTER_BUY;
};

}  // namespace baize::shell

#pragma once

#include <memory>

#include "common/values/NotifiableValue.h"
#include "engine/event/Connection.h"
#include "engine/scene/Lifetime.h"

namespace baize::inject {
class Injector;
}
namespace baize::engine {
class TweenManager;
}
namespace baize::core {
class IPlayerService;
}

namespace baize::shell {

// The player's switches kept by the server, plus whether the settings window is open. Never
// stored on the device: they arrive with the game state and go back in one upload once the
// player has left them alone for two seconds.
class SettingsModel {
public:
    // Quiet time after the last change before the switches are uploaded (unscaled seconds).
    static constexpr float UploadDelay = 2.0f;

    SettingsModel();
    SettingsModel(const SettingsModel&) = delete;
    SettingsModel& operator=(const SettingsModel&) = delete;

    void Inject(inject::Injector& injector);

    std::shared_ptr<core::IPlayerService> PlayerService;

    common::NotifiableValue<bool> SettingsDisplayed{false};
    common::NotifiableValue<bool> MusicEnabled{true};
    common::NotifiableValue<bool> SoundEnabled{true};
    common::NotifiableValue<bool> ChatEnabled{true};
    common::NotifiableValue<bool> AutoReconnectEnabled{true};
    common::NotifiableValue<bool> LeftHand{false};
    common::NotifiableValue<bool> WebAiming{false};

    // Mouse aiming is never offered: the table always uses the touch controls.
    bool IsCanWebAiming() const { return false; }

private:
    void OnSettingChanged();
    void OnUploadDelayExpired();

    std::shared_ptr<engine::TweenManager> tweens_;
    engine::ConnectionSet connections_;
    engine::Lifetime lifetime_;
};

}  // namespace baize::shell

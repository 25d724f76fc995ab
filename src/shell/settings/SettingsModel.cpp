/*
 * Watches the six player switches and uploads them together after a quiet period.
 * SettingsDisplayed is not watched, so opening the window uploads nothing.
 */
#include "shell/settings/SettingsModel.h"

#include "core/services/IPlayerService.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"

namespace baize::shell {

SettingsModel::SettingsModel() {
    for (auto* value : {&MusicEnabled, &SoundEnabled, &ChatEnabled, &AutoReconnectEnabled,
                        &LeftHand, &WebAiming}) {
        connections_ += value->ValueChanged.Subscribe([this] { OnSettingChanged(); });
    }
}

void SettingsModel::Inject(inject::Injector& injector) {
    PlayerService = injector.TryGet<core::IPlayerService>();
    tweens_ = injector.Get<engine::TweenManager>();
}

void SettingsModel::OnSettingChanged() {
    if (!tweens_) {
        return;  // not injected yet: nothing to upload through
    }
    // Each change restarts the wait: changes at 0 s and 1.5 s give one upload at 3.5 s.
    tweens_->KillByTarget(this);
    tweens_->DelayedCall(UploadDelay, [this] { OnUploadDelayExpired(); })
        .SetTarget(this, lifetime_.Watch());
}

void SettingsModel::OnUploadDelayExpired() {
    // The service is optional (TryGet). The switches are read now, not when they changed, so the
    // latest values go out.
    if (PlayerService) {
        PlayerService->SetSettings(MusicEnabled, SoundEnabled, ChatEnabled, AutoReconnectEnabled,
                                   LeftHand, WebAiming);
    }
}

}  // namespace baize::shell

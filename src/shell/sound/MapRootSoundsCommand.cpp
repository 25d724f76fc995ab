/*
 * Connects the button click signal to the sound system; Inject has to fetch both before Execute
 * subscribes.
 */
#include "shell/sound/MapRootSoundsCommand.h"

#include "core/signals/WindowSignals.h"
#include "inject/Injector.h"
#include "shell/sound/SoundSystem.h"

namespace baize::shell {

void MapRootSoundsCommand::Inject(inject::Injector& injector) {
    SoundSystem = injector.Get<shell::SoundSystem>();
    PlayButtonClickSoundSignal = injector.Get<core::PlayButtonClickSoundSignal>();
}

void MapRootSoundsCommand::Execute() {
    // The system is a scene component: the listener holds it weakly.
    engine::Ref<shell::SoundSystem> sounds(SoundSystem.get());
    // Releasing the returned connection leaves the listener attached after this command is gone.
    PlayButtonClickSoundSignal
        ->AddListener([sounds] {
            // Clicks after the sound system's destruction are ignored.
            if (auto* system = sounds.Get()) {
                system->PlaySound("click", 1.0f, 0.0f);
            }
        })
        .Release();
}

}  // namespace baize::shell

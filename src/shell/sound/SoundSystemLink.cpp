/*
 * Forwards Init to the sound system found through a weakly held injector; an expired injector and
 * an absent binding end in the same logged error.
 */
#include "shell/sound/SoundSystemLink.h"

#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "shell/sound/SoundSystem.h"

namespace baize::shell {

void SoundSystemLink::Init() {
    auto injector = injector_.lock();
    auto system = injector ? injector->TryGet<SoundSystem>() : nullptr;
    if (!system) {
        engine::Log::Error("SoundSystem is not bound: the global services are missing");
        return;
    }
    system->Init();
}

}  // namespace baize::shell

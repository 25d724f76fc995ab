/*
 * Sets SDL hints at override priority, which beats the environment variables of the same settings
 * and hints set at lower priority.
 */
#include "engine/render/SdlRuntime.h"

#include <SDL.h>

namespace baize::engine {

void SdlRuntime::UseHeadlessDrivers() {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
}

void SdlRuntime::UseSoftwareRendering() {
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
}

}  // namespace baize::engine

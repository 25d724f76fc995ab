#pragma once

namespace baize::engine {

// Process-wide SDL settings, made in code so that a run never depends on the environment.
class SdlRuntime {
public:
    // Drivers that need no display and no sound card (tests, servers, CI). Call before the first
    // window or sound pool is made; overrides SDL_VIDEODRIVER and SDL_AUDIODRIVER.
    static void UseHeadlessDrivers();
    // The software renderer, pixel-identical on every driver: for golden images.
    static void UseSoftwareRendering();
};

}  // namespace baize::engine

/*
 * Stops the engine after a last attempt to save the stored preferences.
 */
#include "shell/back/ApplicationQuit.h"

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/prefs/IPreferences.h"
#include "inject/Injector.h"

namespace baize::shell {

void EngineApplicationQuit::Inject(inject::Injector& injector) {
    Engine = injector.Get<engine::Engine>();
    Preferences = injector.TryGet<engine::IPreferences>();
}

void EngineApplicationQuit::Quit() {
    engine::Log::Info("Quitting on the player's request");
    // Saving comes before the stop request. A failed save is logged and does not hold up the quit,
    // and without preferences the step is skipped.
    if (Preferences && !Preferences->Save()) {
        engine::Log::Error("The stored preferences could not be saved before quitting");
    }
    Engine->Quit();
}

}  // namespace baize::shell

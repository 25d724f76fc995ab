/*
 * Sets up the lobby's services, signals and table commands, then brings its scene to life.
 * Construction calls Start; MapBindings provides what Launch needs, since Launch spawns the view's
 * templates with the injector and fetches the start signal from it. Destruction dispatches the
 * close signal.
 */
#include "lobby/LobbyContext.h"

#include "common/spawn/SceneObjectHelper.h"
#include "core/services/IFindGameService.h"
#include "core/signals/LobbySignals.h"
#include "core/signals/MatchmakingSignals.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "lobby/OpenTableCommands.h"
#include "session/services/FindGameService.h"

namespace baize::lobby {

using inject::Scope;

// Start is called here and not left to the base constructor, where virtual calls would not yet
// reach this class's overrides.
LobbyContext::LobbyContext(inject::ContextView& view) : inject::Context(&view) {
    Start();
}

LobbyContext::~LobbyContext() {
    // An exception leaving a destructor would end the program, so a failure in the lookup or in a
    // close listener is logged instead.
    try {
        if (auto close = GetInjector().TryGet<core::LobbyCloseSignal>()) {
            close->Dispatch();
        }
    } catch (const std::exception& error) {
        engine::Log::Error("Lobby close: ", error.what());
    }
}

void LobbyContext::MapBindings() {
    inject::Injector& injector = GetInjector();
    // The find-game service listens to the root's close signal: a lobby-only one would never
    // reach it.
    if (!injector.HasBinding<core::LobbyCloseSignal>()) {
        // Fallback for an injector that has no close signal to offer; the destructor's lookup then
        // finds this local one.
        injector.BindSingleton<core::LobbyCloseSignal>(Scope::Local);
    }
    injector.BindSingleton<core::IFindGameService, session::FindGameService>(Scope::Local);
    injector.BindSingleton<core::LobbyStartSignal>(Scope::Local);
    injector.BindSingleton<core::OpenTutorialSignal>(Scope::Local);
    inject::ICommandBinder& commands = GetCommandBinder();
    commands.Bind<core::CreateTableSignal>().To<CreateTableCommand>();
    commands.Bind<core::OpenPracticeSignal>().To<OpenPracticeCommand>();
    commands.Bind<core::OpenTutorialSignal>().To<OpenTutorialCommand>();
}

void LobbyContext::Launch() {
    // A view that is not a scene component has no object to spawn into, so neither the spawning
    // nor the start signal takes place.
    auto* view = dynamic_cast<engine::Component*>(View());
    if (!view) {
        return;
    }
    inject::Injector& injector = GetInjector();
    common::SceneObjectHelper::InjectAndSpawnSubTemplates(view->Object(), injector);
    // Held weakly, as the lobby may end before the delayed call runs; the call is also tied to the
    // view as its owner.
    std::weak_ptr<core::LobbyStartSignal> started = injector.Get<core::LobbyStartSignal>();
    view->GetEngine()
        .Tweens()
        .DelayedCall(0.0f,
                     [started] {
                         if (auto signal = started.lock()) {
                             signal->Dispatch();
                         }
                     })
        .SetOwner(view->Watch());
}

}  // namespace baize::lobby

#pragma once

#include "core/root/RootBindingExtensions.h"
#include "core/root/RootPlatform.h"

namespace baize::engine {
class Engine;
class SceneObject;
}  // namespace baize::engine

namespace baize::core {

// Hands the engine over to the application: registers the loading screen and creates the
// scene's root object with its RootContextView, which builds the root context and starts the
// loader, and the NetUpdater that polls the game-state connection for the whole run. Call once,
// before the first frame; then run the engine's frames.
class ClientBootstrap {
public:
    static constexpr const char* kRootObjectName = "Root";

    static engine::SceneObject& CreateRoot(engine::Engine& engine, RootPlatform platform,
                                           RootBindingExtensions extensions = {});
};

}  // namespace baize::core

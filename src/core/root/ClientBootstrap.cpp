#include "core/root/ClientBootstrap.h"

#include "core/loader/LoadingScreenTemplate.h"
#include "core/net/NetUpdater.h"
#include "core/root/RootContextView.h"
#include "engine/loop/Engine.h"

namespace baize::core {

engine::SceneObject& ClientBootstrap::CreateRoot(engine::Engine& engine, RootPlatform platform,
                                                 RootBindingExtensions extensions) {
    if (!engine.Templates().Contains(LoadingScreenTemplate::kPath)) {
        LoadingScreenTemplate::Register(engine.Templates());
    }
    auto& root = engine.GetScene().CreateObject(kRootObjectName);
    root.AddComponent<RootContextView>(platform, std::move(extensions));
    // Polls the game-state connection and runs its routines from the first frame to the end.
    root.AddComponent<NetUpdater>();
    return root;
}

}  // namespace baize::core

#pragma once

#include "common/spawn/SpawnRoles.h"
#include "engine/scene/Component.h"

namespace baize::engine {
class ObjectTemplate;
}

namespace baize::core {

// Chooses the game-specific variant of a placeholder; this client is the snooker one.
class AppTemplateSelector : public engine::Cloneable<AppTemplateSelector>,
                            public common::IBeforSpawner {
public:
    const engine::ObjectTemplate* snookerTemplate = nullptr;
    const engine::ObjectTemplate* poolTemplate = nullptr;

    void Apply() override;
};

// Chooses the platform variant of a placeholder; this client takes the phone layout.
class PlatformTemplateSelector : public engine::Cloneable<PlatformTemplateSelector>,
                                 public common::IBeforSpawner {
public:
    const engine::ObjectTemplate* androidTemplate = nullptr;
    const engine::ObjectTemplate* iOsTemplate = nullptr;
    const engine::ObjectTemplate* WebGL = nullptr;

    void Apply() override;
};

}  // namespace baize::core

#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"
#include "engine/scene/Component.h"

namespace baize::engine {
class ObjectTemplate;
}

namespace baize::shell {

class SettingsModel;

// Chooses the left- or right-handed variant for the spawner on its object when the tree is
// built; a later change of the switch shows the next time the tree is built.
class LeftHandInitializer
    : public engine::Cloneable<LeftHandInitializer, common::InjectedBehaviour>,
      public common::IBeforSpawner {
public:
    std::shared_ptr<SettingsModel> settingsModel;
    const engine::ObjectTemplate* Left = nullptr;
    const engine::ObjectTemplate* Right = nullptr;

    void Inject(inject::Injector& injector) override;
    void Apply() override;
};

// Mirrors its object horizontally for left-handed players.
class LeftHandRevertViewInitializer
    : public engine::Cloneable<LeftHandRevertViewInitializer, common::InjectedBehaviour>,
      public common::IBeforSpawner {
public:
    std::shared_ptr<SettingsModel> settingsModel;

    void Inject(inject::Injector& injector) override;
    void Apply() override;
};

}  // namespace baize::shell

#pragma once

#include <memory>

#include "common/pool/PoolGlobal.h"
#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"

namespace baize::common {

// A placeholder that takes its template from the pools and stays in place as the instance's
// parent; destroying it returns the instance to its pool.
class PoolSpawnerNew : public engine::Cloneable<PoolSpawnerNew, InjectedBehaviour>, public ISpawn {
public:
    std::shared_ptr<inject::Injector> Injector;
    engine::Ref<PoolGlobal> GlobalPool;

    void Inject(inject::Injector& injector) override;

    void Spawn() override;
    engine::SceneObject* CreatedInstance() const override { return createdInstance_.Get(); }
    const engine::ObjectTemplate* TemplateToInstantiate() const override { return template_; }
    void SetTemplateToInstantiate(const engine::ObjectTemplate* objectTemplate) override {
        template_ = objectTemplate;
    }

protected:
    void OnEnd() override;

private:
    const engine::ObjectTemplate* template_ = nullptr;
    engine::Ref<engine::SceneObject> createdInstance_;
};

}  // namespace baize::common

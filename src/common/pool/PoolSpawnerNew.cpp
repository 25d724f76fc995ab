/*
 * Fills a placeholder with an instance borrowed from its template's pool, and gives it back when
 * the placeholder ends. Inject has to run before Spawn, because it supplies both the pool table
 * and the injector handed on to the instance. Spawn records the instance so that OnEnd can return
 * it.
 */
#include "common/pool/PoolSpawnerNew.h"

#include "common/spawn/SceneObjectHelper.h"
#include "common/spawn/TemplateSpawner.h"
#include "engine/template/ObjectTemplate.h"
#include "inject/Injector.h"

namespace baize::common {

void PoolSpawnerNew::Inject(inject::Injector& injector) {
    Injector = injector.Get<inject::Injector>();
    if (auto global = injector.Get<PoolGlobal>()) {
        GlobalPool = engine::Ref<PoolGlobal>(*global);
    }
}

void PoolSpawnerNew::Spawn() {
    if (!template_ || !GlobalPool) {
        return;
    }
    Pool& pool = GlobalPool->GetPool(template_);
    std::weak_ptr<inject::Injector> weakInjector = Injector;
    // Pooled instances were made with the root injector: give them this context's objects.
    engine::SceneObject& instance = pool.GetPooledObject([weakInjector](engine::SceneObject& o) {
        // The callback holds the injector weakly, so it cannot prolong the injector's life; once
        // that is gone, this step is skipped.
        if (auto injector = weakInjector.lock()) {
            SceneObjectHelper::Reinject(o, *injector);
        }
    });
    createdInstance_ = engine::Ref<engine::SceneObject>(instance);
    instance.SetParent(&Object(), false);
    instance.SetLocalPosition({});
    instance.SetLocalRotation(engine::Quaternion::Identity());
    instance.SetLocalScale(engine::Vector3::One());
    // Has to follow the resets: with a rectangle layout on both sides it replaces the identity
    // rotation by the template root's.
    SceneObjectHelper::CloneRectLayout(template_->Root(), instance);
    RunInitializers(Object(), instance);
}

void PoolSpawnerNew::OnEnd() {
    engine::SceneObject* instance = createdInstance_.Get();
    if (instance && template_ && GlobalPool) {
        GlobalPool->GetPool(template_).ReturnPooledObject(instance);
    }
}

}  // namespace baize::common

/*
 * Keeps a pool for each template, matched by the template's address, made ahead by PreCreatePool
 * or on demand by GetPool. The injector has to be set before either can create one.
 * PrecreateObjectsFromPool fills only pools already in the mapping, so it belongs after
 * PreCreatePool.
 */
#include "common/pool/PoolGlobal.h"

#include <stdexcept>

#include "common/spawn/SceneObjectHelper.h"
#include "engine/log/Log.h"
#include "engine/template/ObjectTemplate.h"
#include "inject/Injector.h"

namespace baize::common {

void PoolGlobal::Inject(inject::Injector& injector) {
    Injector = injector.Get<inject::Injector>();
}

Pool& PoolGlobal::GetPool(const engine::ObjectTemplate* objectTemplate) {
    if (!objectTemplate) {
        throw std::invalid_argument("GetPool without a template");
    }
    for (auto& [key, pool] : PoolMapping) {
        // An entry whose pool has been destroyed is passed over; CreatePool then puts the new pool
        // in that same entry.
        if (key == objectTemplate && pool) {
            return *pool;
        }
    }
    // A count of 0 means nothing is prespawned; the pool creates objects as they are asked for.
    CreatePool(objectTemplate, 0);
    for (auto& [key, pool] : PoolMapping) {
        if (key == objectTemplate && pool) {
            return *pool;
        }
    }
    // CreatePool reports its failures only in the log, so a second search without a match is how
    // they surface here.
    throw std::runtime_error("The base pool template of PoolGlobal has no Pool");
}

void PoolGlobal::CreatePool(const engine::ObjectTemplate* objectTemplate, int count) {
    if (!objectTemplate) {
        return;
    }
    if (!basePoolTemplate || !Injector) {
        engine::Log::Error("PoolGlobal cannot create a pool for ", objectTemplate->Name(),
                           ": no base pool template or injector");
        return;
    }
    engine::SceneObject& poolObject =
        SceneObjectHelper::InstantiateWithSubTemplates(*basePoolTemplate, *Injector);
    poolObject.SetParent(&Object(), true);
    poolObject.SetName(objectTemplate->Name() + "Pool");
    Pool* pool = poolObject.GetComponentInChildren<Pool>(true);
    if (!pool) {
        engine::Log::Error("The base pool template has no Pool component");
        return;
    }
    pool->Injector = Injector;
    pool->Template = objectTemplate;
    pool->baseCount = count;
    // Reusing the entry keeps one per template, so a search never meets a stale duplicate.
    for (auto& entry : PoolMapping) {
        if (entry.first == objectTemplate) {
            entry.second = engine::Ref<Pool>(*pool);
            return;
        }
    }
    PoolMapping.emplace_back(objectTemplate, engine::Ref<Pool>(*pool));
}

engine::Routine PoolGlobal::PreCreatePool() {
    // The routine is suspended between steps, and a change to the member list meanwhile would
    // invalidate the loop's iterators; hence the copy.
    const auto definitions = poolDefinitions;
    for (const auto& definition : definitions) {
        CreatePool(definition.Template, definition.numberToPrespawn);
        co_await engine::NextFrame{};
    }
}

engine::Routine PoolGlobal::PrecreateObjectsFromPool() {
    // Also a copy, so pools added while this runs are not filled.
    const auto pools = PoolMapping;
    for (const auto& entry : pools) {
        if (Pool* pool = entry.second.Get()) {
            // Waiting here fills one pool completely before the next starts.
            co_await StartRoutine(pool->CreateRoutine());
        }
    }
}

}  // namespace baize::common

#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "common/pool/Pool.h"
#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"

namespace baize::common {

// One pre-created pool: its template and how many instances the pre-fill creates.
struct PoolGlobalDefinition {
    const engine::ObjectTemplate* Template = nullptr;
    int numberToPrespawn = 0;
};

// The application's pools, one per template.
class PoolGlobal : public engine::Cloneable<PoolGlobal, InjectedBehaviour>, public IBindable {
public:
    std::shared_ptr<inject::Injector> Injector;
    const engine::ObjectTemplate* basePoolTemplate = nullptr;
    std::vector<PoolGlobalDefinition> poolDefinitions;
    // Template to pool, in the order the pools were first created.
    std::vector<std::pair<const engine::ObjectTemplate*, engine::Ref<Pool>>> PoolMapping;

    void Inject(inject::Injector& injector) override;

    // The template's pool, created empty when there is none. std::invalid_argument without a
    // template.
    Pool& GetPool(const engine::ObjectTemplate* objectTemplate);
    // Nothing without a template. A new pool object under this one, replacing an earlier pool
    // of the same template in the table.
    void CreatePool(const engine::ObjectTemplate* objectTemplate, int count);
    // One definition per frame.
    engine::Routine PreCreatePool();
    // Each pool's instances, one per frame, pool after pool.
    engine::Routine PrecreateObjectsFromPool();
};

}  // namespace baize::common

#pragma once

#include <memory>

#include "common/format/ScreenDataModel.h"
#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"

namespace baize::engine {
class ObjectTemplate;
}

namespace baize::common {

// A pair of template variants by screen width class.
struct ResolutionBasedTemplates {
    const engine::ObjectTemplate* Wide = nullptr;
    const engine::ObjectTemplate* Narrow = nullptr;
};

// Chooses the spawner's template by screen size and width class.
class ScreenClassificationSelector
    : public engine::Cloneable<ScreenClassificationSelector, InjectedBehaviour>,
      public IBeforSpawner {
public:
    std::shared_ptr<ScreenDataModel> screenDataModel;
    ResolutionBasedTemplates Big;
    ResolutionBasedTemplates Small;

    void Inject(inject::Injector& injector) override;
    void Apply() override;
};

// Keeps the spawner's own template in this build.
class NotZentrigSelector : public engine::Cloneable<NotZentrigSelector, InjectedBehaviour>,
                           public IBeforSpawner {
public:
    const engine::ObjectTemplate* Zentrig = nullptr;
    const engine::ObjectTemplate* Other = nullptr;

    void Apply() override {}
};

}  // namespace baize::common

#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace baize::inject {
class Injector;
}

namespace baize::common {

// Registers the IBindable components of its object (and optionally the object itself, by
// name) in the nearest context above it, or the root context; unbinds them when destroyed.
class DynamicBinder : public engine::Cloneable<DynamicBinder> {
public:
    bool SerializeScripts = true;
    bool SerializeParentObject = false;
    bool BindAcrossContexts = false;

    void AutoBind();
    // The injector it bound into; null until it has bound.
    std::shared_ptr<inject::Injector> UsedInjector() const { return injector_.lock(); }

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<inject::Injector> FindInjector() const;
    std::weak_ptr<inject::Injector> injector_;
    bool bound_ = false;
};

}  // namespace baize::common

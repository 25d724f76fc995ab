#pragma once

#include "inject/CommandBinding.h"
#include "inject/Context.h"

namespace baize::core {

class ConfigurableMVCSContext;

// Adds the bindings of one concern (shared table parts, a game family, a mode of play) to a
// configurable context. Several configurators may add commands to the same signal.
class AbstractContextConfigurator {
public:
    virtual ~AbstractContextConfigurator() = default;

    virtual void MapBindings(ConfigurableMVCSContext& context) = 0;

protected:
    // Appends command V to the context's own binding of signal T, creating a parallel binding
    // when there is none yet. Bindings of other contexts (the root's) are not touched.
    template <class T, class V>
    inject::TypedCommandBinding<T>& AddComandBinding(inject::Context& context) const {
        auto& binder = context.GetCommandBinder();
        auto* binding = binder.GetBinding<T>();
        if (!binding) {
            binding = &binder.Bind<T>();
        }
        return binding->template To<V>();
    }
};

}  // namespace baize::core

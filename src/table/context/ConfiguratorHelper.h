#pragma once

#include <memory>

#include "inject/Context.h"
#include "inject/Injector.h"

namespace baize::table {

class ConfiguratorHelper {
public:
    // Wraps the context's binding of T in a decorator V: V is created and injected while the old
    // binding is in force (so its own T property receives the object it decorates), then T is
    // bound to the decorator itself. The context's own binding of T is replaced; a binding of
    // the root is shadowed, never removed.
    template <class T, class V>
    static std::shared_ptr<V> DecorateAndBind(inject::Context& context) {
        auto& injector = context.GetInjector();
        auto decorator = injector.Create<V>();
        injector.BindValue<T>(decorator);
        return decorator;
    }
};

}  // namespace baize::table

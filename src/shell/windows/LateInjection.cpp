/*
 * An injector is looked up from the component's own object; when none is found the component stays
 * uninjected, so callers must still check their dependencies.
 */
#include "shell/windows/LateInjection.h"

#include "inject/Injector.h"

namespace baize::shell {

void LateInjection::Ensure(common::InjectedBehaviour& component, bool injected) {
    if (injected) {
        return;
    }
    if (auto injector = common::InjectedBehaviour::FindInjector(component.Object())) {
        component.InjectWith(*injector);
    }
}

}  // namespace baize::shell

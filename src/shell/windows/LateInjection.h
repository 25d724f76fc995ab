#pragma once

#include "common/spawn/InjectedBehaviour.h"

namespace baize::shell {

// Window parts that dispatch on Activate can be activated by the stack in the frame they were
// created, before they start (when they are injected). They fetch their dependencies then.
class LateInjection {
public:
    // Injects the component from its nearest context unless `injected`.
    static void Ensure(common::InjectedBehaviour& component, bool injected);
};

}  // namespace baize::shell

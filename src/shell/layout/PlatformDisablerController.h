#pragma once

#include "engine/scene/Component.h"
#include "shell/layout/RuntimePlatform.h"

namespace baize::shell {

// Deactivates its object when created on the platform it names.
class PlatformDisablerController : public engine::Cloneable<PlatformDisablerController> {
public:
    RuntimePlatform Platform = RuntimePlatform::Android;

protected:
    void OnCreate() override;
};

}  // namespace baize::shell

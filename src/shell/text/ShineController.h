#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class Image;
}

namespace baize::shell {

// A light stripe that sweeps across its parent now and then: after initialDelay (real time),
// endlessly: wait interval, show the stripe, slide it from its place x0 to -x0 in duration, hide
// it and put it back.
class ShineController : public engine::Cloneable<ShineController> {
public:
    float duration = 0.8f;
    float interval = 4.0f;
    float initialDelay = 0.0f;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void StartSweeping(float x0);

    engine::Ref<engine::Image> View;
};

}  // namespace baize::shell

#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class Image;
}

namespace baize::shell {

// An endless pulse of the image on its object: alpha to Out in 1 s, back to In in 1 s, both
// easing in on a sine.
class RepeatFadeInOutController : public engine::Cloneable<RepeatFadeInOutController> {
public:
    static constexpr float kHalfPeriod = 1.0f;

    float Out = 0.0f;
    float In = 1.0f;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Image> View;
};

}  // namespace baize::shell

#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class CanvasGroup;
}

namespace baize::shell {

// One fade of the object's canvas group when it starts: initialAlpha, then to endingAlpha in
// `time` seconds after `delay`. Nothing without a canvas group.
class FadeController : public engine::Cloneable<FadeController> {
public:
    float delay = 0.0f;
    float time = 0.0f;
    float initialAlpha = 0.0f;
    float endingAlpha = 1.0f;

protected:
    void Start() override;
    void OnDestroy() override;

    void Fade(float from, float to);

private:
    engine::Ref<engine::CanvasGroup> group;
};

// The fade from 0 to 1.
class FadeInController : public engine::Cloneable<FadeInController, FadeController> {
protected:
    void Start() override { Fade(0.0f, 1.0f); }
};

}  // namespace baize::shell

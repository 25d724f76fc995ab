#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace baize::engine {
class Button;
}

namespace baize::shell {

class VocabularyTextSetter;

// Clicks its button by itself once WaitingTime seconds have run out, showing the whole seconds
// left after the button's text; any click, the automatic one too, stops the count.
class WaitingButtonController : public engine::Cloneable<WaitingButtonController> {
public:
    float WaitingTime = 5.0f;

protected:
    void Start() override;

private:
    void ShowCount();
    void StartCountdown();
    void Stop();

    engine::Ref<engine::Button> button;
    engine::Ref<VocabularyTextSetter> textSetter;
    engine::NotCloned<engine::Tween> countdown_;
};

}  // namespace baize::shell

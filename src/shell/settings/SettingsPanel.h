#pragma once

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class CanvasGroup;
}

namespace baize::shell {

// The small settings panel that slides down under a screen's settings button. It starts hidden
// and inactive; its mediator shows and hides it.
class SettingsPanel : public engine::Cloneable<SettingsPanel, common::InjectedBehaviour> {
public:
    static constexpr float animationTime = 0.5f;

    bool isShown = false;
    // Anchored y when shown; when hidden, the y it had at start.
    float shownPosition = -174.9f;
    float hiddenPosition = 0.0f;

    // Slides to the shown place and fades in, active at once.
    void Show();
    // Slides back and fades out; inactive once the slide has ended. A Show before then keeps
    // it active.
    void Hide();
    void Toggle();
    void HideIfShown();

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    void KillTweens();

    engine::Ref<engine::CanvasGroup> group_;
};

}  // namespace baize::shell

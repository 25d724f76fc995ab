#pragma once

#include <memory>
#include <string>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Vector.h"
#include "shell/layout/Anchor.h"

namespace baize::engine {
class CanvasGroup;
}

namespace baize::shell {

class TooltipFactory;

// On a button: shows a tooltip beside it with a fade, optionally hides it after a while, and
// removes it. Showing again while a bubble exists makes a second one and forgets the first;
// callers ask TooltipVisible first.
class ButtonTooltipController
    : public engine::Cloneable<ButtonTooltipController, common::InjectedBehaviour> {
public:
    static constexpr float kFadeTime = 0.5f;

    // Template-set.
    std::string tooltipIds;
    engine::Vector2 tooltipPosition;
    AnchorHorizontal anchroHorizontal = AnchorHorizontal::CENTER;
    AnchorVertical anchroVertical = AnchorVertical::TOP;

    std::shared_ptr<shell::TooltipFactory> TooltipFactory;

    void Inject(inject::Injector& injector) override;

    void ShowTooltip();
    // Shown, then hidden after TooltipAnimationSpeed::ShowDurationNormal of real time.
    void ShowTooltipWithTimeout();
    // Fades out and destroys the bubble; nothing without one.
    void HideTooltip();
    void DestroyTooltip();
    bool TooltipVisible() const { return tooltipVisible_; }

    // The bubble while it exists.
    engine::SceneObject* Tooltip() const { return tooltip_.Get(); }

private:
    engine::Ref<engine::SceneObject> tooltip_;
    engine::Ref<engine::CanvasGroup> tooltipCanvasGroup_;
    bool tooltipVisible_ = false;
};

}  // namespace baize::shell

/*
 * Moves the panel between its anchor origin and a point one panel size away on the chosen side.
 * AnimationIn and AnimationOut return the slide for the caller to follow, while Deactivate makes
 * the same exit without a tween. Hooks are looked up below the content component's object, and
 * both exits run the closing ones. Without a panel no slide is made.
 */
#include "shell/windows/SimpleWindowAnimations.h"

#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "shell/windows/WindowAnimationModel.h"

namespace baize::shell {

namespace {

constexpr float kSlide = WindowAnimationModel::AnimationSpeed::Fast;

}  // namespace

engine::SceneObject* SimpleWindowAnimations::Panel() const {
    const common::GetContent* content = Content.Get();
    return content ? content->Content.Get() : nullptr;
}

// For a 300 by 200 panel, LEFT gives (-300, 0) and BOTTOM gives (0, -200). A missing panel or one
// without a rect layout gives zero.
engine::Vector2 SimpleWindowAnimations::OffScreenOffset() const {
    engine::SceneObject* panel = Panel();
    if (panel == nullptr || !panel->HasRectLayout()) {
        return {};
    }
    const engine::LayoutRect rect = panel->ResolvedRect();
    switch (Side) {
    case Side::LEFT:
        return {-rect.width, 0.0f};
    case Side::TOP:
        return {0.0f, rect.height};
    case Side::RIGHT:
        return {rect.width, 0.0f};
    case Side::BOTTOM:
        return {0.0f, -rect.height};
    }
    return {};
}

engine::Tween SimpleWindowAnimations::AnimationIn() {
    engine::SceneObject* panel = Panel();
    if (panel == nullptr) {
        return {};
    }
    auto& tweens = GetEngine().Tweens();
    // The panel must be outside before the tween is made, since the slide home starts from where
    // it stands.
    panel->AddRectLayout().anchoredPosition = OffScreenOffset();
    // Not tagged: completing the slide on destruction must not run the opening hooks.
    engine::Ref<SimpleWindowAnimations> self = *this;
    // Waits as long as the slide lasts. The reference is tested when the call fires, as the
    // component may be gone by then.
    tweens.DelayedCall(kSlide, [self] {
        const common::GetContent* content = self ? self->Content.Get() : nullptr;
        if (content == nullptr) {
            return;
        }
        for (auto* hook :
             content->Object().GetComponentsInChildren<IAfterWindowAnimationIn>(false)) {
            hook->AfterAnimationIn();
        }
    });
    return tweens.MoveAnchored(*panel, {0.0f, 0.0f}, kSlide)
        .SetIgnoreTimeScale(true)
        .SetOwner(Watch());
}

engine::Tween SimpleWindowAnimations::AnimationOut() {
    engine::SceneObject* panel = Panel();
    if (panel == nullptr) {
        return {};
    }
    AfterAnimationOut();
    return GetEngine()
        .Tweens()
        .MoveAnchored(*panel, OffScreenOffset(), kSlide)
        .SetIgnoreTimeScale(true)
        .SetOwner(Watch());
}

void SimpleWindowAnimations::Deactivate() {
    if (engine::SceneObject* panel = Panel()) {
        panel->AddRectLayout().anchoredPosition = OffScreenOffset();
    }
    AfterAnimationOut();
}

void SimpleWindowAnimations::AfterAnimationOut() {
    if (const common::GetContent* content = Content.Get()) {
        for (auto* hook :
             content->Object().GetComponentsInChildren<IAfterWindowAnimationOut>(false)) {
            hook->AfterAnimationOut();
        }
    }
}

void SimpleWindowAnimations::OnEnd() {
    // Reaches only the slides, which carry this component as owner; the delayed opening call has
    // none.
    GetEngine().Tweens().KillByOwner(*this, true);
}

}  // namespace baize::shell

/*
 * Turns the interactable flag, the press flag and the active state into one of three states, and
 * fades the target graphic to that state's colour. Pointer, enable and disable events and the
 * regular Update lead to UpdateState, which does nothing while the state is unchanged. Button adds
 * a click event behind the same IsInteractable test.
 */
#include "engine/ui/Selectable.h"

#include "engine/loop/Engine.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/Canvas.h"

namespace baize::engine {

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    UpdateState(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::EffectOn(Object()).interactable;
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button == 0 && IsInteractable()) {
        pressed_ = true;
        UpdateState(false);
    }
}

void Selectable::OnPointerUp(PointerEventData& /*data*/) {
    pressed_ = false;
    UpdateState(false);
}

void Selectable::OnDisable() {
    pressed_ = false;
    UpdateState(true);
}

void Selectable::RemapReferences(const ReferenceMap& map) {
    map.Remap(target_);
}

void Selectable::UpdateState(bool instant) {
    // Disabled wins over Pressed. SetInteractable(false) leaves pressed_ set, so a widget made
    // interactable again while still held goes back to Pressed.
    const State next = !IsInteractable() ? State::Disabled
                       : pressed_        ? State::Pressed
                                         : State::Normal;
    // applied_ is false until the first call, so that call sets the colour even though state_
    // already starts as Normal.
    if (next == state_ && applied_) {
        return;
    }
    state_ = next;
    applied_ = true;
    Graphic* graphic = target_.Get();
    if (!graphic) {
        return;
    }
    const Color color = next == State::Disabled  ? colors_.disabledColor
                        : next == State::Pressed ? colors_.pressedColor
                                                 : colors_.normalColor;
    // Only our own transition is replaced; other tweens of the graphic keep running.
    transition_->Kill();
    // The engine is asked for only in a live scene; without it there is no tween and the colour is
    // set at once.
    Engine* engine = GetScene().IsLive() ? &GetEngine() : nullptr;
    if (instant || !engine || colors_.fadeDuration <= 0.0f) {
        graphic->SetTransitionTint(color);
        return;
    }
    *transition_ = engine->Tweens()
                       .To(*graphic, &Graphic::TransitionTint, &Graphic::SetTransitionTint, color,
                           colors_.fadeDuration)
                       .SetIgnoreTimeScale(true)
                       .SetOwner(Watch());
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button == 0 && IsInteractable()) {
        onClick_->Invoke();
    }
}

}  // namespace baize::engine

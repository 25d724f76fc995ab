#pragma once

#include "engine/event/Event.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace baize::engine {

// Colours a selectable's target graphic takes in each state.
struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor = Color::FromRgba8(200, 200, 200);
    Color disabledColor = Color::FromRgba8(200, 200, 200, 128);
    float fadeDuration = 0.1f;
};

// Base of the interactive widgets: interactable flag (combined with the canvas groups above),
// pressed state, and colour transitions of the target graphic tweened on real time.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class State { Normal, Pressed, Disabled };

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Its own flag, the canvas groups above it, and being active and enabled.
    bool IsInteractable() const;
    State CurrentState() const { return state_; }

    Graphic* TargetGraphic() const { return target_.Get(); }
    void SetTargetGraphic(Graphic* graphic) { target_ = Ref<Graphic>(graphic); }
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { colors_ = colors; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void OnEnable() override { UpdateState(true); }
    void OnDisable() override;
    void Update() override { UpdateState(false); }
    void RemapReferences(const ReferenceMap& map) override;
    void UpdateState(bool instant);

    bool pressed_ = false;

private:
    bool interactable_ = true;
    Ref<Graphic> target_;
    ColorBlock colors_;
    State state_ = State::Normal;
    bool applied_ = false;
    NotCloned<Tween> transition_;
};

class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler {
public:
    [[nodiscard]] Connection AddOnClick(std::function<void()> listener) {
        return onClick_->Subscribe(std::move(listener));
    }
    Event<>& OnClick() { return *onClick_; }
    void OnPointerClick(PointerEventData& data) override;

private:
    NotCloned<Event<>> onClick_;
};

}  // namespace baize::engine

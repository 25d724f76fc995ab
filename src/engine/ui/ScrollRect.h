/*
 * Holds the settings and the running state of a scrolling view. Settings take effect at the next
 * drag event or Update, since the setters only store them and do not move the content. The
 * normalised setters do move it at once, and they stop the motion on their axis. Dragging,
 * velocity and the remembered positions are kept apart from the settings in NotCloned wrappers.
 */
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace baize::engine {

// Scrolls a content rectangle inside a viewport by dragging, with inertia after the release and
// elastic or clamped edges. Positions are normalised 0..1 per axis (0 left / bottom). Content
// smaller than the viewport is treated as filling it, so there is nothing to scroll.
class ScrollRect : public Cloneable<ScrollRect>,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    // Unrestricted applies no edge correction, Elastic lets the content past an edge and pulls it
    // back after release, and Clamped stops it at the edge.
    enum class MovementType { Unrestricted, Elastic, Clamped };

    SceneObject* Content() const { return content_.Get(); }
    void SetContent(SceneObject* content) { content_ = Ref<SceneObject>(content); }
    // The viewport; its own object when unset.
    SceneObject* Viewport() const;
    void SetViewport(SceneObject* viewport) { viewport_ = Ref<SceneObject>(viewport); }
    bool Horizontal() const { return horizontal_; }
    bool Vertical() const { return vertical_; }
    void SetAxes(bool horizontal, bool vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
    }
    MovementType Movement() const { return movement_; }
    void SetMovementType(MovementType type) { movement_ = type; }
    float Elasticity() const { return elasticity_; }
    // Smoothing time of the pull back to the edge: smaller is quicker, and values under 0.0001 act
    // as 0.0001.
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool inertia) { inertia_ = inertia; }
    // Fraction of the velocity left after one second.
    float DecelerationRate() const { return deceleration_; }
    // A rate of 1 keeps the speed unchanged, while 0 stops the content at the next Update after
    // release.
    void SetDecelerationRate(float rate) { deceleration_ = rate; }
    float ScrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float value) { scrollSensitivity_ = value; }

    Vector2 Velocity() const { return *velocity_; }
    // Has a visible effect only while not dragging, and on an axis within its edges only with
    // inertia on; otherwise the next Update sets it back to 0.
    void SetVelocity(Vector2 velocity) { *velocity_ = velocity; }
    void StopMovement() { *velocity_ = {}; }
    bool Dragging() const { return *dragging_; }

    Vector2 NormalizedPosition() const { return {NormalizedAlong(0), NormalizedAlong(1)}; }
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedAlong(0); }
    float VerticalNormalizedPosition() const { return NormalizedAlong(1); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAlong(0, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAlong(1, value); }

    // The listener receives the normalised position after the content has moved, whether by drag,
    // inertia or a setter.
    [[nodiscard]] Connection AddOnValueChanged(std::function<void(Vector2)> listener) {
        return onValueChanged_->Subscribe(std::move(listener));
    }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void Update() override;
    void RemapReferences(const ReferenceMap& map) override;

private:
    // An upright box in the viewport's local space; view and content must share that space to be
    // compared.
    struct Bounds {
        Vector2 min;
        Vector2 max;
        Vector2 Size() const { return max - min; }
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    float NormalizedAlong(int axis) const;
    void SetNormalizedAlong(int axis, float value);
    // Ignores the part of a move that lies along a locked axis, so callers may pass both.
    void SetContentPosition(Vector2 position);

    Ref<SceneObject> content_;
    Ref<SceneObject> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float deceleration_ = 0.135f;
    float scrollSensitivity_ = 1.0f;
    // Units a second along each axis, the same units as the content's anchoredPosition.
    NotCloned<Vector2> velocity_;
    NotCloned<bool> dragging_;
    // Pointer and content positions at the start of the drag; they belong together and are set in
    // the same call.
    NotCloned<Vector2> pointerStart_;
    NotCloned<Vector2> contentStart_;
    // Content position at the end of the last Update, from which the drag speed is measured.
    NotCloned<Vector2> previousPosition_;
    NotCloned<Event<Vector2>> onValueChanged_;
};

}  // namespace baize::engine

#pragma once

#include "engine/ui/Selectable.h"

namespace baize::engine {

// A value between a minimum and a maximum, set by pressing or dragging along the slider and
// shown by a fill rectangle (stretched to the value) and a handle (placed at it).
class Slider : public Cloneable<Slider, Selectable>, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole) {
        wholeNumbers_ = whole;
        Set(value_, false);
    }
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction) {
        direction_ = direction;
        UpdateVisuals();
    }

    float Value() const { return value_; }
    // Clamped to the range (and rounded with whole numbers); listeners hear changes only.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float value);

    SceneObject* FillRect() const { return fill_.Get(); }
    void SetFillRect(SceneObject* fill) {
        fill_ = Ref<SceneObject>(fill);
        UpdateVisuals();
    }
    SceneObject* HandleRect() const { return handle_.Get(); }
    void SetHandleRect(SceneObject* handle) {
        handle_ = Ref<SceneObject>(handle);
        UpdateVisuals();
    }

    [[nodiscard]] Connection AddOnValueChanged(std::function<void(float)> listener) {
        return onValueChanged_->Subscribe(std::move(listener));
    }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

protected:
    void RemapReferences(const ReferenceMap& map) override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    int Axis() const {
        return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
    }
    bool Reversed() const {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    Direction direction_ = Direction::LeftToRight;
    Ref<SceneObject> fill_;
    Ref<SceneObject> handle_;
    NotCloned<Event<float>> onValueChanged_;
};

}  // namespace baize::engine

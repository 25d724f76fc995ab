#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "common/values/NotifiableValue.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Vector.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/EventInterfaces.h"

namespace baize::table {

class CueModel;

// The size of a reference rectangle with its local scale: the spin panel's unit lengths.
engine::Vector2 ScaledRectSize(const engine::SceneObject& reference);

// Base of the spin panel's pooled markers: the cue model, and the following undone on return.
class SpinMarker : public common::InjectedBehaviour, public common::IPoolableBehaviour {
public:
    SpinMarker() = default;
    SpinMarker(const SpinMarker& other) : common::InjectedBehaviour(other) {}

    std::shared_ptr<table::CueModel> CueModel;

    void Inject(inject::Injector& injector) override;
    void OnReturnToPool() override { following_->Clear(); }

protected:
    engine::ConnectionSet& Following() { return *following_; }

private:
    engine::NotCloned<engine::ConnectionSet> following_;
};

// Pressing or dragging in the touch area chooses the spin point, kept within the allowed
// radius.
class SetDesiredTarget : public engine::Cloneable<SetDesiredTarget, common::InjectedBehaviour>,
                         public engine::IPointerDownHandler,
                         public engine::IDragHandler {
public:
    SetDesiredTarget() = default;
    SetDesiredTarget(const SetDesiredTarget& other) : Cloneable(other), target(other.target) {}

    std::shared_ptr<table::CueModel> CueModel;
    engine::Ref<engine::SceneObject> CameraObject;
    // The touch area; its pivot is the centre of the ball.
    engine::Ref<engine::SceneObject> target;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(target); }

    void OnPointerDown(engine::PointerEventData& data) override { UpdateDesiredTarget(data); }
    void OnDrag(engine::PointerEventData& data) override { UpdateDesiredTarget(data); }
    void UpdateDesiredTarget(const engine::PointerEventData& data);
};

// A marker placed at a point of the cue model (each coordinate in -1..1 of `restrictionArea`'s
// half size), following the point's changes.
class SpinPointMarker : public SpinMarker {
public:
    engine::Ref<engine::SceneObject> restrictionArea;
    engine::Ref<engine::SceneObject> target;

    void RemapReferences(const engine::ReferenceMap& map) override;
    void StartAfterPool() override;
    void refreshPosition();

protected:
    using Coordinate = common::NotifiableValue<double> table::CueModel::*;

    SpinPointMarker(Coordinate x, Coordinate y) : x_(x), y_(y) {}
    SpinPointMarker(const SpinPointMarker& other)
        : SpinMarker(other),
          restrictionArea(other.restrictionArea),
          target(other.target),
          x_(other.x_),
          y_(other.y_) {}

private:
    Coordinate x_;
    Coordinate y_;
};

// The chosen point's marker.
class PositionDesiredTarget : public engine::Cloneable<PositionDesiredTarget, SpinPointMarker> {
public:
    PositionDesiredTarget();
    PositionDesiredTarget(const PositionDesiredTarget& other) : Cloneable(other) {}
};

// The marker of the point the strike will really use.
class PositionTarget : public engine::Cloneable<PositionTarget, SpinPointMarker> {
public:
    PositionTarget();
    PositionTarget(const PositionTarget& other) : Cloneable(other) {}
};

// The line of the lowest point allowed now.
class PositionLimitLine : public engine::Cloneable<PositionLimitLine, SpinMarker> {
public:
    PositionLimitLine() = default;
    PositionLimitLine(const PositionLimitLine& other)
        : Cloneable(other), restrictedArea(other.restrictedArea) {}

    engine::Ref<engine::SceneObject> restrictedArea;

    void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(restrictedArea); }
    void StartAfterPool() override;
    void onValueChanged();
};

// The circle of the allowed radius, sized once when taken from the pool.
class ScaleRangeIndicator : public engine::Cloneable<ScaleRangeIndicator, SpinMarker> {
public:
    static constexpr float kMargin = 0.15f;

    ScaleRangeIndicator() = default;
    ScaleRangeIndicator(const ScaleRangeIndicator& other)
        : Cloneable(other), rangeIndicator(other.rangeIndicator) {}

    engine::Ref<engine::SceneObject> rangeIndicator;

    void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(rangeIndicator); }
    void StartAfterPool() override { setRestrictedDistance(); }
    void setRestrictedDistance();
};

// Dragging up raises the cue.
class SetCueAngle : public engine::Cloneable<SetCueAngle, common::InjectedBehaviour>,
                    public engine::IDragHandler {
public:
    static constexpr double kRadiansPerPixel = 0.0035;

    SetCueAngle() = default;
    SetCueAngle(const SetCueAngle& other) : Cloneable(other) {}

    std::shared_ptr<table::CueModel> CueModel;

    void Inject(inject::Injector& injector) override;
    void OnDrag(engine::PointerEventData& data) override;
};

// The side view: the cue meets the ball at the used point's height, tilted by the elevation.
class PositionCueAngle : public engine::Cloneable<PositionCueAngle, SpinMarker> {
public:
    static constexpr float kTiltOffsetDegrees = 5.0f;

    PositionCueAngle() = default;
    PositionCueAngle(const PositionCueAngle& other)
        : Cloneable(other), target(other.target), actualCue(other.actualCue) {}

    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::SceneObject> actualCue;

    void RemapReferences(const engine::ReferenceMap& map) override;
    void StartAfterPool() override;
    void repositionCue();
};

}  // namespace baize::table

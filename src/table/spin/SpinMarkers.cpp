/*
 * Links the spin panel's input and its markers through CueModel. SetDesiredTarget turns a pointer
 * position into a desired point and SetCueAngle turns a drag into an angle, while the pooled
 * markers read the model and place or scale scene objects to match. Points are measured in half
 * the scaled size of a reference rectangle, so 1 is that half size. The markers begin in
 * StartAfterPool, which needs the model injected first.
 */
#include "table/spin/SpinMarkers.h"

#include <cmath>
#include <numbers>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiGeometry.h"
#include "inject/Injector.h"
#include "table/models/CueModel.h"

namespace baize::table {

engine::Vector2 ScaledRectSize(const engine::SceneObject& reference) {
    const engine::LayoutRect rect = reference.ResolvedRect();
    const engine::Vector3 scale = reference.LocalScale();
    return {rect.width * scale.x, rect.height * scale.y};
}

namespace {

// (size x * x * 0.5, size y * y * 0.5) in the reference's units, keeping the object's z.
void PlaceRelative(engine::SceneObject* object, const engine::SceneObject* reference, double x,
                   double y) {
    if (!object || !reference) {
        return;
    }
    // For a scaled size of 100 by 100, the point (0.5, -1) lands at (25, -50).
    const engine::Vector2 size = ScaledRectSize(*reference);
    const float z = object->LocalPosition().z;
    object->SetLocalPosition(
        {size.x * static_cast<float>(x) * 0.5f, size.y * static_cast<float>(y) * 0.5f, z});
}

}  // namespace

void SpinMarker::Inject(inject::Injector& injector) {
    CueModel = injector.Get<table::CueModel>();
}

void SetDesiredTarget::Inject(inject::Injector& injector) {
    CueModel = injector.Get<table::CueModel>();
    CameraObject =
        engine::Ref<engine::SceneObject>(injector.TryGet<engine::SceneObject>("Main Camera").get());
}

void SetDesiredTarget::UpdateDesiredTarget(const engine::PointerEventData& data) {
    engine::SceneObject* area = target.Get();
    if (!area || !CueModel) {
        return;
    }
    // The conversion goes through the camera of the touch area's canvas.
    const auto local = engine::UiGeometry::ScreenPointToLocal(*area, data.position);
    const engine::Vector2 size = ScaledRectSize(*area);
    // The conversion can fail, and an area without size would mean dividing by zero below; either
    // way the previous point is kept.
    if (!local || size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    float nx = local->x / (size.x * 0.5f);
    float ny = local->y / (size.y * 0.5f);
    const float limit = CueModel->GetRestrictDesiredDistance();
    const float length = std::sqrt(nx * nx + ny * ny);
    // A point outside the limit is pulled back along its own direction: with a limit of 0.5, (0.6,
    // 0.8) has length 1 and becomes (0.3, 0.4).
    if (length > limit) {
        nx = nx / length * limit;
        ny = ny / length * limit;
    }
    CueModel->DesiredX.SetValue(static_cast<double>(nx));
    CueModel->DesiredY.SetValue(static_cast<double>(ny));
}

void SpinPointMarker::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(restrictionArea);
    map.Remap(target);
}

void SpinPointMarker::StartAfterPool() {
    // Dropping earlier subscriptions keeps a repeated start from refreshing the marker several
    // times per change.
    Following().Clear();
    if (!CueModel) {
        return;
    }
    // The coordinates are separate values that change one after the other, so both are watched and
    // the later refresh settles the final place.
    Following() += ((*CueModel).*x_).ValueChanged.Subscribe([this] { refreshPosition(); });
    Following() += ((*CueModel).*y_).ValueChanged.Subscribe([this] { refreshPosition(); });
    refreshPosition();
}

// Needs CueModel to be set; StartAfterPool checks that before it subscribes or calls this.
void SpinPointMarker::refreshPosition() {
    PlaceRelative(target.Get(), restrictionArea.Get(), ((*CueModel).*x_).Value(),
                  ((*CueModel).*y_).Value());
}

// The pointers to members choose which pair of model values the base class follows; PositionTarget
// differs only in passing HitX and HitY.
PositionDesiredTarget::PositionDesiredTarget()
    : Cloneable(&table::CueModel::DesiredX, &table::CueModel::DesiredY) {}

PositionTarget::PositionTarget() : Cloneable(&table::CueModel::HitX, &table::CueModel::HitY) {}

void PositionLimitLine::StartAfterPool() {
    Following().Clear();
    if (!CueModel) {
        return;
    }
    Following() += CueModel->MinHitY.ValueChanged.Subscribe([this] { onValueChanged(); });
    onValueChanged();
}

void PositionLimitLine::onValueChanged() {
    engine::SceneObject* area = restrictedArea.Get();
    if (!area) {
        return;
    }
    const engine::Vector2 size = ScaledRectSize(*area);
    const float z = Object().LocalPosition().z;
    // With a scaled height of 100, a MinHitY of -0.5 puts the line at -25, while the free value of
    // -2 puts it at -100, beyond the lower edge of an area with a central pivot.
    Object().SetLocalPosition(
        {0.0f, size.y * static_cast<float>(CueModel->MinHitY.Value()) * 0.5f, z});
}

void ScaleRangeIndicator::setRestrictedDistance() {
    engine::SceneObject* indicator = rangeIndicator.Get();
    if (!indicator || !CueModel) {
        return;
    }
    // The margin draws the range a little larger than the limit that SetDesiredTarget enforces:
    // 0.5 becomes a scale of 0.65.
    const float s = CueModel->GetRestrictDesiredDistance() + kMargin;
    indicator->SetLocalScale({s, s, s});
}

void SetCueAngle::Inject(inject::Injector& injector) {
    CueModel = injector.Get<table::CueModel>();
}

void SetCueAngle::OnDrag(engine::PointerEventData& data) {
    if (CueModel) {
        // The drag is added to the current angle, so 100 pixels upwards ask for 0.35 radians more.
        CueModel->SetAngle(CueModel->Angle() +
                           static_cast<double>(data.delta.y) * kRadiansPerPixel);
    }
}

void PositionCueAngle::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(target);
    map.Remap(actualCue);
}

void PositionCueAngle::StartAfterPool() {
    Following().Clear();
    if (!CueModel) {
        return;
    }
    Following() += CueModel->AngleChanged.Subscribe([this] { repositionCue(); });
    Following() += CueModel->HitX.ValueChanged.Subscribe([this] { repositionCue(); });
    Following() += CueModel->HitY.ValueChanged.Subscribe([this] { repositionCue(); });
    repositionCue();
}

void PositionCueAngle::repositionCue() {
    engine::SceneObject* marker = target.Get();
    engine::SceneObject* cue = actualCue.Get();
    if (marker && cue) {
        const engine::Vector3 p = cue->LocalPosition();
        // The height comes from the marker object, not from the model, so it is current only once
        // the marker itself has been moved. Local positions are copied, so both objects need
        // matching parent spaces.
        cue->SetLocalPosition({p.x, marker->LocalPosition().y, p.z});
    }
    const float degrees = static_cast<float>(CueModel->Angle() * 180.0 / std::numbers::pi);
    // An angle of 0.1 radians is about 5.73 degrees and gives a rotation of about -10.73; even at
    // angle 0 the cue is drawn tilted by 5 degrees.
    Object().SetLocalEulerAngles({0.0f, 0.0f, -degrees - kTiltOffsetDegrees});
}

}  // namespace baize::table

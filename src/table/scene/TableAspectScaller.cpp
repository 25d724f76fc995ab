/*
 * Drives camera framing and a simple spin. TableAspectScaller turns the screen ratio into a factor
 * from 0 to 1 each frame and derives both the camera's size and its height from it, so a changed
 * ratio is picked up without a subscription. CameraAspectRatioSetter acts once at creation, and
 * Rotator advances its object every frame.
 */
#include "table/scene/TableAspectScaller.h"

#include <algorithm>

#include "common/format/ScreenDataModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/types/GameTypesHelper.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/time/Time.h"
#include "engine/world/Camera.h"
#include "inject/Injector.h"

namespace baize::table {

namespace {
constexpr float kBaseSize = 5.0f;
// Added to the base size in full at 4:3 and fading to nothing at 16:9, so the game type makes no
// difference on wide screens.
constexpr float kSnookerExtra = 1.1f;
constexpr float kPoolExtra = 0.9f;
constexpr float kRaise = 0.65f;
}  // namespace

void TableAspectScaller::Inject(inject::Injector& injector) {
    ScreenDataModel = injector.Get<common::ScreenDataModel>();
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
}

void TableAspectScaller::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(cameraToScale);
}

float TableAspectScaller::RatioParameter(float ratio) {
    // The divisor is 16/9 - 4/3. A ratio of 1.6 gives 0.6.
    return std::clamp((ratio - 1.3333334f) / 0.44444442f, 0.0f, 1.0f);
}

void TableAspectScaller::Update() {
    engine::Camera* camera = cameraToScale.Get();
    if (!camera || !ScreenDataModel || !TableConnectionModel) {
        return;
    }
    const bool snooker = core::GameTypesHelper::ConvertToGameType(TableConnectionModel->GameType) ==
                         core::GameTypes::Snooker;
    const float t = RatioParameter(ScreenDataModel->Ratio());
    // At a factor of 0.6, snooker gets 5 + 1.1 * 0.4 = 5.44 and other games 5.36, with the camera
    // at y 0.39. The whole local position is overwritten, so an x or z set elsewhere does not
    // last.
    camera->SetOrthographicSize(kBaseSize + (snooker ? kSnookerExtra : kPoolExtra) * (1.0f - t));
    camera->Object().SetLocalPosition({0.0f, kRaise * t, 0.0f});
}

void CameraAspectRatioSetter::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(myCamera);
}

void CameraAspectRatioSetter::OnCreate() {
    if (engine::Camera* camera = myCamera.Get()) {
        camera->SetAspect(desiredAspect);
    }
}

void Rotator::Update() {
    // Scaling by the frame's delta time keeps the turning speed independent of the frame rate.
    Object().SetLocalRotation(
        Object().LocalRotation() *
        engine::Quaternion::AngleAxis(rotationSpeed * GetEngine().GetTime().DeltaTime(),
                                      engine::Vector3::Forward()));
}

}  // namespace baize::table

#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"

namespace baize::common {
class ScreenDataModel;
}
namespace baize::core {
class TableConnectionModel;
}
namespace baize::engine {
class Camera;
}

namespace baize::table {

// Fits the table camera to the screen: a 4:3 screen sees the table larger and centred, 16:9 and
// wider at size 5 with the camera raised.
class TableAspectScaller : public engine::Cloneable<TableAspectScaller, common::InjectedBehaviour> {
public:
    std::shared_ptr<common::ScreenDataModel> ScreenDataModel;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
    engine::Ref<engine::Camera> cameraToScale;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

    // 0 at 4:3 and narrower, 1 at 16:9 and wider.
    static float RatioParameter(float ratio);

protected:
    void Update() override;
};

// Gives its camera a fixed aspect when created.
class CameraAspectRatioSetter : public engine::Cloneable<CameraAspectRatioSetter> {
public:
    engine::Ref<engine::Camera> myCamera;
    float desiredAspect = 0.0f;

    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void OnCreate() override;
};

// Turns its object about its own z axis at a constant speed.
class Rotator : public engine::Cloneable<Rotator, common::InjectedBehaviour> {
public:
    float rotationSpeed = 0.0f;

protected:
    void Update() override;
};

}  // namespace baize::table

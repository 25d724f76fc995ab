#pragma once

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"

namespace baize::engine {
class Camera;
class Image;
}  // namespace baize::engine

namespace baize::table {

// Tells the meter image's material where to clip: the height of a reference object on the
// screen, in canvas units from the screen's centre, following the table camera.
class StrengthMetterClipper
    : public engine::Cloneable<StrengthMetterClipper, common::InjectedBehaviour>,
      public common::IPoolableBehaviour {
public:
    static constexpr const char* kClipPosition = "_clipPosition";
    static constexpr const char* kFlip = "_Flip";

    StrengthMetterClipper() = default;
    StrengthMetterClipper(const StrengthMetterClipper& other)
        : Cloneable(other), Renderer(other.Renderer), clipBase(other.clipBase), Flip(other.Flip) {}

    engine::Ref<engine::SceneObject> CameraObject;
    engine::Ref<engine::Image> Renderer;
    engine::Ref<engine::SceneObject> clipBase;
    bool Flip = false;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

    void StartAfterPool() override;
    void OnReturnToPool() override {}

protected:
    void Update() override;

private:
    engine::Ref<engine::Camera> Camera;
    engine::Ref<engine::SceneObject> canvasRectTransform;
};

}  // namespace baize::table

#pragma once

#include <memory>

#include "common/pool/IPoolableBehaviour.h"
#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RawImage.h"

namespace baize::table {

class CueModel;

// The fine-aim wheel: a vertical drag turns the cue by tiny steps, the same per finger
// movement on every screen, and scrolls the wheel's graduation with the finger.
class PreciseAimingScrollController
    : public engine::Cloneable<PreciseAimingScrollController, common::InjectedBehaviour>,
      public common::IPoolableBehaviour,
      public engine::IDragHandler {
public:
    static constexpr float PRECISE = 0.0002f;
    static constexpr float kUvPerReferencePixel = -0.001f;

    PreciseAimingScrollController() = default;
    PreciseAimingScrollController(const PreciseAimingScrollController& other)
        : Cloneable(other), Measure(other.Measure) {}

    engine::Ref<engine::SceneObject> MainCanvas;
    std::shared_ptr<CueModel> Cue;
    engine::Ref<engine::RawImage> Measure;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(Measure); }

    void OnDrag(engine::PointerEventData& data) override { MoveMesure(data); }
    void MoveMesure(const engine::PointerEventData& data);
    static float CalculateAlpha(float input) { return input * PRECISE; }

    void StartAfterPool() override;
    void OnReturnToPool() override {}

private:
    engine::Ref<engine::CanvasScaler> canvasScaler;
};

}  // namespace baize::table

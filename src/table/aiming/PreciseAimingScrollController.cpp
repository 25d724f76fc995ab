/*
 * Turns a vertical drag into a small change of the cue's alpha and a matching scroll of the
 * Measure texture. StartAfterPool looks up the scaler on the injected canvas, so Inject has to
 * come first; without a scaler, drags do nothing.
 */
#include "table/aiming/PreciseAimingScrollController.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/world/Screen.h"
#include "inject/Injector.h"
#include "table/models/CueModel.h"

namespace baize::table {

void PreciseAimingScrollController::Inject(inject::Injector& injector) {
    MainCanvas =
        engine::Ref<engine::SceneObject>(injector.TryGet<engine::SceneObject>("MainCanvas").get());
    Cue = injector.Get<CueModel>();
}

void PreciseAimingScrollController::StartAfterPool() {
    engine::SceneObject* canvas = MainCanvas.Get();
    canvasScaler = engine::Ref<engine::CanvasScaler>(
        canvas ? canvas->GetComponent<engine::CanvasScaler>() : nullptr);
}

void PreciseAimingScrollController::MoveMesure(const engine::PointerEventData& data) {
    engine::CanvasScaler* scaler = canvasScaler.Get();
    const int screenHeight = engine::Screen::Height();
    if (!scaler || screenHeight <= 0 || !Cue) {
        return;
    }
    // Screen pixels become reference pixels: with a reference height of 1080 on a 2160 pixel
    // screen, a delta of 10 gives s = 5, which moves uv.y by -0.005 and alpha by 0.001.
    const float s =
        scaler->ReferenceResolution().y / static_cast<float>(screenHeight) * data.delta.y;
    if (engine::RawImage* measure = Measure.Get()) {
        engine::UvRect uv = measure->GetUvRect();
        uv.y += s * kUvPerReferencePixel;
        measure->SetUvRect(uv);
    }
    Cue->SetAlpha(Cue->Alpha() + static_cast<double>(CalculateAlpha(s)));
}

}  // namespace baize::table

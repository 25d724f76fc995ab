/*
 * Reads and writes progress directly as the bar image's fill amount. No copy is kept here, so
 * without an image a read gives 0 and a written value is lost.
 */
#include "shell/components/ProgressController.h"

#include "core/models/ConfigModel.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/Image.h"
#include "inject/Injector.h"

namespace baize::shell {

void ProgressController::Inject(inject::Injector& injector) {
    ConfigModel = injector.TryGet<core::ConfigModel>();
}

float ProgressController::Value() const {
    auto* image = ProgressBarImage.Get();
    return image ? image->FillAmount() : 0.0f;
}

// The value is passed on as given, with no clamping at this level.
void ProgressController::SetValue(float value) {
    if (auto* image = ProgressBarImage.Get()) {
        image->SetFillAmount(value);
    }
}

void ProgressController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(ProgressBarImage);
}

}  // namespace baize::shell

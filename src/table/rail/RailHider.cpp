/*
 * Shifts the rail far to the side when the screen is too wide or the tutorial is running; its
 * child points move along, so the rail's path stays intact.
 */
#include "table/rail/RailHider.h"

#include "common/format/ScreenDataModel.h"
#include "core/state/AppStateModel.h"
#include "engine/scene/SceneObject.h"
#include "inject/Injector.h"

namespace baize::table {

void RailHider::Inject(inject::Injector& injector) {
    ScreenDataModel = injector.TryGet<common::ScreenDataModel>();
    AppStateModel = injector.TryGet<core::AppStateModel>();
}

void RailHider::StartAfterPool() {
    // Strictly greater: a ratio of 1.6 keeps the rail, 1.78 hides it. Without the screen model the
    // screen counts as not wide.
    const bool wide = ScreenDataModel && ScreenDataModel->Ratio() > kMaxRatio;
    const bool tutorial =
        AppStateModel && AppStateModel->FSM().CurrentState() == core::AppStates::TUTORIAL;
    if (wide || tutorial) {
        Object().SetLocalPosition({kOutOfSightX, 0.0f, 0.0f});
    }
}

}  // namespace baize::table

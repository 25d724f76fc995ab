/*
 * Takes the template away from the spawner on its own object when the application state is
 * TRAINING.
 */
#include "table/select/MultiplayerOnlySelector.h"

#include "core/state/AppStateModel.h"
#include "engine/scene/SceneObject.h"
#include "inject/Injector.h"

namespace baize::table {

void MultiplayerOnlySelector::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
}

void MultiplayerOnlySelector::Apply() {
    // A missing model counts as not training, so the template stays.
    if (AppStateModel && AppStateModel->FSM().CurrentState() == core::AppStates::TRAINING) {
        if (auto* spawner = GetComponent<common::ISpawn>()) {
            spawner->SetTemplateToInstantiate(nullptr);
        }
    }
}

}  // namespace baize::table

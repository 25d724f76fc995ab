/*
 * Dispatches its own object once through ChangeSceneSignal, asking for no slide when the previous
 * app state was GAME_RESULTS.
 */
#include "shell/transitions/ChangeContentController.h"

#include "core/state/AppStateModel.h"
#include "inject/Injector.h"
#include "shell/transitions/ChangeSceneSignal.h"

namespace baize::shell {

void ChangeContentController::Inject(inject::Injector& injector) {
    ChangeContentSignal = injector.Get<ChangeSceneSignal>();
    AppStateModel = injector.Get<core::AppStateModel>();
}

void ChangeContentController::PostConstruct() {
    // announced_ is set only past this check, so a call with a dependency still null leaves a
    // later one free to announce.
    if (announced_ || !ChangeContentSignal || !AppStateModel) {
        return;
    }
    announced_ = true;
    const bool showImmediately =
        AppStateModel->FSM().PreviousState() == core::AppStates::GAME_RESULTS;
    ChangeContentSignal->Dispatch(engine::Ref<engine::SceneObject>(Object()), showImmediately);
}

}  // namespace baize::shell

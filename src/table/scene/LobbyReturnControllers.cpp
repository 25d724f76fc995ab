/*
 * Handles two table-side links to the rest of the application: creating the lobby scene on the way
 * out, and writing the cup round label. SharedTableController listens to the application's state
 * machine from OnStart to OnEnd and builds the lobby at the first transition that qualifies.
 * CupRoundController works without a subscription: it formats the round once at start and again
 * whenever UpdateRound is called.
 */
#include "table/scene/LobbyReturnControllers.h"

#include <string>

#include "common/spawn/SceneObjectHelper.h"
#include "core/models/TableConnectionModel.h"
#include "core/state/AppStateModel.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "inject/Injector.h"
#include "shell/localization/TextFormaters.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "shell/transitions/AnimationBetweenScene.h"

namespace baize::table {

namespace {

bool IsLobbyState(core::AppStates state) {
    using S = core::AppStates;
    switch (state) {
    case S::LOGIN:
    case S::GAME_SELECT:
    case S::GAME_MODE_SELECT:
    case S::TABLE_SELECT:
    case S::CUP_TABLE_SELECT:
    case S::MATCHING_PLAYERS:
    case S::MATCHING_CUP_PLAYERS:
        return true;
    default:
        return false;
    }
}

}  // namespace

void SharedTableController::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
}

void SharedTableController::OnStart() {
    if (!AppStateModel) {
        return;
    }
    *stateChanged_ = AppStateModel->FSM().StateChanged.Subscribe(
        [this](core::AppFSM&, const core::AppStateChangedArgs& args) {
            // A lobby state is not enough by itself: arriving from LOGIN or CONNECTING_TO_TABLE is
            // ignored and the subscription stays in place. TABLE_SELECT reached from
            // CONNECTING_TO_TABLE therefore creates nothing, and a later qualifying change still
            // can.
            if (!IsLobbyState(args.CurrentState) || args.PreviousState == core::AppStates::LOGIN ||
                args.PreviousState == core::AppStates::CONNECTING_TO_TABLE) {
                return;
            }
            // Dropped before the lobby is created, so that further changes between lobby states
            // cannot create a second one.
            stateChanged_->Disconnect();
            CreateNewLobbyScene();
        });
}

void SharedTableController::OnEnd() {
    // The handler captures this, so the subscription must not outlive the controller.
    stateChanged_->Disconnect();
}

void SharedTableController::CreateNewLobbyScene() {
    const engine::ObjectTemplate* lobby = GetEngine().Templates().Find(kLobbyScene);
    auto injector = FindInjector(Object());
    // Both are needed before anything is instantiated; either one missing ends here with the same
    // log line.
    if (!lobby || !injector) {
        engine::Log::Error("Lobby scene template missing: ", kLobbyScene);
        return;
    }
    engine::SceneObject& scene =
        common::SceneObjectHelper::InstantiateWithSubTemplates(*lobby, *injector);
    scene.SetLocalPosition({0.0f, 0.0f, 0.0f});
    common::SceneObjectHelper::BindInstances(scene);
    if (auto* transition = scene.GetComponentInChildren<shell::AnimationBetweenScene>(true)) {
        transition->DisableCameras();
    }
}

void CupRoundController::Inject(inject::Injector& injector) {
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
}

void CupRoundController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(text);
}

void CupRoundController::UpdateRound() {
    shell::VocabularyTextSetter* setter = text.Get();
    if (!setter || !TableConnectionModel) {
        return;
    }
    // The stored round counts from zero: 0 is shown as 1 and 2 as 3, against the fixed total of 3
    // in the format.
    const std::string round = std::to_string(TableConnectionModel->TournamentRound + 1);
    setter->Set(
        "IDS_ROUND",
        std::make_shared<shell::AppendTextFormater>("", " {0}/3", std::vector<std::string>{round}),
        {round});
}

}  // namespace baize::table

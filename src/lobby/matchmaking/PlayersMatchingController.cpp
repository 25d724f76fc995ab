/*
 * Runs the search for an opponent from the first request to the hand-over to the table. OnStart
 * connects the listeners and sends the request; a "searching" reply schedules a repeat, a failure
 * returns to the lobby, and a success fills in the opponent, starts the reveal and schedules
 * HandOver. HandOver writes the table model, changes the state and removes the controller. A
 * cancellation during the search or reveal returns to searching. The two delayed calls and the
 * success connection hold the progress between replies, so each path has to stop or renew the
 * right ones.
 */
#include "lobby/matchmaking/PlayersMatchingController.h"

#include <exception>

#include "core/lobby/FindGameSuccessData.h"
#include "core/models/ConfigModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/services/IFindGameService.h"
#include "core/services/IPlayerService.h"
#include "core/signals/AnalyticsSignals.h"
#include "core/signals/MatchmakingSignals.h"
#include "core/signals/ServerReplySignals.h"
#include "core/signals/SignalVOs.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "core/types/GameTypesHelper.h"
#include "engine/device/IDevice.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "lobby/cards/StateMoves.h"
#include "lobby/matchmaking/MatchingLabels.h"
#include "lobby/matchmaking/PlayerAvatarController.h"
#include "lobby/matchmaking/PlayersMatchingAnimationController.h"

namespace baize::lobby {

using core::AppStates;
using core::AppTransitions;
using core::MatchingProgress;

void PlayersMatchingController::Inject(inject::Injector& injector) {
    // TryGet leaves a missing dependency null, so each use below tests its pointer first; keep
    // that up in new code.
    PlayerService = injector.TryGet<core::IPlayerService>();
    AppStateModel = injector.TryGet<core::AppStateModel>();
    FindGameService = injector.TryGet<core::IFindGameService>();
    FindGameSuccessSignalSignal = injector.TryGet<core::FindGameSuccessSignal>();
    FindGameSearchingSignal = injector.TryGet<core::FindGameSearchingSignal>();
    FindGameFailSignal = injector.TryGet<core::FindGameFailSignal>();
    GameCancelledSignal = injector.TryGet<core::OnGameCanceledMessageSignal>();
    PlayerGamestateModel = injector.TryGet<core::PlayerGamestateModel>();
    TableConnectionModel = injector.TryGet<core::TableConnectionModel>();
    ConfigModel = injector.TryGet<core::ConfigModel>();
    SetBackButtonStateSignal = injector.TryGet<core::SetBackButtonStateSignal>();
    MatchingProgressSignal = injector.TryGet<core::MatchingProgressSignal>();
    Device = injector.TryGet<engine::IDevice>();
}

void PlayersMatchingController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(userAvatarView);
    map.Remap(opponetAvatarView);
    map.Remap(playersMatchingAnimationController);
}

void PlayersMatchingController::OnCreate() {
    // Subscribed in OnCreate so that the created objects are known by the time OnStart asks for
    // the user's avatar.
    if (common::TemplateSpawner* user = userAvatarView.Get()) {
        spawned_->Add(user->Spawned->Subscribe([this](engine::SceneObject& o) {
            *userAvatarViewCreated_ = engine::Ref<engine::SceneObject>(o);
        }));
    }
    if (common::TemplateSpawner* opponent = opponetAvatarView.Get()) {
        spawned_->Add(opponent->Spawned->Subscribe([this](engine::SceneObject& o) {
            *opponetAvatarViewCreated_ = engine::Ref<engine::SceneObject>(o);
        }));
    }
}

PlayerAvatarController* PlayersMatchingController::UserAvatarController() const {
    // Null until the spawner has reported its object, so callers check the result.
    engine::SceneObject* o = userAvatarViewCreated_->Get();
    return o ? o->GetComponentInChildren<PlayerAvatarController>(true) : nullptr;
}

PlayerAvatarController* PlayersMatchingController::OpponentAvatarController() const {
    engine::SceneObject* o = opponetAvatarViewCreated_->Get();
    return o ? o->GetComponentInChildren<PlayerAvatarController>(true) : nullptr;
}

void PlayersMatchingController::Report(MatchingProgress progress) {
    if (MatchingProgressSignal) {
        MatchingProgressSignal->Dispatch(progress);
    }
}

void PlayersMatchingController::SetBackButton(bool interactable) {
    if (SetBackButtonStateSignal) {
        auto vo = std::make_shared<core::ButtonStateVO>();
        vo->interactable = interactable;
        SetBackButtonStateSignal->Dispatch(vo);
    }
}

void PlayersMatchingController::ListenForSuccess() {
    // Dropping the old connection first keeps a single listener however often this is called;
    // OnGameCancelled may call it while the first one is still connected, and two would handle one
    // success twice.
    success_->Disconnect();
    if (FindGameSuccessSignalSignal) {
        *success_ = FindGameSuccessSignalSignal->AddListener(
            [this](std::shared_ptr<FindGameSuccessData> data) { OnSuccess(data); });
    }
}

void PlayersMatchingController::OnStart() {
    // 1. The replies and the state machine.
    ListenForSuccess();
    // The listeners are connected before Search is called, so a reply that comes during the
    // request is not missed.
    if (FindGameSearchingSignal) {
        listeners_->Add(FindGameSearchingSignal->AddListener([this] { OnSearching(); }));
    }
    if (FindGameFailSignal) {
        listeners_->Add(FindGameFailSignal->AddListener([this] { OnFail(); }));
    }
    if (GameCancelledSignal) {
        listeners_->Add(
            GameCancelledSignal->AddListener([this](const std::string&) { OnGameCancelled(); }));
    }
    if (AppStateModel) {
        listeners_->Add(AppStateModel->FSM().StateChanged.Subscribe(
            [this](core::AppFSM&, const core::AppStateChangedArgs& args) {
                OnStateChanged(args);
            }));
    }
    // 2. The search, except for a friend match.
    if (AppStateModel && AppStateModel->FSM().CurrentState() != AppStates::MATCHING_FRIENDS) {
        // Leaves a friend match out: its state is MATCHING_FRIENDS, and the screen then just
        // listens for replies.
        Search();
    }
    // 3. Awake while the screen exists.
    if (Device) {
        *awakeBefore_ = Device->KeepScreenAwake();
        *keptAwake_ = true;
        // The earlier setting was saved just before this, since OnEnd puts it back rather than
        // simply switching the feature off.
        Device->SetKeepScreenAwake(true);
    }
    // 4. The player's own avatar.
    if (PlayerAvatarController* user = UserAvatarController();
        user && PlayerGamestateModel && PlayerGamestateModel->playerGamestate) {
        const core::PlayerSocialModel& social = PlayerGamestateModel->PlayerSocialModel();
        // The player's own data is already at hand, so the waiting ends even if there is no
        // texture to show.
        user->StopWaiting();
        user->setPlayerNickname(social.Nickname.value_or(""));
        if (social.AvatarTexture) {
            user->ShowTexture(social.AvatarTexture);
        }
    }
    // 5. The opponent's avatar is looked up when needed (OpponentAvatarController).
    // 6.
    Report(MatchingProgress::Started);
}

void PlayersMatchingController::Search() {
    if (!FindGameService || !AppStateModel) {
        return;
    }
    const auto game = AppStateModel->CurrentGame();
    if (!game) {
        // Without a game there is no type string to send, so no request goes out, and no repeat is
        // scheduled from here.
        engine::Log::Error("Matchmaking without a chosen game");
        return;
    }
    FindGameService->FindGame(core::GameTypesHelper::GetTypeString(*game));
}

void PlayersMatchingController::OnSearching() {
    // Restarts the wait instead of adding a second one: replies at 0 s and 2 s lead to one new
    // search at 7 s, not to searches at 5 s and 7 s.
    searchingGameTween_->Kill();
    *searchingGameTween_ =
        GetEngine().Tweens().DelayedCall(kSearchRepeat, [this] { Search(); }).SetOwner(Watch());
}

void PlayersMatchingController::OnStateChanged(const core::AppStateChangedArgs& args) {
    // Other transitions pass through here too, including this controller's own CONNECT_TO_TABLE.
    // With the default GO_BACK they are ignored, so a successful hand-over is not also reported as
    // aborted.
    if (args.Transition != findGameExitTransition) {
        return;
    }
    // Stopped before the service is told to leave, or the pending repeat would ask for a game
    // again after the exit.
    searchingGameTween_->Kill();
    if (FindGameService) {
        FindGameService->FindGameExit();
    }
    Report(MatchingProgress::Aborted);
}

void PlayersMatchingController::OnFail() {
    Report(MatchingProgress::Cancelled);
    if (AppStateModel) {
        // Differs from the default exit transition, so OnStateChanged does not add an Aborted
        // report to the Cancelled one.
        TakeTransition(*AppStateModel, AppTransitions::GO_TO_LOBBY);
    }
    RemoveSelf();
}

void PlayersMatchingController::OnSuccess(const std::shared_ptr<FindGameSuccessData>& data) {
    if (!data || !AppStateModel) {
        return;
    }
    // 1.
    if (AppStateModel->FSM().CurrentState() == AppStates::CONNECTING_TO_TABLE) {
        // The app is already joining a table, so a late success must not change the opponent or
        // start another hand-over.
        return;
    }
    // 2.
    searchingGameTween_->Kill();
    // 3. The player's own profile for the game just found.
    if (PlayerService && PlayerGamestateModel && PlayerGamestateModel->playerGamestate &&
        AppStateModel->CurrentGame()) {
        // Requests the player's own state, not the opponent's, under the type of the game being
        // searched for.
        PlayerService->LoadGameState(
            PlayerGamestateModel->PlayerSocialModel().ID,
            core::GameTypesHelper::GetTypeString(*AppStateModel->CurrentGame()));
    }
    // 4.
    if (TableConnectionModel) {
        // Stored straight away, because the avatar shows its nick only after the picture fetch has
        // ended.
        TableConnectionModel->OpponentNick = data->Nickname;
    }
    if (PlayerAvatarController* opponent = OpponentAvatarController()) {
        opponent->setPlayerInfo(data->UserID, data->Nickname, data->ImgUrl);
    }
    // 5. Only the first success counts.
    success_->Disconnect();
    // 6.
    SetBackButton(false);
    // 7.
    if (PlayersMatchingAnimationController* animation = playersMatchingAnimationController.Get()) {
        animation->StartAnimation();
    }
    // 8.
    const FindGameSuccessData found = *data;
    *handOver_ = GetEngine()
                     .Tweens()
                     .DelayedCall(kHandOverDelay, [this, found] { HandOver(found); })
                     .SetOwner(Watch());
}

void PlayersMatchingController::HandOver(const FindGameSuccessData& data) {
    // The model is filled before the transition, so whatever reacts to CONNECT_TO_TABLE finds this
    // opponent and not the previous one.
    PrepareTableConnection(data);
    if (AppStateModel) {
        TakeTransition(*AppStateModel, AppTransitions::CONNECT_TO_TABLE);
    }
    Report(MatchingProgress::Success);
    SetBackButton(true);
    // Comes last, because it disconnects the listeners and destroys the controller.
    RemoveSelf();
}

void PlayersMatchingController::PrepareTableConnection(const FindGameSuccessData& data) {
    if (!TableConnectionModel || !AppStateModel) {
        return;
    }
    core::TableConnectionModel& table = *TableConnectionModel;
    table.OpponentUserID = data.UserID;
    table.Location = data.Location;
    table.GameType = AppStateModel->RealGameType;
    // Cleared first, so that without a ConfigModel the configuration of an earlier table is not
    // carried over.
    table.TableConfig.reset();
    if (ConfigModel) {
        table.TableConfig = ChosenTableConfig(*AppStateModel, *ConfigModel);
    }
    if (!table.TableConfig) {
        engine::Log::Error("Matchmaking: no table configuration for stake ",
                           AppStateModel->CurrentStake(), "; the table opens without one");
    }
    PlayerAvatarController* opponent = OpponentAvatarController();
    // Takes what the avatar shows now: if the picture has not arrived within the 3 s since the
    // success, the texture is null.
    table.OpponentAvatarTexture = opponent ? opponent->ShownTexture() : core::Texture();
    table.OpponentXp = data.Xp;
    table.OpponentCountry = data.Country;
    // OnGameCancelledCommand reads this: a value of Challenge left from an earlier match would
    // send a cancelled ranked match to the lobby instead of a new search.
    table.MatchType = core::MatchTypes::Regular;
    table.Reconnect = false;
}

void PlayersMatchingController::OnGameCancelled() {
    // The match is off while this screen is still up (searching or revealing): search again.
    if (!AppStateModel || AppStateModel->FSM().CurrentState() != AppStates::MATCHING_PLAYERS) {
        return;
    }
    // A cancellation 2 s into the reveal would otherwise still open the table 1 s later.
    handOver_->Kill();
    searchingGameTween_->Kill();
    SetBackButton(true);
    // OnSuccess dropped this connection after the first success, so the new search needs it back.
    ListenForSuccess();
    Search();
}

void PlayersMatchingController::RemoveSelf() {
    // Makes a second call do nothing, so the controller is destroyed only once from here.
    if (*removed_) {
        return;
    }
    *removed_ = true;
    // No reply is handled from here on.
    success_->Disconnect();
    // Disconnected here rather than left to OnEnd, so no reply is handled between the request to
    // destroy and the actual end.
    listeners_->Clear();
    searchingGameTween_->Kill();
    Object().GetScene().Destroy(*this);
}

void PlayersMatchingController::OnEnd() {
    // The flag shows that OnStart really saved a setting; without it, ending before the start
    // would write back a value that was never read.
    if (Device && *keptAwake_) {
        Device->SetKeepScreenAwake(*awakeBefore_);
        *keptAwake_ = false;
    }
    // Repeats part of RemoveSelf, because the controller can also end without it, for example when
    // the player goes back.
    success_->Disconnect();
    listeners_->Clear();
    spawned_->Clear();
    GetEngine().Tweens().KillByOwner(*this);
    searchingGameTween_->Kill();
    handOver_->Kill();
}

}  // namespace baize::lobby

/*
 * Runs one side's turn clock and concede mark from a PlayerInformationModel. Signals and the
 * model's value changes arrive through two separate connection sets, so either can be renewed
 * without the other. A change of TurnTimeLeft restarts the clock in SetTimer, and Update counts it
 * down, raising the low-time and time-out signals on the way. Injection has to come before
 * ListenToSignals, which otherwise connects nothing.
 */
#include "table/match/end/GameplayAvatarController.h"

#include "core/models/TableConfigData.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/loop/Engine.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/Selectable.h"
#include "inject/Injector.h"
#include "table/match/PlayerInformationModel.h"
#include "table/match/end/GameplayAvatarView.h"
#include "table/models/TableModel.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

void GameplayAvatarController::Inject(inject::Injector& injector) {
    TimeoutSignal = injector.Get<table::TimeoutSignal>();
    OpenPlayerProfileSignal = injector.Get<core::OpenPlayerProfileSignal>();
    LowTimeSignal = injector.Get<table::LowTimeSignal>();
    PlayerConcede = injector.Get<table::PlayerConcedeSignal>();
    RematchSuccededSignal = injector.Get<table::RematchSuccededSignal>();
    HideConcedeMarkFromAvatar = injector.Get<table::HideConcedeSignal>();
    AppStateModel = injector.Get<core::AppStateModel>();
    TableModel = injector.Get<table::TableModel>();
}

double GameplayAvatarController::NowMs() const {
    return GetEngine().GetTime().UnscaledTimeSeconds() * 1000.0;
}

void GameplayAvatarController::OnStart() {
    lastTime = NowMs();
    ListenToSignals();
    if (auto* button = GetComponent<engine::Button>()) {
        *click_ = button->AddOnClick([this] { OpenPlayerProfile(); });
    }
}

// OnReturnToPool dropped both sets of listeners but kept the model, so a reused avatar connects
// them again here; the button's click was left connected.
void GameplayAvatarController::StartAfterPool() {
    ListenToSignals();
    ListenToModel();
}

// Hides the mark before the avatar is put away, so that its next use does not begin with an old
// concession.
void GameplayAvatarController::OnReturnToPool() {
    OnHideConcedeMark();
    signals_.Clear();
    modelListeners_.Clear();
}

void GameplayAvatarController::OnEnd() {
    signals_.Clear();
    modelListeners_.Clear();
    click_->Disconnect();
}

void GameplayAvatarController::ListenToSignals() {
    // Clearing first makes the call repeatable: OnStart and StartAfterPool both come here, and
    // doubled listeners would handle each signal twice.
    signals_.Clear();
    if (!PlayerConcede) {
        return;
    }
    signals_ += PlayerConcede->AddListener([this](bool local) { OnConcede(local); });
    signals_ += HideConcedeMarkFromAvatar->AddListener([this] { OnHideConcedeMark(); });
    signals_ += RematchSuccededSignal->AddListener([this] { OnRematchSucceded(); });
}

void GameplayAvatarController::SetModel(std::shared_ptr<PlayerInformationModel> value) {
    model = std::move(value);
    ListenToModel();
}

// Follows the model now set, dropping the listeners on the one before. The direct SetAvatar call
// draws the present picture without waiting for a change.
void GameplayAvatarController::ListenToModel() {
    modelListeners_.Clear();
    if (!model) {
        return;
    }
    modelListeners_ += model->TurnTimeLeft.ValueChanged.Subscribe([this] { SetTimer(); });
    modelListeners_ += model->Avatar.ValueChanged.Subscribe([this] { SetAvatar(); });
    SetAvatar();
}

void GameplayAvatarController::SetAvatar() {
    if (!model || !model->Avatar.Value()) {
        SetEmptyAvatar();
        return;
    }
    if (auto* view = PlayerAvatarView.Get()) {
        view->SetAvatar(model->Avatar.Value());
    }
}

void GameplayAvatarController::SetEmptyAvatar() {
    if (auto* view = PlayerAvatarView.Get()) {
        view->SetAvatar(nullptr);
    }
}

// Reached through the TurnTimeLeft listener, which is connected only while a model is set, hence
// no null check on it.
void GameplayAvatarController::SetTimer() {
    const auto& config = TableModel ? TableModel->TableConfig.Value() : nullptr;
    GameplayAvatarView* view = PlayerAvatarView.Get();
    if (view) {
        // The turn's length goes to the view before SetTimer, because the view divides by it
        // there. Without a configuration it is 0, which empties the ring.
        view->turnTime = config ? static_cast<float>(config->TurnMiliseconds()) : 0.0f;
    }
    actuallTime = static_cast<float>(model->TurnTimeLeft.Value());
    // The countdown starts from this moment; with an older lastTime the next Update would also
    // subtract time from before the new value.
    lastTime = NowMs();
    if (view) {
        view->SetTimer(actuallTime);
    }
}

void GameplayAvatarController::Update() {
    const double now = NowMs();
    if (model && AppStateModel &&
        AppStateModel->FSM().CurrentState() == core::AppStates::PLAYING_GAME &&
        actuallTime > 0.0f) {
        actuallTime -= static_cast<float>(now - lastTime);
        // More than 5000 ms left arms the warning, and the first frame at or below that fires it
        // for the local player. For example, 5010 ms less a 16 ms frame leaves 4994, so the signal
        // goes out once and the flag blocks the next frames.
        if (actuallTime > LOW_TIME_THRESHOLD) {
            lowTimeDistpatched = false;
        } else if (!lowTimeDistpatched && model->IsPlayer) {
            LowTimeSignal->Dispatch();
            lowTimeDistpatched = true;
        }
        if (actuallTime <= 0.0f) {
            actuallTime = 0.0f;  // the count stops here: one time-out per turn
            Timeout();
        }
    }
    // Moved on in each frame, even when the clock is not running, so that time spent outside
    // PLAYING_GAME is not subtracted in one go on return.
    lastTime = now;
}

void GameplayAvatarController::Timeout() {
    TimeoutSignal->Dispatch();
}

void GameplayAvatarController::OnConcede(bool localPlayer) {
    // A concession is heard whichever side made it; the mark appears only where the avatar's side
    // matches the one that conceded.
    if (model && model->IsPlayer == localPlayer) {
        ShowConcedeMark();
    }
}

void GameplayAvatarController::ShowConcedeMark() {
    if (auto* view = PlayerAvatarView.Get()) {
        view->ShowConcedeMark();
    }
}

void GameplayAvatarController::OnHideConcedeMark() {
    if (auto* view = PlayerAvatarView.Get()) {
        view->HideConcedeMark();
    }
}

void GameplayAvatarController::OnRematchSucceded() {
    OnHideConcedeMark();
    ListenToModel();
}

void GameplayAvatarController::OpenPlayerProfile() {
    if (model && OpenPlayerProfileSignal) {
        OpenPlayerProfileSignal->Dispatch(model->UserID.Value(),
                                          rewards::PROFIL_TAB_TYPE::Comparision);
    }
}

void GameplayAvatarController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(PlayerAvatarView);
}

}  // namespace baize::table

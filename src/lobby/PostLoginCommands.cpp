/*
 * Holds the steps that follow a login: choosing the first state, deciding on the award for a
 * social login and building its window. OnLoginFlowFinishedCommand drives the state machine, while
 * the other two are linked by ShowConversionAwardWindowSignal, which CheckMigrationBonusCommand
 * dispatches with a delay. The check marks the award as given in the player's game state; the
 * window command reads the prize from the bonus model, so the bonus configuration has to be parsed
 * by then.
 */
#include "lobby/PostLoginCommands.h"

#include <string>

#include "common/spawn/SceneObjectHelper.h"
#include "core/models/AppTutorialModel.h"
#include "core/models/BonusConfigModel.h"
#include "core/models/LoginModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/WebGLIntegrationModel.h"
#include "core/signals/ConnectionSignals.h"
#include "core/signals/RewardSignals.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "lobby/bonus/BonusTemplates.h"
#include "lobby/bonus/BonusWindowController.h"
#include "session/browser/NativeWebGLFunction.h"
#include "shell/analytics/AnalyticsEvents.h"
#include "shell/analytics/AnalyticsService.h"
#include "shell/settings/SettingsModel.h"
#include "shell/windows/WindowContentVO.h"

namespace baize::lobby {

using common::LoginTypes;
using core::AppTransitions;

void OnLoginFlowFinishedCommand::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    AppTutorialModel = injector.Get<core::AppTutorialModel>();
    SettingsModel = injector.Get<shell::SettingsModel>();
    // Analytics may be absent, so these two are fetched with TryGet and tested before use; a
    // missing service does not hold up the login.
    AnalyticsService = injector.TryGet<shell::AnalyticsService>();
    AnalyticsEvents = injector.TryGet<shell::AnalyticsEvents>();
}

void OnLoginFlowFinishedCommand::Execute() {
    // Comes before the state check, so payments start even when the method returns early below.
    if (core::WebGLIntegrationModel::IsZentrig.Value()) {
        session::NativeWebGLFunction::StartZentrigPayments();
    }
    auto& fsm = AppStateModel->FSM();
    // All three conditions must hold: an aim was chosen, the tutorial is unfinished and web aiming
    // is off. A player with web aiming on therefore goes straight to the lobby.
    const bool tutorial = PlayerGamestateModel->ExtrasModel().ChoosedAim &&
                          !AppTutorialModel->TutorialFinished() &&
                          !SettingsModel->WebAiming.Value();
    const AppTransitions transition =
        tutorial ? AppTransitions::START_TUTORIAL : AppTransitions::GO_TO_LOBBY;
    // A login that ends away from the login screen leaves the state alone; the checks after it
    // still run.
    if (!fsm.CanChangeState(transition)) {
        engine::Log::Warning("Login finished in the state ", EnumName(fsm.CurrentState()),
                             ", which has no ", EnumName(transition));
        return;
    }
    // Sent after the transition has been found possible, so no tutorial start is reported for a
    // login that stays in its current state.
    if (tutorial && AnalyticsService && AnalyticsEvents) {
        AnalyticsService->SendEvent(AnalyticsEvents->PrepareTutorialStatusEvent(
            shell::TutorialStatus::Started, 0, shell::TutorialStartType::First_Session));
    }
    fsm.ChangeState(transition);
}

void CheckMigrationBonusCommand::Inject(inject::Injector& injector) {
    LoginModel = injector.Get<core::LoginModel>();
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    ShowConversionAwardWindowSignal = injector.Get<core::ShowConversionAwardWindowSignal>();
    Tweens = injector.Get<engine::TweenManager>();
}

// Passes for the three social login types alone, and once per player, as the flag in the extras
// blocks later runs.
void CheckMigrationBonusCommand::Execute() {
    const LoginTypes type = LoginModel->LoginType.Value();
    if (type != LoginTypes::FACEBOOK && type != LoginTypes::GOOGLE && type != LoginTypes::APPLE) {
        return;
    }
    auto& extras = PlayerGamestateModel->ExtrasModel();
    if (extras.MobileMigrationRewarded) {
        return;
    }
    // Set before the call is queued, so another run in the meantime finds the flag and does not
    // queue a second window.
    extras.MobileMigrationRewarded = true;
    // The queued call holds a weak pointer so that it does not keep the signal alive; if the
    // signal is gone by then, nothing is shown.
    std::weak_ptr<core::ShowConversionAwardWindowSignal> signal = ShowConversionAwardWindowSignal;
    Tweens->DelayedCall(0.0f, [signal] {
        if (auto show = signal.lock()) {
            show->Dispatch();
        }
    });
}

void ShowConversionAwardWindowCommand::Inject(inject::Injector& injector) {
    Injector = injector.Get<inject::Injector>();
    BonusConfigModel = injector.Get<core::BonusConfigModel>();
    LoginModel = injector.Get<core::LoginModel>();
    ShowWindowSignal = injector.Get<core::ShowWindowSignal>();
    GoldBonusAnimationSignal = injector.Get<core::GoldBonusAnimationSignal>();
    CollectConversionAwardBonusSignal = injector.Get<core::CollectConversionAwardBonusSignal>();
    Engine = injector.Get<engine::Engine>();
}

// Checks the prize and the template before creating anything, then fills the window's controller
// and hands the finished window over for display.
void ShowConversionAwardWindowCommand::Execute() {
    const int prize = BonusConfigModel->MobileMigrationGoldPrize;
    // A prize of 0 or less means there is no award to show, so the command ends without logging.
    if (prize <= 0) {
        return;
    }
    const auto* window = Engine->Templates().Find(BonusTemplates::kBonusWindow);
    if (!window) {
        engine::Log::Error("Award window template not found: ", BonusTemplates::kBonusWindow);
        return;
    }
    engine::SceneObject& object =
        common::SceneObjectHelper::InstantiateWithSubTemplates(*window, *Injector);
    auto* controller = object.GetComponent<BonusWindowController>();
    if (!controller) {
        engine::Log::Error("The award window has no controller");
        // The object already exists in the scene at this point, so it has to be removed here or it
        // would stay behind without a window to own it.
        Engine->GetScene().Destroy(object);
        return;
    }
    controller->SetAwardValue(std::to_string(prize));
    // The controller gets the signals themselves: one for the gold animation and one for
    // collecting the award.
    controller->StartCounterBonusAnimationSignal = GoldBonusAnimationSignal;
    controller->CollectBonusSignal = CollectConversionAwardBonusSignal;
    controller->SetTitleIds("IDS_AMAZING");
    // The cases match the login types CheckMigrationBonusCommand lets through, so a new social
    // login needs an entry in both places.
    switch (LoginModel->LoginType.Value()) {
    case LoginTypes::FACEBOOK:
        controller->SetDescriptionIds("IDS_FACEBOOK_CONNECTED");
        break;
    case LoginTypes::GOOGLE:
        controller->SetDescriptionIds("IDS_GOOGLE_PLUS_CONNECTED");
        break;
    case LoginTypes::APPLE:
        controller->SetDescriptionIds("IDS_APPLE_CONNECTED");
        break;
    default:
        controller->SetDescriptionIds("");
        break;
    }
    controller->SetUseGoldCurrency(true);
    // Dispatched last, when amount, texts, signals and currency are set, so the window is never
    // shown half filled.
    ShowWindowSignal->Dispatch(
        std::make_shared<shell::WindowContentVO>(object, true, shell::Window::OTHER, true));
}

}  // namespace baize::lobby

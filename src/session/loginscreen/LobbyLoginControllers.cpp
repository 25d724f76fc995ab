/*
 * Small lobby components that link injected models and signals to the scene. Some follow a model
 * value to show or hide their object, some turn a click into a signal, and one pushes the chosen
 * game into the application state at its start.
 */
#include "session/loginscreen/LobbyLoginControllers.h"

#include "core/models/LoginModel.h"
#include "core/signals/ConnectionSignals.h"
#include "core/signals/LoginSignals.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "core/state/AppTransitions.h"
#include "core/types/GameTypesHelper.h"
#include "engine/scene/SceneObject.h"
#include "inject/Injector.h"

namespace baize::session {

void OnlyForGameModeController::Inject(inject::Injector& injector) {
    LoginModel = injector.Get<core::LoginModel>();
}

void OnlyForGameModeController::OnStart() {
    Connections() += LoginModel->LoginType.ValueChanged.Subscribe([this] { Apply(); });
    // Sets the initial visibility, as the subscription covers later changes only.
    Apply();
}

void OnlyForGameModeController::Apply() {
    // ShownFor is virtual, so a subclass can fix the type and ignore the Type field. With a GUEST
    // login and Type left at NONE, the base hides its object while the guest variant shows it.
    Object().SetActive(LoginModel->LoginType.Value() == ShownFor());
}

void PrivacyPolicyController::Inject(inject::Injector& injector) {
    OpenPrivacyPolicySignal = injector.Get<core::OpenPrivacyPolicySignal>();
}

void PrivacyPolicyController::OnClick() {
    OpenPrivacyPolicySignal->Dispatch();
}

void TosController::Inject(inject::Injector& injector) {
    OpenTosSignal = injector.Get<core::OpenTosSignal>();
}

void TosController::OnClick() {
    OpenTosSignal->Dispatch();
}

void ShowConvertWindowController::Inject(inject::Injector& injector) {
    ShowConvertGuestWindowSignal = injector.Get<core::ShowConvertGuestWindowSignal>();
}

void ShowConvertWindowController::LobbyClick() {
    ShowConvertGuestWindowSignal->Dispatch();
}

void SnookerLobbyController::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
}

void SnookerLobbyController::OnStart() {
    // The game and its real type are stored before the state change, so that code run by the
    // transition finds them already set.
    AppStateModel->SetCurrentGame(GameType);
    AppStateModel->RealGameType = core::GameTypesHelper::ConvertToRealGameType(GameType);
    AppStateModel->FSM().ChangeState(core::AppTransitions::SELECT_GAME);
}

void WebGLLoginController::Inject(inject::Injector& injector) {
    WebGLLoginRequestedSignal = injector.Get<core::WebGLLoginRequestedSignal>();
    VoskLoginViaGuestRequestedSignal = injector.Get<core::VoskLoginViaGuestRequestedSignal>();
}

}  // namespace baize::session

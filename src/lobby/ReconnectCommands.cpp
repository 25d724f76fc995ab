/*
 * Takes a player back to a table after a lost connection, from the question in a dialog to the
 * opponent's data. TryReconnectToTableCommand packs the rejoin into a callback and asks for the
 * window; TryReconnectWindowCommand takes such a callback and runs it at once or from the OK
 * button. ReconnectingToTableCommand then prepares the shared table connection model, starts the
 * state change and waits for the opponent's profile. Because that wait spans several callbacks, it
 * retains itself until the profile is in. FailReconnectingToTableCommand stands apart and just
 * tells the player that the game is over.
 */
#include "lobby/ReconnectCommands.h"

#include <vector>

#include "core/models/AvatarCacheModel.h"
#include "core/models/ConfigModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerProfileModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/services/IPlayerService.h"
#include "core/signals/ConnectionSignals.h"
#include "core/signals/MatchmakingSignals.h"
#include "core/signals/SessionSignals.h"
#include "core/signals/SignalVOs.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateFlow.h"
#include "core/state/AppStateModel.h"
#include "core/types/GameTypesHelper.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"
#include "shell/dialogs/ButtonFactory.h"
#include "shell/dialogs/DialogWindowElements.h"
#include "shell/dialogs/ModalWindowConstructor.h"
#include "shell/layout/Anchor.h"
#include "shell/settings/SettingsModel.h"
#include "shell/tooltip/TooltipFactory.h"

namespace baize::lobby {

using shell::ModalButtonOption;

namespace {

// The dialog builder is fetched with TryGet and can be null. Both dialog commands call this before
// creating buttons, so a missing builder costs a log entry and leaves no stray objects.
bool DialogReady(const std::shared_ptr<shell::ModalWindowConstructor>& constructor,
                 const char* dialog) {
    if (!constructor) {
        engine::Log::Error("No dialog builder yet: the ", dialog, " dialog is not shown");
    }
    return constructor != nullptr;
}

}  // namespace

void TryReconnectToTableCommand::Inject(inject::Injector& injector) {
    ReconnectingToTableSignal = injector.Get<core::ReconnectingToTableSignal>();
    CloseTopWindowSignal = injector.Get<core::CloseTopWindowSignal>();
    ShowReconnectWindowSignal = injector.Get<core::ShowReconnectWindowSignal>();
}

void TryReconnectToTableCommand::Execute() {
    // The callback may run long after this command is done, so it captures weak signals and its
    // own copy of the rejoin data, and nothing of the command itself.
    std::weak_ptr<core::CloseTopWindowSignal> close = CloseTopWindowSignal;
    std::weak_ptr<core::ReconnectingToTableSignal> reconnecting = ReconnectingToTableSignal;
    auto vo = ReconnectToTableVO;
    ShowReconnectWindowSignal->Dispatch(kDescription, [close, reconnecting, vo] {
        // Closing must come first: the rejoin opens a waiting window, which would otherwise be the
        // top window and get closed in place of the dialog.
        if (auto signal = close.lock()) {
            signal->Dispatch();
        }
        if (auto signal = reconnecting.lock()) {
            signal->Dispatch(vo);
        }
    });
}

void TryReconnectWindowCommand::Inject(inject::Injector& injector) {
    CloseAllWindowsSignal = injector.Get<core::CloseAllWindowsSignal>();
    ModalWindowConstructor = injector.TryGet<shell::ModalWindowConstructor>();
    SettingsModel = injector.Get<shell::SettingsModel>();
    TooltipFactory = injector.TryGet<shell::TooltipFactory>();
}

void TryReconnectWindowCommand::Execute() {
    CloseAllWindowsSignal->Dispatch();
    // With automatic reconnecting on, the callback runs immediately and no dialog is built, so a
    // missing dialog builder does not matter on this path.
    if (SettingsModel->AutoReconnectEnabled.Value()) {
        if (StartReconnecting) {
            StartReconnecting();
        }
        return;
    }
    if (!DialogReady(ModalWindowConstructor, "rejoin")) {
        return;
    }
    engine::SceneObject* cancel =
        shell::ButtonFactory::GetButtonWithText(ModalButtonOption::BLUE, "IDS_CANCEL", {});
    // OK does not close the dialog by itself, because the callback from TryReconnectToTableCommand
    // already dispatches the close signal; doing both could close a further window. Cancel has no
    // callback and keeps the default closing.
    engine::SceneObject* ok = shell::ButtonFactory::GetButtonWithText(
        ModalButtonOption::BLUE, "IDS_OK", StartReconnecting,
        {shell::AdditionalButtonOption::DISABLE_CLOSE_ON_CLICK});
    // The tooltip is an extra: without a factory or a text it stays null and the dialog is created
    // all the same.
    engine::SceneObject* tooltip = nullptr;
    if (TooltipFactory) {
        if (engine::SceneObject* text = TooltipFactory->CreateTextForTooltip(kTooltip)) {
            tooltip = TooltipFactory->CreateTooltip(
                shell::Anchor(shell::AnchorHorizontal::RIGHT, shell::AnchorVertical::TOP),
                kTooltipX, kTooltipY, *text);
        }
    }
    ModalWindowConstructor->CreateModalWindow(
        shell::Window::MODAL, std::make_shared<shell::TitleTextDialogWindowElement>(kTitle),
        std::make_shared<shell::ContentTextDialogWindowElement>(DescriptionIDS),
        std::make_shared<shell::AnswerButtonsDialogWindowElement>(
            std::vector<engine::SceneObject*>{cancel, ok}),
        tooltip);
}

void ReconnectingToTableCommand::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
    PlayerService = injector.Get<core::IPlayerService>();
    LoadedPlayerProfileSignal = injector.Get<core::LoadedPlayerProfileSignal>();
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
    ConfigModel = injector.Get<core::ConfigModel>();
    AvatarCacheModel = injector.Get<core::AvatarCacheModel>();
    ModalWindowConstructor = injector.TryGet<shell::ModalWindowConstructor>();
    ShowWaitingWindowSignal = injector.Get<core::ShowWaitingWindowSignal>();
    Tweens = injector.Get<engine::TweenManager>();
}

void ReconnectingToTableCommand::Execute() {
    // Reconnect and OnProfile dereference this data without a test, so the null case has to end
    // here, before the waiting window appears.
    if (!ReconnectToTableVO) {
        engine::Log::Error("A rejoin without its data");
        return;
    }
    ShowWaitingWindowSignal->Dispatch(kWaiting);
    // The delayed call and the profile listener hold weak pointers, so something else must keep
    // the command alive until they run. Retain does that, and OnProfile ends it with Release.
    Retain();
    std::weak_ptr<inject::Command> weak = weak_from_this();
    Tweens->DelayedCall(kDelay, [weak] {
        if (auto self = std::static_pointer_cast<ReconnectingToTableCommand>(weak.lock())) {
            self->Reconnect();
        }
    });
}

// Runs after the delay and writes the app state and the table connection model before the state
// change, so the table does not connect with data from an earlier match.
void ReconnectingToTableCommand::Reconnect() {
    const core::ReconnectToTableVO& vo = *ReconnectToTableVO;
    AppStateModel->SetCurrentGame(vo.gameType);
    AppStateModel->RealGameType = core::GameTypesHelper::ConvertToRealGameType(vo.gameType);
    AppStateModel->SetCurrentStake(vo.tableID);
    // Everything the table reads when it connects is written now; the opponent's looks come
    // with the profile.
    core::TableConnectionModel& table = *TableConnectionModel;
    table.Reconnect = true;
    table.Location = vo.locationId;
    table.OpponentUserID = vo.opponentId;
    table.GameType = AppStateModel->RealGameType;
    table.MatchType = vo.matchType;
    // Emptied first, so a stake without configuration leaves no settings of an earlier table
    // behind. That case is logged and the rejoin goes on with an empty TableConfig.
    table.TableConfig.reset();
    // Looked up by the game type of the rejoin data, while the table model above gets the
    // converted real type; the two may differ.
    const auto game = ConfigModel->TableConfigs.find(vo.gameType);
    if (game == ConfigModel->TableConfigs.end() ||
        !game->second.TableConfigs.contains(vo.tableID)) {
        engine::Log::Error("Rejoin: no table configuration for the game ",
                           core::GameTypesHelper::GetTypeString(vo.gameType), " and the stake ",
                           vo.tableID);
    } else {
        table.TableConfig = game->second.TableConfigs.at(vo.tableID);
    }
    // Clears the previous opponent's details, which would otherwise show until OnProfile fills in
    // the new ones.
    table.OpponentNick.reset();
    table.OpponentCountry.reset();
    table.OpponentXp = 0;
    table.OpponentAvatarTexture.reset();

    std::weak_ptr<inject::Command> weak = weak_from_this();
    // Connected before the profile is requested below, so an answer that arrives at once is not
    // missed.
    profileLoaded_ = LoadedPlayerProfileSignal->AddListener(
        [weak](const std::shared_ptr<core::PlayerProfileModel>& profile) {
            if (auto self = std::static_pointer_cast<ReconnectingToTableCommand>(weak.lock())) {
                self->OnProfile(profile);
            }
        });
    core::AppStateFlow::ChangeStateWhenPossible(AppStateModel->FSM(),
                                                core::AppTransitions::CONNECT_TO_TABLE);
    PlayerService->LoadPlayerProfile(vo.opponentId);
}

void ReconnectingToTableCommand::OnProfile(
    const std::shared_ptr<core::PlayerProfileModel>& profile) {
    if (!profile) {
        return;
    }
    // Without a loaded game state there is no own id to compare with, and 0 takes its place.
    const int own =
        PlayerGamestateModel->playerGamestate ? PlayerGamestateModel->PlayerSocialModel().ID : 0;
    // The signal can also bring the player's own profile. It is skipped, and the listener stays
    // connected for the next one.
    if (profile->UserID == own) {
        return;
    }
    // Disconnected before the data is used, so a later profile can neither overwrite this opponent
    // nor cause a second Release.
    profileLoaded_.Disconnect();
    const core::ReconnectToTableVO& vo = *ReconnectToTableVO;
    core::TableConnectionModel& table = *TableConnectionModel;
    table.OpponentAvatarTexture = AvatarCacheModel->GetAvatar(profile->UserID);
    const auto statistics = profile->gamesStatistics.find(vo.gameType);
    // An opponent with no statistics for this game counts as having 0 experience.
    table.OpponentXp = statistics == profile->gamesStatistics.end() ? 0 : statistics->second.Xp;
    table.OpponentCountry = profile->Country;
    table.OpponentNick = profile->Nick;
    // Matches the Retain in Execute; nothing in the command may depend on staying alive after
    // this.
    Release();
}

void FailReconnectingToTableCommand::Inject(inject::Injector& injector) {
    ModalWindowConstructor = injector.TryGet<shell::ModalWindowConstructor>();
}

// Needs no rejoin data: title and text are fixed, and the single button has no callback, so
// confirming triggers no further step here.
void FailReconnectingToTableCommand::Execute() {
    if (!DialogReady(ModalWindowConstructor, "rejoin failure")) {
        return;
    }
    engine::SceneObject* ok =
        shell::ButtonFactory::GetButtonWithText(ModalButtonOption::BLUE, "IDS_OK", {});
    ModalWindowConstructor->CreateModalWindow(
        shell::Window::MODAL,
        std::make_shared<shell::TitleTextDialogWindowElement>("IDS_FAILED_TO_CONNECT"),
        std::make_shared<shell::ContentTextDialogWindowElement>("IDS_GAME_HAS_ENDED"),
        std::make_shared<shell::AnswerButtonsDialogWindowElement>(
            std::vector<engine::SceneObject*>{ok}));
}

}  // namespace baize::lobby

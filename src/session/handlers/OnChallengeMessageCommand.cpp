/*
 * Turns a challenge push into a friend match in two phases. Execute checks the push, the table
 * configuration and the current state before it writes to any shared model, then fills in the
 * table, subscribes to profile loads, changes state and requests the opponent's profile.
 * UpdatePlayerProfileModel is called for loaded profiles, and the first one that belongs to this
 * opponent completes the table, closes the windows and releases the command. Retain and Release
 * bracket the wait between the two phases.
 */
#include "session/handlers/OnChallengeMessageCommand.h"

#include <exception>

#include "core/lobby/FindGameSuccessData.h"
#include "core/models/AvatarCacheModel.h"
#include "core/models/ConfigModel.h"
#include "core/models/MatchTypes.h"
#include "core/models/PlayerFriendsModel.h"
#include "core/models/PlayerProfileModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/services/IPlayerService.h"
#include "core/signals/SessionSignals.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "core/state/AppTransitions.h"
#include "core/types/GameTypesHelper.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "session/GameDocument.h"
#include "session/handlers/ReplyDocument.h"

namespace baize::session {

namespace {

constexpr const char* kName = "OnChallengeMessageCommand";

}  // namespace

void OnChallengeMessageCommand::Inject(inject::Injector& injector) {
    AppStateModel = injector.Get<core::AppStateModel>();
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
    ConfigModel = injector.Get<core::ConfigModel>();
    CloseAllWindowsSignal = injector.Get<core::CloseAllWindowsSignal>();
    PlayerFriendsModel = injector.Get<core::PlayerFriendsModel>();
    AvatarCacheModel = injector.Get<core::AvatarCacheModel>();
    LoadedPlayerProfileSignal = injector.Get<core::LoadedPlayerProfileSignal>();
    PlayerService = injector.Get<core::IPlayerService>();
}

void OnChallengeMessageCommand::Execute() {
    int stake = 0;
    try {
        // The opponent, location and game type go into members because the profile callback needs
        // them after Execute has returned; the stake is needed only here and stays local.
        const net::JSON push = ReadReplyObject(MessageParams);
        userID = doc::IntegerField<int>(push, "opponent_id", "");
        location = doc::TextField(push, "location_id", "");
        const std::string& gameId = doc::TextField(push, "game_id", "");
        stake = doc::IntegerField<int>(push, "table_id", "");
        gameType = core::GameTypesHelper::GetTypeEnum(gameId);
        // An id the helper does not know comes back as a value, not an exception, so it needs its
        // own test.
        if (gameType == core::GameTypes::Undefined) {
            engine::Log::Warning(kName, ": unknown \"game_id\" \"", gameId, "\"; ignored");
            return;
        }
    } catch (const GameDocumentError& e) {
        engine::Log::Warning(kName, ": ", e.what());
        return;
    }
    // The lookup goes by game type first and then by stake, which is the push's "table_id": a
    // "table_id" of 50 needs an entry with key 50 under this game.
    const auto game = ConfigModel->TableConfigs.find(gameType);
    const core::TableConfigData* config = nullptr;
    if (game != ConfigModel->TableConfigs.end()) {
        const auto it = game->second.TableConfigs.find(stake);
        // This points at the entry inside ConfigModel, so the entry must stay in place until it is
        // assigned to the table below.
        config = it != game->second.TableConfigs.end() ? &it->second : nullptr;
    }
    if (config == nullptr) {
        engine::Log::Warning(kName, ": no table configuration for \"",
                             core::GameTypesHelper::GetTypeString(gameType), "\" at stake ", stake,
                             "; ignored");
        return;
    }
    // A challenge can only start from the lobby's choice screens; elsewhere (at a table, in a
    // search) it would change state under a running screen.
    if (!AppStateModel->FSM().CanChangeState(core::AppTransitions::PROCEED_TO_MATCHING_FRIENDS)) {
        engine::Log::Warning(kName, ": a challenge cannot start from state ",
                             core::EnumName(AppStateModel->FSM().CurrentState()), "; ignored");
        return;
    }

    AppStateModel->SetCurrentGame(gameType);
    // The table gets this converted type, while the statistics lookup in UpdatePlayerProfileModel
    // keeps using the unconverted gameType.
    AppStateModel->RealGameType = core::GameTypesHelper::ConvertToRealGameType(gameType);
    AppStateModel->SetCurrentStake(stake);
    // The table opens shortly after the state change, before the profile can arrive: it must
    // already be this challenge's.
    auto& table = *TableConnectionModel;
    table.OpponentUserID = userID;
    table.Location = location;
    table.GameType = AppStateModel->RealGameType;
    table.TableConfig = *config;
    table.Reconnect = false;
    table.MatchType = core::MatchTypes::Challenge;

    // The subscription comes before the load request, so a profile delivered during that call is
    // not missed. The lambda captures a bare this, which relies on the command being retained
    // until the listener is disconnected.
    profileLoaded_ = LoadedPlayerProfileSignal->AddListener(
        [this](std::shared_ptr<core::PlayerProfileModel> profile) {
            UpdatePlayerProfileModel(profile);
        });
    // The matching Release is in the catch below or at the end of UpdatePlayerProfileModel.
    Retain();
    try {
        AppStateModel->FSM().ChangeState(core::AppTransitions::PROCEED_TO_MATCHING_FRIENDS);
        PlayerService->LoadPlayerProfile(userID);
    } catch (const std::exception& e) {
        engine::Log::Error(kName, ": ", e.what());
        // A failure ends the wait at once: no listener stays behind, but the values already
        // written to the state and table models remain.
        profileLoaded_.Disconnect();
        Release();
    }
}

void OnChallengeMessageCommand::UpdatePlayerProfileModel(
    const std::shared_ptr<core::PlayerProfileModel>& profile) {
    if (!profile || profile->UserID != userID) {
        return;  // another player's profile, asked for elsewhere
    }
    // Disconnecting first keeps a later profile of the same opponent from running this again and
    // releasing the command twice.
    profileLoaded_.Disconnect();

    std::shared_ptr<core::FriendSocialModel> opponent;
    const auto it = PlayerFriendsModel->PlayingFriends.find(userID);
    // A friend entry that holds a null pointer is treated like a missing one and gets the
    // placeholder below.
    if (it != PlayerFriendsModel->PlayingFriends.end() && it->second) {
        opponent = it->second;
    } else {
        // Not added to the friends list.
        opponent = std::make_shared<core::FriendSocialModel>();
        opponent->ID = userID;
        opponent->Nickname = "Unknown Player";
        opponent->Country = "PL";
        opponent->AvatarURL = "";
    }
    // A profile without statistics for this game gives an experience of 0.
    const auto statistics = profile->gamesStatistics.find(gameType);
    lobby::FindGameSuccessData data;
    data.UserID = userID;
    // The friend's texts are optional; an unset one becomes an empty string.
    data.ImgUrl = opponent->AvatarURL.value_or("");
    data.Location = location;
    data.Nickname = opponent->Nickname.value_or("");
    data.Country = opponent->Country.value_or("");
    data.Xp = statistics != profile->gamesStatistics.end() ? statistics->second.Xp : 0;

    auto& table = *TableConnectionModel;
    table.OpponentAvatarTexture = AvatarCacheModel->GetAvatar(userID);
    table.OpponentXp = data.Xp;
    table.OpponentCountry = data.Country;
    table.OpponentNick = data.Nickname;
    CloseAllWindowsSignal->Dispatch();
    // Release comes last because the command may not outlive it, and the lines above still use its
    // members.
    Release();
}

}  // namespace baize::session

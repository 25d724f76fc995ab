#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/time/IRoutineRunner.h"
#include "common/time/RoutineRunner.h"
#include "core/models/BonusConfigModel.h"
#include "core/models/DailyBonusModel.h"
#include "core/models/FeaturesAvailabilityModel.h"
#include "core/models/ILobbyInvitationQueue.h"
#include "core/models/InventorySignals.h"
#include "core/models/PlayerFriendsModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/ServerTimeModel.h"
#include "core/shop/ShopModel.h"
#include "core/signals/MatchmakingSignals.h"
#include "core/signals/ParsedResultSignals.h"
#include "core/signals/ServerReplySignals.h"
#include "core/signals/SessionSignals.h"
#include "core/state/AppStateModel.h"
#include "core/state/ChangeStateSignal.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/scene/Component.h"
#include "inject/Context.h"
#include "inject/ContextView.h"
#include "net/json/JSON.h"
#include "session/GamestateParsersRegistration.h"
#include "shell/settings/SettingsModel.h"
#include "support/IdlePlayerService.h"

namespace baize::session::fixture {

// Records every settings upload as six digits in the body's key order: sound, music, chat,
// reconnect, left hand, web aiming.
class RecordingPlayerService : public testsupport::IdlePlayerService {
public:
    std::vector<std::string> uploads;

    // The parameters start with music, but the record starts with sound. With only music and chat
    // on, the call is SetSettings(true, false, true, false, false, false) and the record is
    // 011000.
    void SetSettings(bool music, bool sound, bool chat, bool reconnect, bool left,
                     bool web) override {
        std::string s;
        for (bool b : {sound, music, chat, reconnect, left, web}) {
            s += b ? '1' : '0';
        }
        uploads.push_back(s);
    }
};

// Queues invitations as the lobby's model would, refusing one without an inviter.
class RecordingInvitations : public core::ILobbyInvitationQueue {
public:
    std::vector<std::string> queued;

    void EnqueueInvitation(const net::JSON& invitation) override {
        // The key is spelled with one p, as in the messages. On a refusal the exception goes to
        // the caller and nothing is recorded.
        if (!invitation.HasField("oponent_id")) {
            throw std::invalid_argument("invitation without \"oponent_id\"");
        }
        queued.push_back(invitation.Print());
    }
};

// Both a scene component and a context's view, so one object can be attached to the scene and
// passed to the root context.
class RootView : public engine::Component, public inject::ContextView {
public:
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<RootView>();
    }
};

// A root context with what the game-state parsers use: the real models and signals, the
// frame-routine runner on the view's object, and the parsers' command rows.
class SessionRoot final : public inject::Context {
public:
    SessionRoot(inject::ContextView* view, engine::Engine& engine,
                std::shared_ptr<RecordingPlayerService> service,
                std::shared_ptr<RecordingInvitations> invitations)
        : Context(view),
          engine_(engine),
          service_(std::move(service)),
          invitations_(std::move(invitations)) {
        // MapBindings reads the engine, the service and the queue, so Start may run only once
        // these members are set. A virtual call made from the Context constructor would not reach
        // the override in this class.
        Start();
    }

protected:
    void MapBindings() override {
        auto& injector = GetInjector();
        // The scheduler and the tween manager are the engine's own, so routines started by the
        // parsers advance with the frames the driver runs.
        injector.BindValue<engine::RoutineScheduler>(engine_.Routines());
        injector.BindValue<engine::TweenManager>(engine_.Tweens());
        injector.BindSingleton<common::IRoutineRunner, common::RoutineRunner>();
        Signals<core::ChangeStateSignal, core::GamechipsCountChangedSignal,
                core::GoldCountChangedSignal, core::ScratchCardsCountChangedSignal,
                core::PowerUpsCountChangedSignal, core::OnLoadConfigMessageSignal,
                core::OnLoadGamestateMessageSignal, core::OnGamestateGameResultsSignal,
                core::OnLoadGamesInfoMessageSignal, core::OnFriendsTotalWinnigsSignal,
                core::OnOnlineFriendsSignal, core::GameConfigResultSignal,
                core::GameStateResultSignal, core::GamesInfoResultSignal,
                core::ParsePlayerInfoSignal, core::ParsePlayerProfileSignal,
                core::ParseSocialFriendsSignal, core::PlayerInfoUpdatedSignal,
                core::FeaturesParsedSignal, core::FinishedParsingTotalWinningsSignal,
                core::TryReconnectToTableSignal, core::ReconnectToTournamentSignal,
                core::ParseGamestateGameResultsSignal, core::LoadedPlayerProfileSignal>();
        injector.BindSingleton<core::AppStateModel>();
        injector.BindSingleton<core::ServerTimeModel>();
        injector.BindSingleton<core::BonusConfigModel>();
        injector.BindSingleton<core::PlayerGamestateModel>();
        injector.BindSingleton<core::PlayerFriendsModel>();
        injector.BindSingleton<core::ShopModel>();
        injector.BindSingleton<core::DailyBonusModel>();
        injector.BindSingleton<core::FeaturesAvailabilityModel>();
        injector.BindValue<core::IPlayerService>(service_);
        injector.BindSingleton<shell::SettingsModel>();
        // Without a queue the interface stays unbound instead of being bound to a null pointer,
        // which lets a test run the parsers in a root that has none.
        if (invitations_) {
            injector.BindValue<core::ILobbyInvitationQueue>(invitations_);
        }
        BindPlayerParserCommands(GetCommandBinder());
        BindGamestateReplyCommands(GetCommandBinder());
    }

private:
    // Binds every listed type as a singleton, one after the other. Sharing one instance is what
    // lets a test's listener hear the signal that a parser's command dispatches.
    template <class... S>
    void Signals() {
        (GetInjector().BindSingleton<S>(), ...);
    }

    // Not owned: the engine has to outlive this context.
    engine::Engine& engine_;
    std::shared_ptr<RecordingPlayerService> service_;
    std::shared_ptr<RecordingInvitations> invitations_;
};

// Frames of 1/60 s; the root view's object carries the routine runner.
struct SessionHarness {
    explicit SessionHarness(bool withInvitationQueue = true)
        : invitations(withInvitationQueue ? std::make_shared<RecordingInvitations>() : nullptr) {
        auto& object = engine.GetScene().CreateObject("Root");
        auto& view = object.AddComponent<RootView>();
        root = std::make_unique<SessionRoot>(&view, engine, service, invitations);
        // Has to happen before a test dispatches anything that runs over several frames.
        Get<common::IRoutineRunner>()->Init();
    }
    ~SessionHarness() {
        // The root goes first because it was given a pointer to the view, which DestroyAll removes
        // with its object. Left to the member's own destruction, it would go only after this body,
        // when the view no longer exists.
        root.reset();
        engine.GetScene().DestroyAll();
    }

    template <class T>
    std::shared_ptr<T> Get() {
        return root->GetInjector().Get<T>();
    }
    // The signal type is named by the caller and the payload types are deduced, as in
    // Dispatch<core::OnGetPlayerProfileSignal>(text).
    template <class S, class... A>
    void Dispatch(A&&... payload) {
        Get<S>()->Dispatch(std::forward<A>(payload)...);
    }
    // The player-info parser's own signal, with a parsed text.
    void ParsePlayerInfo(const std::string& text) {
        // Unlike the signals for server replies, which take raw text, this one expects a document,
        // so the text is parsed here before the dispatch.
        Dispatch<core::ParsePlayerInfoSignal>(std::make_shared<const net::JSON>(text));
    }
    std::int64_t Frame() { return engine.GetTime().FrameCount(); }
    std::size_t PendingRuns() { return root->GetCommandBinder().PendingRuns(); }

    // The reference outlives the temporary shared_ptr because the singleton binding keeps the
    // model for as long as the root lives. Do not hold it beyond the harness.
    core::PlayerGamestateModel& Player() { return *Get<core::PlayerGamestateModel>(); }

    // Declared first because the driver is built from it, and the members after it are destroyed
    // earlier.
    engine::Engine engine;
    engine::HeadlessDriver driver{engine, 1.0 / 60.0};
    std::shared_ptr<RecordingPlayerService> service = std::make_shared<RecordingPlayerService>();
    // Null when the harness was made without an invitation queue, so check how it was built before
    // reading the queue.
    std::shared_ptr<RecordingInvitations> invitations;
    std::unique_ptr<SessionRoot> root;
};

// A player-info document with every required key; tests change or remove parts of it.
inline nlohmann::ordered_json PlayerInfo() {
    // Parsed anew on each call, so a test can change its copy freely. The second achievement has
    // only an id, to exercise the defaults for level and progress. There is no user_id, so the
    // same document sent as a profile reply counts as the player's own info. Many tests repeat
    // these numbers as expected values, so a change here has to be made there too.
    return nlohmann::ordered_json::parse(R"({
        "player_info": {
            "active_cue": "CUE_106",
            "active_table_items": {"active_cloth": "cloth_2", "active_frame": "frame_3",
                                   "active_print": "print_1", "active_set": "set_1"},
            "coins": 1500, "gift_points": 40, "scratch_cards_amount": 3, "tricks": 7,
            "balls_potted": 812, "highest_break": 97, "total_play_time": 36000,
            "total_won_coins": 25000, "last_coins_bonus_awarded_timestamp": 1700000000,
            "games_played": 120
        },
        "player_cues": ["CUE_106", "CUE_3"],
        "player_table_items": ["cloth_2", "frame_3", "print_1"],
        "social": {"country": "PL"},
        "games": [
            {"game_id": "snooker", "xp": 1200, "level": 7, "locked": false,
             "tables_available": [1, 2, 3],
             "user_achievements": [{"id": 4, "level": 2, "progress": 30}, {"id": 9}],
             "stats": {"games_won": 40, "games_played": 70, "tournaments_won": 2,
                       "tournaments_played": 5, "daily_won_coins": 300}},
            {"game_id": "pool8", "xp": 50, "level": 1, "locked": true,
             "tables_available": [1], "user_achievements": [],
             "stats": {"games_won": 1, "games_played": 2, "tournaments_won": 0,
                       "tournaments_played": 0, "daily_won_coins": 0}}
        ],
        "server_timestamp": 1700000500
    })");
}

}  // namespace baize::session::fixture

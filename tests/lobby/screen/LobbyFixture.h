/*
 * Supplies the shared base for lobby screen tests: an app shell with the lobby's models, signals
 * and commands bound, and recorders in place of the player and challenge services. The constructor
 * does the binding and registers a small test scene. A test then adds content templates, opens the
 * lobby and drives it by state transitions. What happened is read back from the recorders, the
 * animation log and the contents under the middle area. Contents are to be registered before a
 * transition needs them, and OpenLobby must run before Middle is used.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/assets/BilliardsAssetManager.h"
#include "core/lobby/IStateAnimation.h"
#include "core/models/AvatarCacheModel.h"
#include "core/models/BonusConfigModel.h"
#include "core/models/ConfigModel.h"
#include "core/models/DailyBonusModel.h"
#include "core/models/PendingAchievementsModel.h"
#include "core/models/PlayerFriendsModel.h"
#include "core/models/ServerTimeModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/services/IFriendChallengeService.h"
#include "core/services/IPlayerService.h"
#include "core/signals/ConnectionSignals.h"
#include "core/signals/LobbySignals.h"
#include "core/signals/MatchmakingSignals.h"
#include "core/signals/NewNotificationSignal.h"
#include "core/signals/ParsedResultSignals.h"
#include "core/signals/RewardSignals.h"
#include "core/signals/SessionSignals.h"
#include "core/signals/WindowSignals.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/template/TemplateRegistry.h"
#include "lobby/LobbyContextView.h"
#include "lobby/LobbyController.h"
#include "lobby/LobbyMiddleController.h"
#include "lobby/LobbyRegistration.h"
#include "lobby/bonus/BonusTemplates.h"
#include "shell/AppShellFixture.h"
#include "shell/notifications/InviteFromOponentNotification.h"
#include "shell/tooltip/TooltipTemplates.h"

namespace baize::lobby::testing {

// Every Open and Close of the contents, as "Open:<content>" in order.
inline std::vector<std::string>& AnimationLog() {
    // One log serves the whole process, so entries outlive a test; the LobbyFixture constructor
    // empties it.
    static std::vector<std::string> log;
    return log;
}

// A content's animation that only records its calls.
class RecordingStateAnimation
    : public engine::Cloneable<RecordingStateAnimation, engine::Component>,
      public core::IStateAnimation {
public:
    // Filled in by the template function right after the component is added; it is the name that
    // the log and the content queries report.
    std::string content;
    void Open() override { AnimationLog().push_back("Open:" + content); }
    void Close() override { AnimationLog().push_back("Close:" + content); }
};

// The player's requests that these tests look at, as text.
class RecordingPlayerService : public core::IPlayerService {
public:
    // The ids of the requested profiles, in call order, repeats included.
    std::vector<int> profiles;
    void LoadPlayerProfile(int id) override { profiles.push_back(id); }
    void LoadGamestate() override {}
    void LoadConfig() override {}
    // "user game" of each game-state request.
    std::vector<std::string> gameStates;
    void LoadGameState(int user, const std::string& game) override {
        gameStates.push_back(std::to_string(user) + " " + game);
    }
    void StartSession() override {}
    void SetSocialInfo(const std::string&, const std::string&, const std::string&,
                       const std::string&) override {}
    // A count is enough here, as the request has no arguments.
    int gamesInfo = 0;
    void LoadGamesInfo() override { ++gamesInfo; }
    void SetSettings(bool, bool, bool, bool, bool, bool) override {}
    void GetFriendRankings(const std::string&) override {}
    void SubscribeToTournament(const std::string&, const std::string&, const std::string&, int, int,
                               const std::string&) override {}
    void LoadDailyBonus() override {}
    void CollectProgressiveBonus() override {}
    void GetSpecialOffer(const shop::GetSpecialOfferData&) override {}
    void ClaimSpecialOffer(int) override {}
    void SetChooseAim() override {}
};

class RecordingChallenges : public core::IFriendChallengeService {
public:
    // Each answer is "accept" or "cancel", the user id and the game's enum number, as in "accept
    // 12 4". Both kinds share one list, so their order can be checked as well.
    std::vector<std::string> sent;
    void SendInvitation(const core::FriendSocialModel&, core::GameTypes) override {}
    void SendChallengeAcceptation(int userID, core::GameTypes gameType) override {
        sent.push_back("accept " + std::to_string(userID) + " " +
                       std::to_string(static_cast<int>(gameType)));
    }
    void SendChallengeCancelation(int userID, core::GameTypes gameType) override {
        sent.push_back("cancel " + std::to_string(userID) + " " +
                       std::to_string(static_cast<int>(gameType)));
    }
};

// The shell's root with the models, signals and commands of the lobby and its award windows,
// and content templates that record their animations under the content names.
class LobbyFixture : public shell::AppShellFixture {
protected:
    static constexpr const char* kScene = "Test/LobbyScene";

    // Without the lobby's own templates (the scene, the award and congratulations windows).
    explicit LobbyFixture(bool withTemplates = true) {
        // Must happen in the constructor, before a test can open contents, or entries of an
        // earlier test in the same process would show up.
        AnimationLog().clear();
        auto& injector = context.GetInjector();
        using inject::Scope;
        injector.BindSingleton<core::TableConnectionModel>(Scope::CrossContext);
        injector.BindSingleton<core::DailyBonusModel>(Scope::CrossContext);
        injector.BindSingleton<core::PendingAchievementsModel>(Scope::CrossContext);
        injector.BindSingleton<core::ConfigModel>(Scope::CrossContext);
        injector.BindSingleton<core::AvatarCacheModel>(Scope::CrossContext);
        injector.BindSingleton<core::PlayerFriendsModel>(Scope::CrossContext);
        injector.BindSingleton<core::BonusConfigModel>(Scope::CrossContext);
        injector.BindSingleton<core::ServerTimeModel>(Scope::CrossContext);
        // The shell fixture may already have bound a scheduler; the check avoids binding it a
        // second time. LobbyCloseSignal below is handled the same way.
        if (!injector.HasBinding<engine::RoutineScheduler>()) {
            injector.BindValue<engine::RoutineScheduler>(engine.Routines(), Scope::CrossContext);
        }
        injector.BindSingleton<core::BilliardsAssetManager>(Scope::CrossContext);
        // The recorders are created by their member initialisers, which run before this body
        // although they stand at the end of the class. The lobby therefore talks to the very
        // objects that the tests read.
        injector.BindValue<core::IPlayerService>(player, Scope::CrossContext);
        injector.BindValue<core::IFriendChallengeService>(challenges, Scope::CrossContext);
        root.BindShared<core::CouldntCreateTableSignal, core::TryReconnectToTableSignal,
                        core::ReconnectingToTableSignal, core::FailReconnectingToTableSignal,
                        core::ShowReconnectWindowSignal, core::ShowConversionAwardWindowSignal,
                        core::GoldBonusAnimationSignal, core::GamechipsBonusAnimationSignal,
                        core::CollectConversionAwardBonusSignal, core::ShowWarmupBonusSignal,
                        core::CollectWarmupBonusSignal, core::ShowDailyBonusTicketScreenSignal,
                        core::LoadedPlayerProfileSignal, core::ParsePlayerInfoSignal,
                        core::NewNotificationSignal<shell::InviteFromOponentNotification>>(
            injector);
        if (!injector.HasBinding<core::LobbyCloseSignal>()) {
            injector.BindSingleton<core::LobbyCloseSignal>(Scope::CrossContext);
        }
        BindLobbySignals(injector);
        // A fixture that passes false can register its own templates or do without them.
        if (withTemplates) {
            BonusTemplates::Register(engine.Templates());
        }
        shell::TooltipTemplates::Register(engine.Templates());
        BindLobbyCommands(context.GetCommandBinder());
        // A cut-down lobby: the context view and the controller on the root object, with the
        // middle controller on a child. Middle finds that child by its component, not by its name.
        engine.Templates().Register(kScene, [](engine::SceneObject& object) {
            object.AddComponent<LobbyContextView>();
            object.AddComponent<LobbyController>();
            object.GetScene().CreateObject("Middle", &object).AddComponent<LobbyMiddleController>();
        });
    }

    // A content template under its lobby name that records its animations.
    void AddContent(const std::string& name) {
        // The path has to begin with the middle controller's own content folder, since that is
        // where the lobby's contents are registered.
        const std::string path = std::string(LobbyMiddleController::kContentFolder) + name;
        // The name is captured by value because the registered function can run after the caller's
        // string is gone.
        engine.Templates().Register(path, [name](engine::SceneObject& object) {
            object.AddComponent<RecordingStateAnimation>().content = name;
        });
    }
    void AddAllContents() {
        // A test that goes to a content outside this list has to add it through AddContent.
        for (const char* name :
             {"LoginPanel", "GameList", "GameModes", "SnookerGameModes", "Stakes", "SnookerStakes",
              "SnookerExpertStakes", "SnookerSixStakes", "CupStakes", "SnookerCupStakes",
              "Matchmaking", "Cup"}) {
            AddContent(name);
        }
    }

    // The test lobby scene, started (its context made, the start signal sent).
    engine::SceneObject& OpenLobby() {
        auto& scene = engine.GetScene().Instantiate(*engine.Templates().Find(kScene));
        // Stored before the frame runs, so Middle and the helpers built on it work as soon as this
        // returns.
        lobby = engine::Ref<engine::SceneObject>(scene);
        driver.RunFrame();
        return scene;
    }
    LobbyMiddleController& Middle() {
        // Dereferences both the lobby and the search result without a check, so it needs an open
        // lobby with its middle area still alive.
        return *lobby->GetComponentInChildren<LobbyMiddleController>(true);
    }
    // The name of the content shown now; empty without one.
    std::string Content() {
        engine::SceneObject* current = Middle().CurrentList();
        if (!current) {
            return {};
        }
        auto* animation = current->GetComponent<RecordingStateAnimation>();
        // A shown content without a recorder gives "?", which keeps it apart from the empty string
        // for no content at all.
        return animation ? animation->content : "?";
    }
    // The contents alive under the middle area, in order.
    std::vector<std::string> LiveContents() {
        std::vector<std::string> names;
        // Unlike Content this does not stop at the current one, so an old content that is still
        // alive beside its successor shows up here.
        for (auto* animation :
             Middle().Object().GetComponentsInChildren<RecordingStateAnimation>(true)) {
            names.push_back(animation->content);
        }
        return names;
    }
    // Goes through the state machine by transition, so the outcome depends on the state the app is
    // in at the time.
    void Change(core::AppTransitions transition) { AppState().FSM().ChangeState(transition); }

    engine::Ref<engine::SceneObject> lobby;
    // Held as shared pointers because the injector is given the same instances.
    std::shared_ptr<RecordingPlayerService> player = std::make_shared<RecordingPlayerService>();
    std::shared_ptr<RecordingChallenges> challenges = std::make_shared<RecordingChallenges>();
};

}  // namespace baize::lobby::testing

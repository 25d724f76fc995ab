/*
 * Carries a finished match from JSON message bodies into the table's models. One command fills the
 * win flags and figures of both players, and another stops the clocks and ends the play. A
 * separate body brings the experience gains: one command stores them in the results models, and
 * another adds them to the avatars' experience and levels. Those two meet only through the shared
 * results model, so the gains must be stored before they are added. Each body is read completely
 * before a model is written, so a refused one leaves no half-updated player.
 */
#include "table/match/end/ResultsCommands.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "core/models/ConfigModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/signals/AnalyticsSignals.h"
#include "core/state/AppStateModel.h"
#include "core/state/ChangeStateSignal.h"
#include "core/types/LevelHelper.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "shell/components/GuardedTransition.h"
#include "table/context/TableLifetime.h"
#include "table/match/PlayerInformationModel.h"
#include "table/match/end/MatchEndFamily.h"
#include "table/match/end/MatchEndJson.h"
#include "table/models/GameResultsModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/PlayerGameResultsModel.h"
#include "table/models/TableModel.h"

namespace baize::table {

using core::AppStates;
using nlohmann::json;

namespace {

// One player's statistics, held apart from the models so that an error in the second player's
// entry cannot leave the first player's model already changed.
struct Figures {
    int BallsPocketed = 0;
    int LongestRun = 0;
    int Fouls = 0;
    bool Conceded = false;
    int Points = 0;
    int MaxBreak = 0;
};

Figures ReadFigures(const json& stats) {
    auto read = [&stats](const char* key) {
        // An absent figure counts as zero and is no error.
        return MatchEndJson::OptionalInt(stats, key).value_or(0);
    };
    Figures f;
    f.BallsPocketed = read("balls_potted");
    f.LongestRun = read("longest_run");
    f.Fouls = read("faults_count");
    // Exactly 1 means conceded; absent, 0 or 2 all read as not conceded.
    f.Conceded = read("resigned") == 1;
    f.Points = read("points");
    f.MaxBreak = read("max_break");
    return f;
}

// Runs only after the whole body has been read. The winner flag is passed in because it comes from
// the body's winner id, not from the player's own statistics.
void Write(const Figures& f, bool winner, PlayerGameResultsModel& model) {
    model.IsWinner = winner;
    model.BallsPocketed = f.BallsPocketed;
    model.LongestRun = f.LongestRun;
    model.Fouls = f.Fouls;
    model.PlayerConceded = f.Conceded;
    model.Points = f.Points;
    model.MaxBreak = f.MaxBreak;
}

// Gives 0 when the gamestate holds no social model, so callers need no null check.
int LocalUserId(const core::PlayerGamestateModel& gamestate) {
    const auto& social = gamestate.PlayerGamestate().PlayerSocialModel();
    return social ? social->ID : 0;
}

// Experience is outside input: a sum past the int range stays at its end.
int AddSaturating(int a, int b) {
    int sum = 0;
    // A sum can overflow only when both numbers have the same sign, so the sign of b alone tells
    // which end was passed: 2147483600 + 100 gives 2147483647.
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    return sum;
}

}  // namespace

void ParseGameResultsCommand::Inject(inject::Injector& injector) {
    // The member hides the type of the same name inside this class, so the template argument needs
    // its namespace.
    GameResultsModel = injector.Get<table::GameResultsModel>();
    PlayerGamestateModel = injector.Get<core::PlayerGamestateModel>();
}

void ParseGameResultsCommand::Fill(const json& body, int localUserId, PlayerGameResultsModel& mine,
                                   PlayerGameResultsModel& opponent) {
    // The winner is read first and the statistics go into locals, so everything that can throw
    // comes before the first write to either model.
    const int winner = MatchEndJson::RequiredInt(body, "winner_id");
    auto stats = body.find("stats");
    if (stats == body.end() || !stats->is_object()) {
        throw MatchEndDataError("\"stats\" is missing or not an object");
    }
    // Statistics are keyed by user id as text: for local user 42 the member "42" is the local
    // player's, and any other key is taken as the opponent's.
    const std::string localKey = std::to_string(localUserId);
    std::optional<Figures> local;
    std::optional<Figures> other;
    for (auto it = stats->begin(); it != stats->end(); ++it) {
        if (!it.value().is_object()) {
            throw MatchEndDataError("\"stats\".\"" + it.key() + "\" is not an object");
        }
        if (it.key() == localKey) {
            local = ReadFigures(it.value());
        } else {
            other = ReadFigures(it.value());  // a later member overwrites an earlier one
        }
    }
    const bool localWon = winner == localUserId;
    // Both flags follow from the winner id alone, so they are set even for a player without
    // statistics. That player's figures then keep the values they had.
    mine.IsWinner = localWon;
    opponent.IsWinner = !localWon;
    if (local) {
        Write(*local, localWon, mine);
    }
    if (other) {
        Write(*other, !localWon, opponent);
    }
}

void ParseGameResultsCommand::Execute() {
    if (!Body) {
        engine::Log::Error("Results: no body; the game end does not follow");
        // Failing, rather than just returning, is what holds back the game end that would follow
        // this command.
        Fail();
        return;
    }
    try {
        Fill(*Body, LocalUserId(*PlayerGamestateModel), *GameResultsModel->PlayerResultsModel,
             *GameResultsModel->OpponentResultsModel);
    } catch (const std::exception& e) {
        engine::Log::Error("Results: ", e.what(), "; the game end does not follow");
        Fail();
        return;
    }
    engine::Log::Info("Results: mine ", GameResultsModel->PlayerResultsModel->ToString(),
                      " opponent ", GameResultsModel->OpponentResultsModel->ToString());
}

void OnMultiplayerGameEndedCommand::Inject(inject::Injector& injector) {
    TableModel = injector.Get<table::TableModel>();
    PlayerAvatarModel =
        injector.Get<PlayerInformationModel>(PlayerInformationModel::kPlayerAvatarModel);
    OpponentAvatarModel =
        injector.Get<PlayerInformationModel>(PlayerInformationModel::kOpponentAvatarModel);
    AppStateModel = injector.Get<core::AppStateModel>();
    ChangeStateSignal = injector.Get<core::ChangeStateSignal>();
    // These two are optional: TryGet may leave them null, and Execute tests each before use.
    Lifetime = injector.TryGet<TableLifetime>();
    InputEnabledModel = injector.TryGet<table::InputEnabledModel>();
}

void OnMultiplayerGameEndedCommand::Execute() {
    TableModel->IsBetweenGames.SetValue(true);
    // The turn the last status handed out belongs to a game that is over: a pull of the meter,
    // still on screen over the result window, would send a shot into it.
    if (InputEnabledModel) {
        InputEnabledModel->SetIsEnabled(false);
    }
    PlayerAvatarModel->TurnTimeLeft.SetValue(-1);
    OpponentAvatarModel->TurnTimeLeft.SetValue(-1);
    switch (AppStateModel->FSM().CurrentState()) {
    // Play cannot be ended before it was entered, so the transition waits for a state change to
    // PLAYING_GAME.
    case AppStates::CONNECTING_TO_TABLE: {
        auto appState = AppStateModel;
        // The listener outlives this call, so it captures its own shared pointer to the state
        // model and not the command.
        auto once = ChangeStateSignal->AddOnce([appState](const core::AppStateChangedArgs& args) {
            if (args.CurrentState == AppStates::PLAYING_GAME) {
                shell::TryChangeState(*appState, core::AppTransitions::END_PLAY);
            }
        });
        // With a table lifetime the listener is kept among the table's connections. Without one it
        // is released from the local handle, which would otherwise take the listener with it at
        // the end of this block.
        if (Lifetime) {
            Lifetime->Connections().Add(std::move(once));
        } else {
            once.Release();
        }
        break;
    }
    case AppStates::PLAYING_GAME:
        shell::TryChangeState(*AppStateModel, core::AppTransitions::END_PLAY);
        break;
    // In other states there is no play to end, but the clocks and the between-games flag above are
    // set all the same.
    default:
        break;
    }
}

void ParseGamestateGameResultsCommand::Inject(inject::Injector& injector) {
    GameResultsModel = injector.Get<table::GameResultsModel>();
}

void ParseGamestateGameResultsCommand::Execute() {
    try {
        if (!Body) {
            throw MatchEndDataError("no body");
        }
        // Both gains are extracted before either is stored, so a bad opponent gain also keeps the
        // local one from being set.
        const auto [mine, opponent] = MatchEndJson::ExperienceGains(*Body);
        // This may notify a waiting level bar at once, before the experience itself has been
        // raised.
        GameResultsModel->PlayerResultsModel->XPGained.SetValue(mine);
        GameResultsModel->OpponentResultsModel->XPGained.SetValue(opponent);
    } catch (const std::exception& e) {
        engine::Log::Warning("Game results: ", e.what(), "; the experience stays as it was");
        Fail();
    }
}

void UpdatePlayerInformationModelCommand::Inject(inject::Injector& injector) {
    GameResultsModel = injector.Get<table::GameResultsModel>();
    PlayerAvatarModel =
        injector.Get<PlayerInformationModel>(PlayerInformationModel::kPlayerAvatarModel);
    OpponentAvatarModel =
        injector.Get<PlayerInformationModel>(PlayerInformationModel::kOpponentAvatarModel);
    ConfigModel = injector.Get<core::ConfigModel>();
    AppStateModel = injector.Get<core::AppStateModel>();
    TableConnectionModel = injector.Get<core::TableConnectionModel>();
    PlayerLevelUpSignal = injector.Get<core::PlayerLevelUpSignal>();
}

void UpdatePlayerInformationModelCommand::Execute() {
    // The parser beside it runs whatever it found: a message it refused changes nothing here.
    try {
        if (!Body) {
            return;
        }
        // Called only for its exceptions. The gains added below come from the results model, and
        // after a refused body that model may still hold an earlier gain, which would be counted
        // twice.
        MatchEndJson::ExperienceGains(*Body);
    } catch (const std::exception&) {
        return;
    }
    const core::GameTypes family = MatchEndFamily(*AppStateModel, *TableConnectionModel);
    auto thresholds = ConfigModel->TableXPRequired.find(family);
    const bool levelled = thresholds != ConfigModel->TableXPRequired.end();
    // Without thresholds the experience still grows. The levels stay, so the difference taken at
    // the end is zero and no level-up is reported.
    if (!levelled) {
        engine::Log::Warning("Game results: no experience thresholds for game ",
                             static_cast<int>(family), "; levels kept");
    }
    auto update = [&](PlayerInformationModel& info, const PlayerGameResultsModel& results) {
        // Level is computed from the new total and not from the gain, so one large gain can cross
        // several levels.
        const int xp = AddSaturating(info.Xp.Value(), results.XPGained.Value());
        info.Xp.SetValue(xp);
        if (levelled) {
            info.Level.SetValue(core::LevelHelper::CalculateLevel(xp, thresholds->second));
        }
    };
    // Must be read before the update overwrites it. Going from level 3 to 5 dispatches a single
    // signal carrying 2.
    const int levelBefore = PlayerAvatarModel->Level.Value();
    update(*PlayerAvatarModel, *GameResultsModel->PlayerResultsModel);
    update(*OpponentAvatarModel, *GameResultsModel->OpponentResultsModel);
    const int gained = PlayerAvatarModel->Level.Value() - levelBefore;
    if (gained > 0) {
        PlayerLevelUpSignal->Dispatch(gained);
    }
}

}  // namespace baize::table

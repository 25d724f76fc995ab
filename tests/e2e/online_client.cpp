// A whole client for the end-to-end runs: composed as `baize` is, it logs in as a guest at the
// given web login, and on the table road joins one online table and plays it (on the cards road
// it gets there by tapping the lobby's game, mode and stake cards and matchmaking). One stdout line
// per happening ("CLIENT <name> <WHAT> ..."), for the driver to read beside the server's lines.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ClientStart.h"
#include "core/models/TableConfigData.h"
#include "core/models/TableConnectionModel.h"
#include "core/signals/MatchmakingSignals.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "core/state/AppStates.h"
#include "core/state/AppTransitions.h"
#include "core/types/GameTypesHelper.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessRun.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Selectable.h"
#include "inject/Context.h"
#include "inject/Injector.h"
#include "lobby/cards/CardButtonController.h"
#include "table/context/TableContextView.h"
#include "table/match/PlayerInformationModel.h"
#include "table/match/end/AvatarPieces.h"
#include "table/match/end/GameplayAvatarView.h"
#include "table/models/CueModel.h"
#include "table/models/GameResultsModel.h"
#include "table/models/PlayerGameResultsModel.h"
#include "table/models/StateInTable.h"
#include "table/models/TableModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/signals/TableSignals.h"

namespace {

using namespace baize;
using core::AppStates;
using core::AppTransitions;

// The settings of one run, filled by Parse. The login URL and the home folder have no default that
// Parse accepts; the rest may be left out.
struct Options {
    std::string name = "client";
    std::string loginUrl;
    std::string guestSalt;
    std::string home;
    // "lobby": log in and stop in the lobby; "table": join the table and play it.
    std::string road = "table";
    // The location, game and turn length are applied by Join, so the cards road does not use them.
    std::string location = "T1";
    std::string game = "pool8";
    std::int64_t turnSeconds = 30;
    double force = 0.4;
    double shotDelay = 0.5;
    // Limit for the whole run, login and lobby waiting included, not for one game.
    double seconds = 120.0;
    // Number of result screens after which the run ends with exit code 0.
    int games = 1;
    // Without it the client sends no rematch request, so with more than one game it stays on the
    // results until a new game begins, the table goes or the time runs out.
    bool rematch = false;
    // Moves (of any game) the client lets the clock run out on instead of shooting.
    std::vector<int> idleMoves;
    // The game (1 = the first) and the move at which the client concedes instead of shooting.
    std::optional<std::pair<int, int>> concede;
    // Stay in the lobby until this file exists (so that both clients are in before either plays).
    std::string joinWhen;
};

// Reads a count between 0 and 1000000. The upper bound also keeps the cast from long long to int
// exact.
int Whole(const std::string& text, const char* what) {
    size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        // Zero differs from the length of a non-empty text, so a failed conversion ends in the
        // same error as trailing characters, such as the x in "12x".
        used = 0;
    }
    if (used != text.size() || value < 0 || value > 1000000) {
        throw std::invalid_argument(std::string("not a whole number for ") + what + ": " + text);
    }
    return static_cast<int>(value);
}

double Number(const std::string& text, const char* what) {
    size_t used = 0;
    double value = 0.0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stod also accepts "inf" and "nan", and comparisons with a NaN are false, so the range checks
    // alone would let it through. 86400 is a day in seconds.
    if (used != text.size() || !std::isfinite(value) || value < 0.0 || value > 86400.0) {
        throw std::invalid_argument(std::string("not a number for ") + what + ": " + text);
    }
    return value;
}

// Reads the options from left to right: a repeated option replaces the earlier value, except
// --idle-move, which collects them. Errors are thrown as invalid_argument, which main turns into
// exit code 2.
Options Parse(const std::vector<std::string>& arguments) {
    Options o;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // Moves i on to the value, so the loop does not read it as an option. The reference a
        // still names the option itself, which keeps the error text right.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) {
                throw std::invalid_argument(a + " needs a value");
            }
            return arguments[++i];
        };
        if (a == "--name") {
            o.name = value();
        } else if (a == "--login-url") {
            o.loginUrl = value();
        } else if (a == "--guest-salt") {
            o.guestSalt = value();
        } else if (a == "--home") {
            o.home = value();
        } else if (a == "--road") {
            o.road = value();
            if (o.road != "lobby" && o.road != "table" && o.road != "cards") {
                throw std::invalid_argument("--road is lobby, table or cards: " + o.road);
            }
        } else if (a == "--location") {
            o.location = value();
        } else if (a == "--game") {
            o.game = value();
            // Checked here so that Join can convert the id without handling an unknown one.
            if (core::GameTypesHelper::GetTypeEnum(o.game) == core::GameTypes::Undefined) {
                throw std::invalid_argument("unknown game id: " + o.game);
            }
        } else if (a == "--turn") {
            o.turnSeconds = Whole(value(), "--turn");
        } else if (a == "--force") {
            o.force = Number(value(), "--force");
            // Number allows values up to 86400, so the force needs its own upper limit.
            if (o.force > 1.0) {
                throw std::invalid_argument("--force is at most 1");
            }
        } else if (a == "--shot-delay") {
            o.shotDelay = Number(value(), "--shot-delay");
        } else if (a == "--seconds") {
            o.seconds = Number(value(), "--seconds");
        } else if (a == "--games") {
            o.games = Whole(value(), "--games");
        } else if (a == "--join-when") {
            o.joinWhen = value();
        } else if (a == "--rematch") {
            o.rematch = true;
        } else if (a == "--idle-move") {
            o.idleMoves.push_back(Whole(value(), "--idle-move"));
        } else if (a == "--concede") {
            // The game is read in a statement of its own because C++ does not fix the order in
            // which function arguments are evaluated; two value() calls inside make_pair could
            // swap game and move.
            const int game = Whole(value(), "--concede GAME");
            o.concede = std::make_pair(game, Whole(value(), "--concede MOVE"));
        } else {
            throw std::invalid_argument("unknown option: " + a);
        }
    }
    // Checked after the loop, since the options may come in any order.
    if (o.loginUrl.empty() || o.home.empty()) {
        throw std::invalid_argument("--login-url and --home are needed");
    }
    return o;
}

// A layout flag: a number (non-zero set) or a boolean; absent is `absent`.
bool Flag(const nlohmann::json& entry, const char* key, bool absent) {
    // Tested first because operator[] on a const json object requires the key to exist.
    if (!entry.contains(key)) {
        return absent;
    }
    const auto& v = entry[key];
    // A value that is neither boolean nor number, such as a string or null, counts as absent.
    return v.is_boolean() ? v.get<bool>() : (v.is_number() ? v.get<double>() != 0.0 : absent);
}

// Ball centres in table units from the physics library's layout text; potted balls left out.
std::vector<std::optional<std::pair<double, double>>> Layout(const std::string& text) {
    std::vector<std::optional<std::pair<double, double>>> balls;
    // With exceptions turned off, broken or empty text gives a discarded value. That is not an
    // object, so the caller gets an empty list.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("balls") || !doc["balls"].is_array()) {
        return balls;
    }
    for (const auto& entry : doc["balls"]) {
        const bool on = entry.is_object() && Flag(entry, "on_table", true) &&
                        !Flag(entry, "under_table", false) && entry.contains("x") &&
                        entry["x"].is_number() && entry.contains("y") && entry["y"].is_number();
        // A ball that is off the table still takes a slot, because the index is the ball's number:
        // Target and Shoot look balls up by it. Skipping potted balls would shift the ones after
        // them.
        balls.push_back(
            on ? std::optional(std::make_pair(entry["x"].get<double>(), entry["y"].get<double>()))
               : std::nullopt);
    }
    return balls;
}

// The ball a shot aims at: the lowest of the own group while it has one on the table, else the
// lowest ball on the table (the black last).
int Target(const std::vector<std::optional<std::pair<double, double>>>& balls,
           table::EBallType group) {
    // With neither group assigned, every ball but the 8 counts as the player's own.
    auto inGroup = [&](size_t id) {
        if (group == table::EBallType::BALL_TYPE_FULL) {
            return id >= 1 && id <= 7;
        }
        if (group == table::EBallType::BALL_TYPE_HALF) {
            return id >= 9 && id <= 15;
        }
        return id != 8;
    };
    // The lowest ball outside the group, kept as a fallback. For the full group with 8 and 11 left
    // the result is 11, with just the 8 left it is 8, and with no object ball left it is -1.
    int any = -1;
    // Starts at 1 because slot 0 holds the cue ball, from which Shoot measures its angle.
    for (size_t id = 1; id < balls.size(); ++id) {
        if (!balls[id]) {
            continue;
        }
        if (inGroup(id)) {
            return static_cast<int>(id);
        }
        if (any < 0 && id != 8) {
            any = static_cast<int>(id);
        }
    }
    if (any < 0 && balls.size() > 8 && balls[8]) {
        any = 8;
    }
    return any;
}

// Flushes after each line: stdout is usually block-buffered when it goes to a pipe, and the reader
// follows the run while it is going on.
void Say(const Options& o, const std::string& line) {
    std::printf("CLIENT %s %s\n", o.name.c_str(), line.c_str());
    std::fflush(stdout);
}

// Plays the run as a chain of small steps, one per frame. Each step looks at the current app
// state, does at most what that state allows and returns, so waiting means trying again at the
// next frame and nothing blocks the engine. The flags keep actions from being repeated while a
// state lasts. The run ends through Finish, which stores the exit code and quits the engine.
class MatchDriver {
public:
    MatchDriver(engine::Engine& engine, Options options)
        : engine_(engine), options_(std::move(options)) {}

    bool Done() const { return done_; }
    int ExitCode() const { return exitCode_; }

    // Takes the real seconds since the last frame. Before joining it handles the tutorial and the
    // lobby; once joined_ is set, StepTable does the work.
    void Step(double seconds) {
        runTime_ += seconds;
        // Checked before anything else, so a client that never gets as far as its app state still
        // ends with a TIMEOUT line.
        if (runTime_ > options_.seconds) {
            Say(options_, "TIMEOUT " + State());
            Finish(1);
            return;
        }
        if (!appState_ && !Attach()) {
            return;
        }
        const AppStates state = appState_->FSM().CurrentState();
        // A first login starts the tutorial; these runs skip it.
        if (state == AppStates::TUTORIAL && !joined_) {
            appState_->FSM().ChangeState(AppTransitions::GO_BACK);
            return;
        }
        if (state == AppStates::GAME_SELECT && !joined_) {
            // The lobby state can last many frames while the client waits for the file or a card,
            // so the line is printed on the first one alone.
            if (!inLobby_) {
                inLobby_ = true;
                Say(options_, "LOBBY");
            }
            if (options_.road == "lobby") {
                Finish(0);
                return;
            }
            // Looked up again at every step; an empty path means no waiting.
            if (!options_.joinWhen.empty() && !std::filesystem::exists(options_.joinWhen)) {
                return;
            }
            if (options_.road == "cards") {
                picking_ = true;
            } else {
                Join();
            }
        }
        // Kept outside the game-select branch because the cards lead through further states, in
        // which picking_ has to go on working.
        if (picking_ && !joined_) {
            PickByCards(state);
        }
        if (joined_) {
            StepTable(seconds);
        }
    }

private:
    std::string State() const {
        return appState_ ? core::EnumName(appState_->FSM().CurrentState()) : "-";
    }

    // The first call wins: later ones change neither the exit code nor quit again.
    void Finish(int code) {
        if (!done_) {
            done_ = true;
            exitCode_ = code;
            engine_.Quit();
        }
    }

    // Gives false until the root context and its app state model exist; Step then tries again at
    // the next frame.
    bool Attach() {
        inject::Context* root = inject::Context::FirstContext();
        if (!root) {
            return false;
        }
        root_ = &root->GetInjector();
        appState_ = root_->TryGet<core::AppStateModel>();
        if (!appState_) {
            return false;
        }
        // Subscribed instead of polled, so a state passed through between two steps still gets its
        // line.
        stateChanged_ = appState_->FSM().StateChanged.Subscribe(
            [this](core::AppFSM&, const core::AppStateChangedArgs& args) {
                Say(options_, "STATE " + core::EnumName(args.CurrentState));
            });
        return true;
    }

    void Join() {
        // From here on Step leaves out its lobby and tutorial branches, so the join is made once
        // even if the state is still game select at the next frame.
        joined_ = true;
        const core::GameTypes game = core::GameTypesHelper::GetTypeEnum(options_.game);
        auto connection = root_->Get<core::TableConnectionModel>();
        // A family converts to a single variant, so --game cannot tell the snooker variants apart.
        connection->GameType = core::GameTypesHelper::ConvertToRealGameType(game);
        connection->Location = options_.location;
        core::TableConfigData config;
        config.Turn = options_.turnSeconds;
        connection->TableConfig = config;
        // This and the connection model are set before the transition, because the table is opened
        // from them as soon as the state is entered.
        appState_->SetCurrentGame(game);
        // The lobby opens the online table on entering the connecting state.
        appState_->FSM().ChangeState(AppTransitions::CONNECT_TO_TABLE);
    }

    // 8-ball, quick game, the first stake: each card tapped once it takes taps; matchmaking
    // then leads to the table.
    void PickByCards(AppStates state) {
        // The listener is added once, ahead of the first tap, so a quick match cannot be missed.
        if (!listening_) {
            listening_ = true;
            found_ = root_->Get<core::FindGameSuccessSignal>()->AddListener(
                [this](const std::shared_ptr<lobby::FindGameSuccessData>&) {
                    Say(options_, "FOUND " + Clock());
                });
        }
        // The app state picks the card, so a tap is followed by the next card only after the app
        // has really moved on.
        switch (state) {
        case AppStates::GAME_SELECT:
            Tap("EightBall");
            break;
        case AppStates::GAME_MODE_SELECT:
            Tap("QuickGame");
            break;
        case AppStates::TABLE_SELECT:
            Tap("Stake0");
            break;
        case AppStates::CONNECTING_TO_TABLE:
            Say(options_, "CONNECTING " + Clock());
            // Ends the picking and hands over to StepTable, as Join does on the table road.
            joined_ = true;
            break;
        default:
            break;
        }
    }

    // Engine time in seconds with milliseconds, unaffected by the time scale, so the FOUND and
    // CONNECTING lines can be subtracted to get the wait between them.
    std::string Clock() const {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", engine_.GetTime().UnscaledTimeSeconds());
        return text;
    }

    // Presses the named card if it is visible, active and interactable. Otherwise it does nothing,
    // and PickByCards calls it again at the next frame while the state lasts.
    void Tap(const std::string& card) {
        lobby::CardButtonController* target = nullptr;
        engine_.GetScene().ForEachObject([&](engine::SceneObject& object) {
            auto* button = object.GetComponent<lobby::CardButtonController>();
            if (!target && button && object.ActiveInHierarchy() && object.Name() == card &&
                button->IsActive().Value() && button->CardButton() &&
                button->CardButton()->IsInteractable()) {
                target = button;
            }
        });
        // Remembering the last card stops a second press while the state has not changed yet. One
        // name is enough because neighbouring states use different cards: after Stake0, a return
        // to game select taps EightBall again. The press comes after the walk over the scene, so
        // its handlers do not change objects during it.
        if (target && card != tapped_) {
            tapped_ = card;
            Say(options_, "TAP " + card);
            target->CardButton()->OnClick().Invoke();
        }
    }

    // Looks for the online table and takes its models and signals from that table's own injector,
    // not the root one. The objects are fetched together, so a set table_ means the others are set
    // too.
    void FindTable() {
        engine_.GetScene().ForEachObject([this](engine::SceneObject& object) {
            // The walk goes on after a match, so the first table found is kept by skipping the
            // rest.
            if (view_.Get()) {
                return;
            }
            // The skipped tutorial's table may still be closing: only the online one counts.
            if (auto* view = object.GetComponent<table::TableContextView>()) {
                if (view->GetContext() && view->type == table::TypeOfGame::MULTIPLAYER) {
                    view_ = engine::Ref<table::TableContextView>(*view);
                }
            }
        });
        if (!view_.Get()) {
            return;
        }
        auto& t = view_->GetContext()->GetInjector();
        table_ = t.Get<table::TableModel>();
        cue_ = t.Get<table::CueModel>();
        tableState_ = t.Get<table::StateInTable>();
        physics_ = t.Get<table::PhysicsEngine>();
        shoot_ = t.Get<table::MakeShootSignal>();
        results_ = t.Get<table::GameResultsModel>();
        player_ =
            t.Get<table::PlayerInformationModel>(table::PlayerInformationModel::kPlayerAvatarModel);
        rematch_ = t.Get<table::RematchRequestedSignal>();
        concede_ = t.Get<core::ConcedeConfirmedSignal>();
        // Read at the next frame's step, once the verdict's command has written the table.
        verdictListener_ = t.Get<table::LogicStatusSignal>()->AddListener(
            [this](const std::shared_ptr<const table::LogicStatusSignalData>&) {
                verdictHeard_ = true;
            });
        Say(options_, "TABLE");
    }

    // Runs one frame at the table: find it or notice its end, report what changed, then act if it
    // is the player's move. The reports come before the early returns for results and the
    // opponent's turn, so they are not lost in those phases.
    void StepTable(double seconds) {
        if (!view_.Get()) {
            // An empty view with table_ already set means the table was found earlier and has
            // since closed. That is a success if enough results were seen, and a failure
            // otherwise.
            if (table_) {
                Say(options_, "TABLE_GONE " + State());
                Finish(resultsSeen_ >= options_.games ? 0 : 1);
                return;
            }
            FindTable();
            if (!view_.Get()) {
                return;
            }
        }
        // A flag, not a counter: several verdicts between two steps give one line, which shows the
        // latest state.
        if (verdictHeard_) {
            verdictHeard_ = false;
            ReportVerdict();
        }
        ReportConcedeMarks();
        const AppStates state = appState_->FSM().CurrentState();
        if (state == AppStates::GAME_RESULTS) {
            playingSaid_ = false;
            OnResults(seconds);
            return;
        }
        // Zero outside the results state tells OnResults that the next results screen belongs to a
        // new game.
        resultsWait_ = 0.0;
        if (state != AppStates::PLAYING_GAME) {
            playingSaid_ = false;
        } else if (!playingSaid_) {
            // A frame after the start, once the table's start has filled the avatars' models.
            playingSaid_ = true;
            Say(options_, "PLAYING " + std::to_string(table_->GameId) + " " +
                              std::to_string(player_->Xp.Value()));
        }
        if (state != AppStates::PLAYING_GAME || !table_->IsMyTurn() ||
            table_->IsBetweenGames.Value()) {
            // The delay counts from the start of the player's own turn, so time left over from an
            // earlier one is dropped.
            waited_ = 0.0;
            return;
        }
        // The move number is paired with the game id, so the same number in a rematch still counts
        // as a new move.
        const auto move = std::make_pair(table_->GameId, table_->GameMoveId);
        if (move == lastMove_) {
            return;
        }
        // In other phases the step returns without adding to the delay.
        const auto phase = tableState_->TableState;
        if (phase != table::TableStates::Move && phase != table::TableStates::Drag) {
            return;
        }
        // With a delay of 0.5 and frames of 0.2 s the sum goes 0.2, 0.4, 0.6, so the client acts
        // on the third frame.
        waited_ += seconds;
        if (waited_ < options_.shotDelay) {
            return;
        }
        waited_ = 0.0;
        // Marked as handled before choosing what to do, so an idle move stays idle until the clock
        // runs out and a concession is sent once.
        lastMove_ = move;
        const int game = table_->GameId;
        // Checked before the concession: if both name the same move, the client idles.
        for (int idle : options_.idleMoves) {
            if (idle == table_->GameMoveId) {
                Say(options_, "IDLE " + std::to_string(game) + " " + std::to_string(move.second));
                return;
            }
        }
        // Compares the game's place in this run, not the table's GameId, which the command line
        // could not know.
        if (options_.concede && options_.concede->second == table_->GameMoveId &&
            options_.concede->first == gamesStarted()) {
            Say(options_, "CONCEDE " + std::to_string(game) + " " + std::to_string(move.second));
            concede_->Dispatch();
            return;
        }
        Shoot();
    }

    // Holds while a game is being played: with no results seen yet it gives 1, the first game.
    int gamesStarted() const { return resultsSeen_ + 1; }

    // Aims straight at the centre of the target ball, without regard to pockets or balls in the
    // way.
    void Shoot() {
        // Missing positions become an empty text, then an empty layout and target -1. The shot is
        // still made, at angle 0, so the turn goes on.
        const auto layout = Layout(physics_->GetBallPositions().value_or(""));
        const int target = Target(layout, table_->PlayerBalls());
        double alpha = 0.0;
        // Both ends of the line are needed, so a cue ball that is off the table also leaves the
        // angle at 0. With the cue ball at (0, 0) and the target at (1, 1), atan2 gives 0.785398
        // and alpha becomes -0.785398.
        if (target > 0 && !layout.empty() && layout[0]) {
            const auto [cx, cy] = *layout[0];
            const auto [tx, ty] = *layout[static_cast<size_t>(target)];
            // The cue model's angle runs against the library's.
            alpha = -std::atan2(ty - cy, tx - cx);
        }
        // Angle and force go into the cue model first, because the shoot signal is dispatched
        // without arguments.
        cue_->SetAlpha(alpha);
        cue_->Force.SetValue(options_.force);
        char line[96];
        std::snprintf(line, sizeof line, "SHOT %d %d %d %.6f", table_->GameId, table_->GameMoveId,
                      target, alpha);
        Say(options_, line);
        shoot_->Dispatch();
    }

    // The table as the last verdict left it, by seat: turn, groups and points.
    void ReportVerdict() {
        // Values are stored as own and opponent's but printed as seat 0, then seat 1, so the lines
        // of both clients can be compared directly. On side 1 with 3 own points against 5, the
        // line ends in "5 3".
        const int side = table_->PlayerSide;
        const int mine = static_cast<int>(table_->PlayerBalls());
        const int theirs = static_cast<int>(table_->OpponentBalls());
        const int up = table_->UserPoints.Value();
        const int op = table_->OpponentPoints.Value();
        char line[160];
        std::snprintf(line, sizeof line, "VERDICT %d %d %d %d %d %d %d %d", table_->GameId,
                      table_->GameMoveId, side, table_->PlayerTurnID.Value(),
                      side == 0 ? mine : theirs, side == 0 ? theirs : mine, side == 0 ? up : op,
                      side == 0 ? op : up);
        Say(options_, line);
    }

    void OnResults(double seconds) {
        // Zero marks the first step of a results screen, where the game is counted; the frame time
        // added below keeps later steps from counting it again.
        if (resultsWait_ == 0.0) {
            ++resultsSeen_;
            reported_ = false;
        }
        resultsWait_ += seconds;
        // The experience comes on the game-state link, a little after the table's results.
        if (!reported_ && resultsWait_ >= 1.0) {
            // One report per game, although the screen stays up for many frames.
            reported_ = true;
            const auto& mine = *results_->PlayerResultsModel;
            const auto& theirs = *results_->OpponentResultsModel;
            char line[200];
            std::snprintf(
                line, sizeof line,
                "RESULTS %d winner %d balls %d %d fouls %d %d conceded %d %d xp %d level %d "
                "screen %d",
                resultsSeen_, mine.IsWinner ? 1 : 0, mine.BallsPocketed, theirs.BallsPocketed,
                mine.Fouls, theirs.Fouls, mine.PlayerConceded ? 1 : 0,
                theirs.PlayerConceded ? 1 : 0, player_->Xp.Value(), player_->Level.Value(),
                ResultScreenShown() ? 1 : 0);
            Say(options_, line);
            // The last game ends the run before a rematch is considered, so none is asked for that
            // would not be played.
            if (resultsSeen_ >= options_.games) {
                Finish(0);
            } else if (options_.rematch) {
                Say(options_, "REMATCH " + std::to_string(resultsSeen_));
                rematch_->Dispatch();
            }
        }
    }

    // The concede marks the avatars show, the local one's (it has the my-cues button) first; a
    // line on every change (the result screen hides them again).
    void ReportConcedeMarks() {
        // Searches again while either view is missing, since the avatars may appear later than the
        // table or be replaced.
        if (!avatars_[0].Get() || !avatars_[1].Get()) {
            engine_.GetScene().ForEachObject([this](engine::SceneObject& object) {
                auto* view = object.GetComponent<table::GameplayAvatarView>();
                if (view && view->concedeOverlay.Get()) {
                    const bool local =
                        object.GetComponentInChildren<table::OpenMyCuesInPlayerProfileController>(
                            true);
                    // Slot 0 is the local player and slot 1 the opponent, the order in which the
                    // marks are printed.
                    avatars_[local ? 0 : 1] = engine::Ref<table::GameplayAvatarView>(*view);
                }
            });
        }
        std::pair<bool, bool> marks{false, false};
        for (int i = 0; i < 2; ++i) {
            auto* view = avatars_[i].Get();
            // A missing view or overlay counts as not shown.
            const bool shown =
                view && view->concedeOverlay.Get() && view->concedeOverlay->ActiveSelf();
            (i == 0 ? marks.first : marks.second) = shown;
        }
        // marks_ starts as false for both, so no line appears until a first mark is shown.
        if (marks != marks_) {
            marks_ = marks;
            Say(options_, std::string("MARKS ") + (marks.first ? "1" : "0") + " " +
                              (marks.second ? "1" : "0"));
        }
    }

    bool ResultScreenShown() const {
        bool shown = false;
        engine_.GetScene().ForEachObject([&shown](engine::SceneObject& object) {
            // rfind from position 0 tests for a prefix, so object names that continue after
            // "ResultsScreen" match as well.
            if (object.Name().rfind("ResultsScreen", 0) == 0 && object.ActiveInHierarchy()) {
                shown = true;
            }
        });
        return shown;
    }

    engine::Engine& engine_;
    Options options_;
    // Not owned: points into the root context and is null until Attach has found it.
    inject::Injector* root_ = nullptr;
    std::shared_ptr<core::AppStateModel> appState_;
    engine::Connection stateChanged_;
    bool joined_ = false;
    bool inLobby_ = false;
    bool picking_ = false;
    bool listening_ = false;
    std::string tapped_;
    engine::Connection found_;
    // Its Get() is tested at every step, because the table can close while the driver goes on
    // running.
    engine::Ref<table::TableContextView> view_;
    std::shared_ptr<table::TableModel> table_;
    std::shared_ptr<table::CueModel> cue_;
    std::shared_ptr<table::StateInTable> tableState_;
    std::shared_ptr<table::PhysicsEngine> physics_;
    std::shared_ptr<table::MakeShootSignal> shoot_;
    std::shared_ptr<table::GameResultsModel> results_;
    std::shared_ptr<table::PlayerInformationModel> player_;
    std::shared_ptr<table::RematchRequestedSignal> rematch_;
    std::shared_ptr<core::ConcedeConfirmedSignal> concede_;
    // Stands for no move handled yet.
    std::pair<int, int> lastMove_{-1, -1};
    engine::Connection verdictListener_;
    engine::Ref<table::GameplayAvatarView> avatars_[2];
    std::pair<bool, bool> marks_{false, false};
    bool verdictHeard_ = false;
    double waited_ = 0.0;
    double resultsWait_ = 0.0;
    int resultsSeen_ = 0;
    bool reported_ = false;
    bool playingSaid_ = false;
    double runTime_ = 0.0;
    bool done_ = false;
    // Failure is the starting value, so success has to be reported through Finish(0).
    int exitCode_ = 1;
};

// Gives the driver its frames: the engine calls Update on scene components, and MatchDriver itself
// is not one.
class DriverStep : public engine::Cloneable<DriverStep> {
public:
    // Not owned; Run sets it to a local object that has to live as long as frames are run.
    MatchDriver* driver = nullptr;

protected:
    void Update() override {
        if (driver && !driver->Done()) {
            // Unscaled time keeps the run limit and the shot delay in real seconds even if the
            // game changes its time scale.
            driver->Step(GetEngine().GetTime().UnscaledDeltaTime());
        }
    }
};

// Has to run before the application is built, so that the settings are in place when they are
// read.
void UseEnvironment(const Options& o) {
    // The client reads its login settings and its preferences' folder from the environment.
    setenv("HOME", o.home.c_str(), 1);
    // By the XDG convention these variables take precedence over folders under HOME, so an
    // inherited value could lead the client out of its own home and into one shared with another
    // client.
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
    setenv("BAIZE_WEB_LOGIN_URL", o.loginUrl.c_str(), 1);
    // Without the option, a salt already in the environment stays in force.
    if (!o.guestSalt.empty()) {
        setenv("BAIZE_GUEST_SALT", o.guestSalt.c_str(), 1);
    }
}

// Builds the application without a display, hangs the driver into its scene and runs it until the
// driver quits. The result is the process exit code.
int Run(const Options& options) {
    UseEnvironment(options);
    engine::ApplicationOptions appOptions;
    appOptions.display = engine::ApplicationOptions::Display::None;
    app::ClientStart start(std::nullopt);
    engine::Application app(appOptions);
    start(app);
    // Declared after app, so it is destroyed first and its engine reference stays valid throughout
    // its life.
    MatchDriver driver(app.GetEngine(), options);
    app.GetEngine().GetScene().CreateObject("OnlineClientRun").AddComponent<DriverStep>().driver =
        &driver;
    engine::HeadlessRunOptions run;
    // The server and the other client run on real time, so frames must not be simulated faster
    // than the clock.
    run.realtime = true;
    // The driver ends the run; this only stops a run whose driver never got a frame.
    run.seconds = options.seconds + 5.0;
    const engine::HeadlessRunResult result = engine::HeadlessRun::Run(app, {}, run);
    if (!result.Ok()) {
        std::fprintf(stderr, "online_client: %s\n", result.error.c_str());
        return 1;
    }
    // Reached when the run stopped without the driver's Finish, by the longer limit above or by
    // another quit.
    if (!driver.Done()) {
        Say(options, "TIMEOUT");
        return 1;
    }
    Say(options, "EXIT " + std::to_string(driver.ExitCode()));
    return driver.ExitCode();
}

}  // namespace

// Exit codes: 0 for a run that met its goal or for the help text, 1 for a run that failed or timed
// out, 2 for bad arguments or another exception.
int main(int argc, char** argv) {
    try {
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        // Recognised only as the sole argument; among others, Parse rejects it as an unknown
        // option.
        if (arguments.size() == 1 && arguments[0] == "--help") {
            std::printf(
                "Usage: online_client --login-url URL --home DIR [--guest-salt S] [--name N]\n"
                "  [--road lobby|table|cards] [--location ID] [--game ID] [--turn SECONDS]\n"
                "  [--force F] [--shot-delay S] [--seconds S] [--games N] [--rematch]\n"
                "  [--idle-move MOVE]... [--concede GAME MOVE] [--join-when FILE]\n");
            return 0;
        }
        return Run(Parse(arguments));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "online_client: %s\n", e.what());
        return 2;
    }
}

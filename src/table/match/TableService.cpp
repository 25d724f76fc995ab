/*
 * Translates between the table's models and the game messages of one online match. Outgoing calls
 * build a JSON body, or have the physics library stamp its own text with the game and move ids,
 * and pass it to SendMessage. Incoming text is parsed once in HandleOnLogicMessageRecived and
 * routed by name in Dispatch, whose handlers write the models first where listeners depend on them
 * and then fire signals. TableModel->GameMoveId ties both directions together: server messages set
 * it, and outgoing moves carry it. Turn signals wait until the first "ball_positions" has arrived.
 */
#include "table/match/TableService.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/models/TableConnectionModel.h"
#include "core/signals/MatchmakingSignals.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"
#include "net/json/JSON.h"
#include "table/chat/ChatMessages.h"
#include "table/context/TableLifetime.h"
#include "table/models/CueModel.h"
#include "table/models/DragModel.h"
#include "table/models/PowerUpModel.h"
#include "table/models/StateInTable.h"
#include "table/models/TableModel.h"
#include "table/physics/PhysicsEngine.h"
#include "table/signals/TableSignals.h"

namespace baize::table {

namespace {

using nlohmann::json;

constexpr float kImportedDelay = 0.1f;

// A handler that cannot go on: the key it stopped at.
struct KeyFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Leaves the running handler by exception, to be caught and logged in HandleOnLogicMessageRecived.
// For a missing ball_id the log ends in: "ball_id" is missing.
[[noreturn]] void FailAt(const char* key, const char* why) {
    throw KeyFailure(std::string("\"") + key + "\" " + why);
}

// A finite JSON number; anything else counts as missing.
double Number(const json& body, const char* key) {
    auto it = body.find(key);
    if (it == body.end()) {
        FailAt(key, "is missing");
    }
    if (!it->is_number()) {
        FailAt(key, "is not a number");
    }
    const double value = it->get<double>();
    if (!std::isfinite(value)) {
        FailAt(key, "is not finite");
    }
    return value;
}

// Reads a whole number that must fit Int. JSON integers are compared in their own 64-bit type, so
// 2147483648 fails for a 32-bit Int instead of wrapping. Everything else goes through Number,
// which rejects missing and non-numeric values; fractions are then cut toward zero, so 3.9 gives 3
// and -3.9 gives -3.
template <class Int>
Int Integer(const json& body, const char* key) {
    auto it = body.find(key);
    if (it != body.end() && it->is_number_integer()) {
        // Whole numbers are read exactly, without the detour through double.
        if (it->is_number_unsigned()) {
            const auto v = it->get<std::uint64_t>();
            if (v <= static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) {
                return static_cast<Int>(v);
            }
        } else {
            const auto v = it->get<std::int64_t>();
            if (v >= std::numeric_limits<Int>::min() && v <= std::numeric_limits<Int>::max()) {
                return static_cast<Int>(v);
            }
        }
        FailAt(key, "is out of range");
    }
    const double value = std::trunc(Number(body, key));
    // The bounds of a 64-bit type are not all doubles: compare against the exact powers of two.
    const double low = static_cast<double>(std::numeric_limits<Int>::min());
    // The minimum is a power of two and converts exactly, so its negation is the exact first value
    // too large: 2147483648 for 32 bits. Using max() for 64 bits would round up to that bound and,
    // with a "greater than" test, let an overflowing cast through.
    const double high = -low;
    if (value < low || value >= high) {
        FailAt(key, "is out of range");
    }
    return static_cast<Int>(value);
}

int Int(const json& body, const char* key) {
    return Integer<std::int32_t>(body, key);
}
std::int64_t Time(const json& body, const char* key) {
    return Integer<std::int64_t>(body, key);
}

// Tests presence alone: a key holding null or false counts as there.
bool Has(const json& body, const char* key) {
    return body.contains(key);
}

// The shortest text that reads back as the same double, with "." whatever the locale.
std::string NumberText(double value) {
    if (value == 0.0) {
        value = 0.0;  // no "-0" on the wire
    }
    char buffer[32];
    // The longest shortest-form double takes 24 characters, so the 32-byte buffer cannot overflow.
    // to_chars writes no terminating zero, hence the string is built from the end pointer.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

// Has to run before any send or incoming message, since the handlers use these pointers unchecked.
// The two fetched with TryGet may stay null and are tested where they are used.
void TableService::Inject(inject::Injector& injector) {
    VoskService::Inject(injector);
    PhysicsEngine = injector.Get<table::PhysicsEngine>();
    CueModel = injector.Get<table::CueModel>();
    TableModel = injector.Get<table::TableModel>();
    DragModel = injector.Get<table::DragModel>();
    PowerUpModel = injector.Get<table::PowerUpModel>();
    StateInTable = injector.Get<table::StateInTable>();
    EndPreviousTurn = injector.Get<EndTurnSignal>();
    PlayerTurn = injector.Get<StartTurnSignal>();
    AfterShootSignal = injector.Get<table::AfterShootSignal>();
    BallsPositionImported = injector.Get<BallsPositionImportedSignal>();
    PositionBall = injector.Get<PositionBallSignal>();
    LogicStatusSignal = injector.Get<table::LogicStatusSignal>();
    BallsPositionSignal = injector.Get<table::BallsPositionSignal>();
    PlayerProfileUpdatedSignal = injector.Get<table::PlayerProfileUpdatedSignal>();
    RematchResponseSignal = injector.Get<table::RematchResponseSignal>();
    ParseGameResultsSignal = injector.Get<table::ParseGameResultsSignal>();
    PlayerConcede = injector.Get<PlayerConcedeSignal>();
    DisplayChatMessage = injector.Get<core::DisplayChatMessage>();
    tweens_ = injector.Get<engine::TweenManager>();
    lifetime_ = injector.TryGet<TableLifetime>();
    connection_ = injector.TryGet<core::TableConnectionModel>();
}

// Mirrors what OnCuePosition reads on the other side: alpha and the hit point are negated here and
// negated back there, so a local alpha of 0.25 travels as -0.25 and is set as 0.25 again. Changing
// a sign or a key in one place needs the same change in the other. The force goes out under two
// keys, of which OnCuePosition reads "spin_force".
std::string TableService::CueMoveBody() const {
    net::JSON body;
    body.AddField("game_id", TableModel->GameId);
    body.AddField("game_move_id", TableModel->GameMoveId);
    body.AddField("alpha", NumberText(-CueModel->Alpha()));
    body.AddField("force", NumberText(CueModel->Force.Value()));
    body.AddField("spin_force", NumberText(CueModel->Force.Value()));
    body.AddField("ang", NumberText(CueModel->Angle()));
    body.AddField("ball_hit_x", NumberText(-CueModel->DesiredX.Value()));
    body.AddField("ball_hit_y", NumberText(-CueModel->DesiredY.Value()));
    // Power-up keys are written only while active, because the receiver goes by their presence and
    // not by their value.
    if (PowerUpModel->LaserSightActive) {
        body.AddField("extra_ruler", true);
    }
    if (PowerUpModel->MegaspinActive) {
        body.AddField("extra_spin", true);
    }
    if (PowerUpModel->PowerShotActive) {
        body.AddField("extra_power", true);
    }
    return body.ToString();
}

void TableService::SendCueAlpha() {
    SendMessage("table_cue_move", CueMoveBody());
}

void TableService::SendPlayerProfileUpdated() {
    SendMessage("player_profile_updated", nullptr);
}

void TableService::SendChatMessage(int sender_id, const std::string& message_id) {
    net::JSON body;
    body.AddField("sender_id", sender_id);
    body.AddField("message_id", message_id);
    SendMessage("chat_message", body);
}

// Common path of the three messages whose body is physics library text. AddExternalParams adds the
// current game and move ids; if it yields nothing, the message is logged and skipped, as the
// server could not be given a stamped move.
void TableService::SendPhysics(const char* messageName, const std::string& text) {
    auto stamped =
        PhysicsEngine->AddExternalParams(text, TableModel->GameId, TableModel->GameMoveId);
    if (!stamped) {
        engine::Log::Error("Table: no ", messageName, " sent: the physics library gave no text");
        return;
    }
    SendMessage(messageName, *stamped);
}

void TableService::SendBallPosition(const std::string& rawPosition) {
    SendPhysics("ball_position", rawPosition);
}

void TableService::SendShoot(const std::string& strikeParams) {
    SendPhysics("table_cue_hit", strikeParams);
}

void TableService::SendBallLogic(const std::string& descriptionJson) {
    SendPhysics("ball_logic", descriptionJson);
}

void TableService::SendTimeout() {
    SendMessage("timeout", nullptr);
}

// A pocket choice travels as an ordinary answer in group 0.
void TableService::SendSelectHole(int pocketID) {
    SendAnswer(0, pocketID);
}

void TableService::SendAnswer(int group, int answer) {
    net::JSON body;
    body.AddField("game_id", TableModel->GameId);
    body.AddField("game_move_id", TableModel->GameMoveId);
    body.AddField("group", group);
    body.AddField("answer", answer);
    SendMessage("answer", body);
}

void TableService::SendPlayerConcede(int immediately) {
    net::JSON body;
    body.AddField("immediately", immediately);
    SendMessage("surrender", body);
}

// Entry point for server messages. Parsing runs with exceptions off, so malformed or empty text
// comes back discarded and is logged, as are arrays and bare values. Exceptions from a handler
// stop here and do not reach the client that delivered the message; model writes and signals made
// before the failure stay in effect.
void TableService::HandleOnLogicMessageRecived(net::ISocialClient&, const net::LogicMsgArgs& args) {
    const std::string name = args.MessageId.value_or("");
    const std::string text = args.Data.value_or("");
    json body = json::parse(text, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        engine::Log::Error("Table: ", name, " is not a JSON object; not handled");
        return;
    }
    engine::Log::Info("Table: ", name, " : ", text);
    try {
        Dispatch(name, text, body);
    } catch (const std::exception& e) {
        engine::Log::Error("Table: ", name, " failed: ", e.what());
    }
}

// Routes by exact name; a name without a branch is ignored. The raw text is passed along with the
// parsed body because the physics engine and some signals take the text itself.
void TableService::Dispatch(const std::string& name, const std::string& text, const json& body) {
    if (name == "ball_positions") {
        OnBallPositions(text, body);
    } else if (name == "ball_position") {
        OnBallPosition(text, body);
    } else if (name == "cue_position") {
        OnCuePosition(text, body);
    } else if (name == "status") {
        OnStatus(body);
    } else if (name == "logic_status") {
        // No signal goes out when FromJson yields no record.
        if (auto record = LogicStatusSignalData::FromJson(body)) {
            LogicStatusSignal->Dispatch(std::make_shared<const LogicStatusSignalData>(*record));
        }
    } else if (name == "ball_logic") {
        TableModel->GameMoveId = Int(body, "game_move_id");
    } else if (name == "game_start") {
        TableModel->PlayerSide = Int(body, "player_side");
    } else if (name == "table_to_player_after_reconnect_data") {
        if (!Has(body, "balls")) {
            FailAt("balls", "is missing");
        }
        // Replaces any earlier starting balls, unlike OnBallPositions, which fills them only when
        // unset. The balls sent after a reconnect therefore survive the next "ball_positions".
        TableModel->StartingBalls = std::make_shared<const json>(body["balls"]);
        TableModel->PlayerSide = Int(body, "player_side");
    } else if (name == "chat_message") {
        const int sender = Int(body, "sender_id");
        auto it = body.find("message_id");
        if (it == body.end() || !it->is_string()) {
            FailAt("message_id", "is not a text");
        }
        const std::string key = it->get<std::string>();
        // Canned messages from the opponent only: no free text, no one speaking for us.
        const int opponent = connection_ ? connection_->OpponentUserID : 0;
        if (sender != opponent || !ChatMessages::IsCanned(key)) {
            engine::Log::Warning("Table: a chat message from ", sender,
                                 " dropped: not the opponent's or not a canned message");
            return;
        }
        DisplayChatMessage->Dispatch(sender, key);
    } else if (name == "player_profile_updated") {
        PlayerProfileUpdatedSignal->Dispatch();
    } else if (name == "rematch") {
        auto it = body.find("status");
        if (it == body.end()) {
            FailAt("status", "is missing");
        }
        // The signal carries text, so a status that is not a string is passed as its JSON form: 1
        // becomes "1" and true becomes "true".
        RematchResponseSignal->Dispatch(it->is_string() ? it->get<std::string>() : it->dump());
    } else if (name == "results") {
        // Listeners get a shared copy, since the parsed body dies when the message handler
        // returns.
        ParseGameResultsSignal->Dispatch(std::make_shared<const json>(body));
    }
}

// Applies a full layout. The first one with balls also becomes the starting layout, unless a
// reconnect message has already set it. A body without balls still fires the signal, opens the
// turn signals and updates the move id, but leaves the physics balls alone.
void TableService::OnBallPositions(const std::string& text, const json& body) {
    const bool hasBalls = Has(body, "balls");
    if (!TableModel->StartingBalls && hasBalls) {
        TableModel->StartingBalls = std::make_shared<const json>(body["balls"]);
    }
    BallsPositionSignal->Dispatch(text);
    isPhysicsInitialized_ = true;
    TableModel->GameMoveId = Int(body, "game_move_id");
    if (!hasBalls) {
        return;
    }
    PhysicsEngine->SetBallPositions(text);
    // The callback captures the signal and not this service, so it stays valid if the service goes
    // first. With a table lifetime bound, the delayed call is also given that lifetime as its
    // owner.
    auto imported = BallsPositionImported;
    auto call = tweens_->DelayedCall(kImportedDelay, [imported] { imported->Dispatch(); });
    if (lifetime_) {
        call.SetOwner(lifetime_->Watch());
    }
}

// Shows the opponent's ball in hand. Both coordinates are read before anything is written, so a
// body with a missing or invalid x or y does not start a drag.
void TableService::OnBallPosition(const std::string& text, const json& body) {
    if (!Has(body, "ball_id")) {
        return;
    }
    // While the local player is to move, the local placement rules; a late relay must not move the
    // ball under the player's hand.
    if (TableModel->IsMyTurn()) {
        engine::Log::Warning("Table: ball_position during the local turn dropped");
        return;
    }
    const int ballId = Int(body, "ball_id");
    const auto x = static_cast<float>(Number(body, "x"));
    const auto y = static_cast<float>(Number(body, "y"));
    DragModel->IsBallBeingDragged.SetValue(true);
    PositionBall->Dispatch(ballId, engine::Vector2{x, y}, text);
}

// Follows the opponent's aim and, when "hit" is 1, plays the shot. Any cue message during the
// opponent's turn also ends a ball drag. A rejected shot returns before its aim is applied, so a
// repeat cannot disturb the cue either.
void TableService::OnCuePosition(const std::string& text, const json& body) {
    if (TableModel->IsMyTurn()) {
        engine::Log::Warning("Table: cue_position during the local turn dropped");
        return;
    }
    DragModel->IsBallBeingDragged.SetValue(false);
    const int moveId = Int(body, "game_move_id");
    const bool hit = Has(body, "hit") && Number(body, "hit") == 1.0;
    if (hit) {
        if (StateInTable->TableState != TableStates::Move) {
            engine::Log::Warning("Table: a shot outside the aiming phase dropped");
            return;
        }
        // After the shot of move 7 has been played, another hit with id 7 is dropped, while one
        // with id 8 goes through.
        if (anyReplayed_ && moveId == lastReplayedMove_) {
            engine::Log::Warning("Table: a second shot of move ", moveId, " dropped");
            return;
        }
    }
    if (Has(body, "alpha")) {
        CueModel->SetAlpha(-Number(body, "alpha"));
    }
    if (Has(body, "spin_force")) {
        CueModel->Force.SetValue(Number(body, "spin_force"));
    }
    if (hit) {
        // The move is recorded before the strike and its signal, so a repeat is already recognised
        // while those run. Alpha and force have been set above, so AfterShootSignal listeners find
        // the aim of this shot.
        anyReplayed_ = true;
        lastReplayedMove_ = moveId;
        PhysicsEngine->Strike(text);
        AfterShootSignal->Dispatch();
    }
    // Alpha, force and a shot apply whatever the move id, but the hit point and power-ups belong
    // to the current move: with GameMoveId at 8, a message for move 7 leaves them untouched.
    if (moveId != TableModel->GameMoveId) {
        return;
    }
    if (Has(body, "ball_hit_x")) {
        CueModel->DesiredX.SetValue(-Number(body, "ball_hit_x"));
    }
    if (Has(body, "ball_hit_y")) {
        CueModel->DesiredY.SetValue(-Number(body, "ball_hit_y"));
    }
    // Set on every message of the current move, so a power-up switches off again as soon as its
    // key is absent.
    PowerUpModel->LaserSightActive.SetValue(Has(body, "extra_ruler"));
    PowerUpModel->MegaspinActive.SetValue(Has(body, "extra_spin"));
    PowerUpModel->PowerShotActive.SetValue(Has(body, "extra_power"));
}

// Drives the turn change. With move_mode 1 and current_player 2, once balls have arrived, the
// order is: end the previous turn, store the clock times, set PlayerTurnID to 2, start the turn of
// 2. The end signal must come first so that its listeners still see the old turn's values.
void TableService::OnStatus(const json& body) {
    const int currentPlayer = Int(body, "current_player");
    const int moveMode = Int(body, "move_mode");
    if (moveMode == 1 && isPhysicsInitialized_) {
        EndPreviousTurn->Dispatch();
    }
    const std::int64_t start = Time(body, "last_move_start_time");
    const std::int64_t current = Time(body, "server_current_time");
    engine::Log::Info("Last start: ", TableModel->LastMoveStartTime,
                      "\nlast current server: ", TableModel->ServerCurrentTime, "\n start: ", start,
                      "\n current: ", current);
    // Stored before the turn starts, so PlayerTurn listeners can work out the remaining time from
    // the new values.
    TableModel->LastMoveStartTime = start;
    TableModel->ServerCurrentTime = current;
    if (Has(body, "side_resigned")) {
        const int side = Int(body, "side_resigned");
        TableModel->SideResigned.SetValue(side);
        // The flag tells listeners whether the resigning side is the local one.
        PlayerConcede->Dispatch(side == TableModel->PlayerSide);
    }
    // Other modes refresh the times but leave the turn as it is. Before the first "ball_positions"
    // the turn id is kept in the model without a start signal, as there is no layout to play on
    // yet.
    if (moveMode == 0 || moveMode == 1) {
        TableModel->PlayerTurnID.SetValue(currentPlayer);
        if (isPhysicsInitialized_) {
            PlayerTurn->Dispatch(currentPlayer);
        }
    }
}

}  // namespace baize::table

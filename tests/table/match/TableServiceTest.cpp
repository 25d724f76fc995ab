/*
 * Checks the match service in both directions: how model state becomes outgoing server messages,
 * and how received messages become model writes and signals. Outgoing bodies are read back from
 * the scripted connection's list of sent messages, while incoming ones are injected with Receive
 * and judged by what they leave in the table, cue, power-up, drag and state models. Tests of the
 * opponent's actions deliver a ball layout first and then a status, because the service weighs
 * those messages against the current turn, phase and move number. Bodies are compared as whole
 * strings where key order and number format are part of the message.
 */
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "core/signals/MatchmakingSignals.h"
#include "support/LogCapture.h"
#include "table/match/LogicStatusVerdict.h"
#include "table/match/MatchFixture.h"
#include "table/models/CueModel.h"
#include "table/models/DragModel.h"
#include "table/models/PowerUpModel.h"
#include "table/models/StateInTable.h"
#include "table/signals/TableSignals.h"

namespace baize::table::testing {
namespace {

using nlohmann::json;

// Stamps physics texts visibly, so a test sees that the text went through the library.
class StampingPhysics : public support::FakePhysicsLibrary {
public:
    // Nests the text unquoted next to both ids, so a JSON text stays an object: ids 2 and 6 with
    // {"hit":1} give {"ids":[2,6],"text":{"hit":1}}. An absent text is written as the JSON literal
    // null, which keeps the result parseable.
    std::optional<std::string> add_external_params(std::optional<std::string_view> data,
                                                   int game_id, int game_move_id) override {
        // This override runs in place of the base method, so it has to record the call itself.
        calls.push_back("add_external_params");
        return "{\"ids\":[" + std::to_string(game_id) + "," + std::to_string(game_move_id) +
               "],\"text\":" + std::string(data.value_or("null")) + "}";
    }
};

class TableServiceTest : public MatchFixture {
protected:
    // The library is swapped before Open, so that whatever Open builds resolves the stamping one,
    // and the models are fetched after it. The old binding is removed before the new one is added.
    // The same object is also stored in root.physics, so a test that looks there sees the calls
    // the service made.
    TableServiceTest() {
        root.physics = std::make_shared<StampingPhysics>();
        root.Injector().Unbind<IPhysicsLibrary>();
        root.Injector().BindValue<IPhysicsLibrary>(root.physics, inject::Scope::CrossContext);
        Open();
        cue = Get<CueModel>();
        powerUps = Get<PowerUpModel>();
        drag = Get<DragModel>();
        state = Get<StateInTable>();
    }

    // Searches from the newest entry back, so a test that sends one message name several times
    // reads the latest body. The fallback is not valid JSON and equals no real body, so a message
    // that was never sent fails the comparison.
    std::string LastSent(const std::string& name) const {
        for (auto it = scripted->sent.rbegin(); it != scripted->sent.rend(); ++it) {
            if (it->first == name) {
                return it->second;
            }
        }
        return "<none>";
    }

    // These are the models the service itself works on: a value written here is what the next send
    // reads, and a value read here is what the last received message stored.
    std::shared_ptr<CueModel> cue;
    std::shared_ptr<PowerUpModel> powerUps;
    std::shared_ptr<DragModel> drag;
    std::shared_ptr<StateInTable> state;
};

TEST_F(TableServiceTest, AimMessageIsExactWithEachPowerUpAppendedInOrder) {
    cue->SetAlpha(0.5);
    cue->DesiredX.SetValue(0.1);
    cue->DesiredY.SetValue(-0.2);
    cue->Force.SetValue(0.25);
    table->GameId = 7;
    table->GameMoveId = 3;
    // One force value fills both force and spin_force. The closing brace is left to the tail of
    // each case. The 0.1 and 0.2 have no exact binary form, so they also show that the short
    // decimal is written and not a long expansion.
    const std::string base =
        R"({"game_id":7,"game_move_id":3,"alpha":"-0.5","force":"0.25","spin_force":"0.25",)"
        R"("ang":"0","ball_hit_x":"-0.1","ball_hit_y":"0.2")";
    struct Case {
        bool laser, spin, power;
        std::string tail;
    };
    // A power-up that is off adds no key, instead of a false value. The receiving side switches a
    // power-up on by the mere presence of its key, so a false would still turn it on.
    const std::vector<Case> cases = {
        {false, false, false, "}"},
        {true, false, false, R"(,"extra_ruler":true})"},
        {false, true, false, R"(,"extra_spin":true})"},
        {false, false, true, R"(,"extra_power":true})"},
        {true, true, true, R"(,"extra_ruler":true,"extra_spin":true,"extra_power":true})"},
    };
    // All three flags are written on every pass, because the model lives through the loop and a
    // flag left on by one case would lengthen the tail of the next.
    for (const auto& c : cases) {
        powerUps->LaserSightActive.SetValue(c.laser);
        powerUps->MegaspinActive.SetValue(c.spin);
        powerUps->PowerShotActive.SetValue(c.power);
        service->SendCueAlpha();
        EXPECT_EQ(LastSent("table_cue_move"), base + c.tail);
    }
}

TEST_F(TableServiceTest, AimNumbersRoundTripExactly) {
    // One third has no finite binary form, so a text cut to six decimals would parse to a
    // different double. Plain equality after stod demands enough digits to restore the identical
    // value.
    const double alpha = 1.0 / 3.0;
    cue->SetAlpha(alpha);
    cue->SetAngle(0.123456789012345678);
    service->SendCueAlpha();
    const json body = json::parse(LastSent("table_cue_move"));
    EXPECT_EQ(std::stod(body["alpha"].get<std::string>()), -alpha);
    // The angle is compared with what the model holds, not with the literal, so anything SetAngle
    // does to the value has no effect on the check. Unlike alpha, it keeps its sign.
    EXPECT_EQ(std::stod(body["ang"].get<std::string>()), cue->Angle());
    // Zero goes out without a sign.
    EXPECT_EQ(body["ball_hit_x"], "0");
}

// The ids are taken from the table model when a message is sent. Choosing a hole is an answer with
// group 0, so hole 5 and answer 1 of group 3 share one message name and differ in their last two
// fields.
TEST_F(TableServiceTest, OtherMessagesCarryTheirBodies) {
    table->GameId = 4;
    table->GameMoveId = 9;
    service->SendSelectHole(5);
    EXPECT_EQ(LastSent("answer"), R"({"game_id":4,"game_move_id":9,"group":0,"answer":5})");
    service->SendAnswer(3, 1);
    EXPECT_EQ(LastSent("answer"), R"({"game_id":4,"game_move_id":9,"group":3,"answer":1})");
    service->SendPlayerConcede(0);
    EXPECT_EQ(LastSent("surrender"), R"({"immediately":0})");
    // A message without data still carries an empty object as its body, not an empty text.
    service->SendTimeout();
    EXPECT_EQ(LastSent("timeout"), "{}");
    service->SendPlayerProfileUpdated();
    EXPECT_EQ(LastSent("player_profile_updated"), "{}");
    // The inner quotes must come out escaped, so that the chat text stays a single string value
    // and the body remains valid JSON.
    service->SendChatMessage(77, "hi \"there\"");
    EXPECT_EQ(LastSent("chat_message"), R"({"sender_id":77,"message_id":"hi \"there\""})");
}

// The ids 2 and 6 come from the table model, not from the texts passed in. Every text has the same
// marker key, so one search of the log covers all three sends, while the differing values show
// that no text went out under another's name.
TEST_F(TableServiceTest, PhysicsTextsAreStampedByTheLibraryAndNotLogged) {
    baize::testing::LogCapture log;
    table->GameId = 2;
    table->GameMoveId = 6;
    service->SendShoot(R"({"hit":1,"secret_marker":1})");
    service->SendBallPosition(R"({"ball_id":0,"secret_marker":2})");
    service->SendBallLogic(R"({"first_hit":3,"secret_marker":3})");
    EXPECT_EQ(LastSent("table_cue_hit"), R"({"ids":[2,6],"text":{"hit":1,"secret_marker":1}})");
    EXPECT_EQ(LastSent("ball_position"), R"({"ids":[2,6],"text":{"ball_id":0,"secret_marker":2}})");
    EXPECT_EQ(LastSent("ball_logic"), R"({"ids":[2,6],"text":{"first_hit":3,"secret_marker":3}})");
    EXPECT_FALSE(log.Contains("secret_marker"));
}

// The layout and the opponent's status come first, because an aim message counts only on the
// opponent's turn. Alpha and the hit point change sign on arrival, undoing the mirror applied by
// the sender, while spin_force becomes the force unchanged. Incoming values are plain JSON
// numbers, unlike the quoted ones that go out.
TEST_F(TableServiceTest, OpponentAimIsNegatedAndWrapped) {
    FirstLayout();
    Status(kOpponent, 0);
    Receive("cue_position", R"({"game_move_id":0,"alpha":0.5,"spin_force":0.3,)"
                            R"("ball_hit_x":0.1,"ball_hit_y":-0.2,"extra_spin":0})");
    EXPECT_DOUBLE_EQ(cue->Alpha(), -0.5);
    EXPECT_DOUBLE_EQ(cue->Force.Value(), 0.3);
    EXPECT_DOUBLE_EQ(cue->DesiredX.Value(), -0.1);
    EXPECT_DOUBLE_EQ(cue->DesiredY.Value(), 0.2);
    // Presence counts, not the value.
    EXPECT_TRUE(powerUps->MegaspinActive.Value());
    EXPECT_FALSE(powerUps->LaserSightActive.Value());

    // Negating 4.0 gives -4.0, which lies below minus pi, so one full turn is added: -4.0 + 6.2832
    // is about 2.2832. The tolerance allows for rounding in that sum.
    Receive("cue_position", R"({"game_move_id":0,"alpha":4.0})");
    EXPECT_NEAR(cue->Alpha(), -4.0 + 2.0 * std::numbers::pi, 1e-12);
    // Power-ups follow each aim message.
    EXPECT_FALSE(powerUps->MegaspinActive.Value());
}

// The layout sets move 5 and the message names move 4. Alpha is still taken, 0.25 becoming -0.25,
// but the hit point stays at 0.05 and the power-ups stay as they were: the absent power key clears
// nothing and the ruler key sets nothing.
TEST_F(TableServiceTest, OlderMoveStillAimsAndStrikesButKeepsTheSpinPoint) {
    FirstLayout(5);
    Status(kOpponent, 0);
    cue->DesiredX.SetValue(0.05);
    powerUps->PowerShotActive.SetValue(true);
    Receive("cue_position", R"({"game_move_id":4,"alpha":0.25,"ball_hit_x":0.4,"extra_ruler":1})");
    EXPECT_DOUBLE_EQ(cue->Alpha(), -0.25);
    EXPECT_DOUBLE_EQ(cue->DesiredX.Value(), 0.05);
    EXPECT_TRUE(powerUps->PowerShotActive.Value());
    EXPECT_FALSE(powerUps->LaserSightActive.Value());

    int afterShoot = 0;
    auto c = Get<AfterShootSignal>()->AddListener([&] { ++afterShoot; });
    const std::string shot = R"({"game_move_id":4,"alpha":0.5,"hit":1,"ball_hit_x":0.4})";
    Receive("cue_position", shot);
    // The whole text goes to the library, and the shot runs as a local one.
    EXPECT_EQ(root.physics->lastRawStrike, shot);
    EXPECT_EQ(afterShoot, 1);
    EXPECT_DOUBLE_EQ(cue->Alpha(), -0.5);
}

// Three conditions are tried in turn: whose turn it is, whether the table is in the Move phase,
// and whether this move number has already had its shot. The counter rises only when all of them
// let the message through.
TEST_F(TableServiceTest, OpponentActionsAreDroppedOutsideTheirTurnAndPhase) {
    baize::testing::LogCapture log;
    FirstLayout(1);
    int afterShoot = 0;
    auto c = Get<AfterShootSignal>()->AddListener([&] { ++afterShoot; });

    // The local turn: neither aim, shot nor cue-ball position of the other side applies.
    Status(kMe, 0);
    Receive("cue_position", R"({"game_move_id":1,"alpha":1.0,"hit":1})");
    Receive("ball_position", R"({"ball_id":0,"x":0.1,"y":0.1})");
    // Alpha is still at its starting 0.0, so the message was dropped before any part of it was
    // applied.
    EXPECT_DOUBLE_EQ(cue->Alpha(), 0.0);
    EXPECT_EQ(afterShoot, 0);
    EXPECT_FALSE(drag->IsBallBeingDragged.Value());
    EXPECT_TRUE(log.Contains("dropped"));

    // The opponent's turn: one shot per move, only while aiming.
    Status(kOpponent, 0);
    state->TableState = TableStates::Move;
    Receive("cue_position", R"({"game_move_id":1,"hit":1})");
    EXPECT_EQ(afterShoot, 1);
    // The phase is put back to Move by hand. Otherwise the second shot would be refused for its
    // phase, and the rule of one shot per move would go untested.
    state->TableState = TableStates::Move;
    Receive("cue_position", R"({"game_move_id":1,"hit":1})");
    EXPECT_EQ(afterShoot, 1);
    // Now the move number is new but the phase is wrong. The refused message must not use up move
    // 2: the same body is accepted as soon as the table is back in Move.
    state->TableState = TableStates::Simulation;
    Receive("cue_position", R"({"game_move_id":2,"hit":1})");
    EXPECT_EQ(afterShoot, 1);
    state->TableState = TableStates::Move;
    Receive("cue_position", R"({"game_move_id":2,"hit":1})");
    EXPECT_EQ(afterShoot, 2);
}

// Before the first layout a status stores the mover and the times silently. After it, a turn
// change raises the end of the old turn and then the start of the new one.
TEST_F(TableServiceTest, StatusRaisesTurnSignalsOnlyOncePhysicsIsInitialized) {
    std::vector<std::string> events;
    // The listener reads the start time at the moment the signal fires, which makes the order of
    // steps visible: 100 is the old value, and 3000 would mean the new times had been stored too
    // early.
    auto e = Get<EndTurnSignal>()->AddListener(
        [&] { events.push_back("end start=" + std::to_string(table->LastMoveStartTime)); });
    auto s = Get<StartTurnSignal>()->AddListener(
        [&](int id) { events.push_back("start " + std::to_string(id)); });

    Status(kOpponent, 1, 100, 200);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(table->PlayerTurnID.Value(), kOpponent);
    EXPECT_EQ(table->LastMoveStartTime, 100);
    EXPECT_EQ(table->ServerCurrentTime, 200);

    FirstLayout();
    EXPECT_TRUE(service->IsPhysicsInitialized());
    // The previous turn ends before the new times are stored.
    Status(kMe, 1, 3000, 4000);
    EXPECT_EQ(events, (std::vector<std::string>{"end start=100", "start 77"}));

    // Move mode 2 stores the times and a resignation, not the turn.
    events.clear();
    std::vector<bool> concedes;
    auto r = Get<PlayerConcedeSignal>()->AddListener([&](bool mine) { concedes.push_back(mine); });
    // With the local player on side 1, side_resigned 1 means the own side gave up, so the signal
    // must carry true.
    table->PlayerSide = 1;
    Receive("status", R"({"current_player":88,"move_mode":2,"last_move_start_time":9000,)"
                      R"("server_current_time":9500,"side_resigned":1})");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(table->PlayerTurnID.Value(), kMe);
    EXPECT_EQ(table->LastMoveStartTime, 9000);
    EXPECT_EQ(table->SideResigned.Value(), 1);
    EXPECT_EQ(concedes, std::vector<bool>{true});
}

// The body has no last_move_start_time. In move mode 1 the old turn is ended before the times are
// read, so the end signal is already out when the missing field stops the handling. Nothing is
// rolled back, the mover stays as it was and no start signal follows.
TEST_F(TableServiceTest, StatusFailingAtATimeKeepsWhatItAppliedBefore) {
    FirstLayout();
    Status(kMe, 0);
    int ends = 0;
    int starts = 0;
    auto e = Get<EndTurnSignal>()->AddListener([&] { ++ends; });
    auto s = Get<StartTurnSignal>()->AddListener([&](int) { ++starts; });
    Receive("status", R"({"current_player":88,"move_mode":1,"server_current_time":1})");
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(table->PlayerTurnID.Value(), kMe);
}

// The bodies go one past either 32-bit limit, beyond the 64-bit one, or use the wrong JSON type.
// Such a number is refused, not wrapped: 2147483648 forced into 32 bits would silently become
// -2147483648.
TEST_F(TableServiceTest, NumbersOutsideTheirRangeCountAsMissing) {
    baize::testing::LogCapture log;
    FirstLayout(3);
    // Move 3, start time 10 and the opponent as mover are stored first, so the checks after the
    // loop can tell an untouched field from an overwritten one.
    Status(kOpponent, 0, 10, 20);
    struct Case {
        const char* name;
        const char* body;
    };
    const std::vector<Case> cases = {
        {"ball_logic", R"({"game_move_id":2147483648})"},
        {"ball_logic", R"({"game_move_id":-2147483649})"},
        {"ball_logic", R"({"game_move_id":1e300})"},
        {"ball_logic", R"({"game_move_id":"4"})"},
        {"ball_logic", R"({"game_move_id":null})"},
        {"status", R"({"current_player":1,"move_mode":0,"last_move_start_time":)"
                   R"(9223372036854775808,"server_current_time":1})"},
        {"status", R"({"current_player":1,"move_mode":0,"last_move_start_time":1e19,)"
                   R"("server_current_time":1})"},
        {"cue_position", R"({"game_move_id":3,"alpha":"0.5"})"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, or the failure logged for one body would satisfy the check for
        // the next.
        log.Clear();
        Receive(c.name, c.body);
        EXPECT_TRUE(log.Contains("failed")) << c.name << " " << c.body;
    }
    EXPECT_EQ(table->GameMoveId, 3);
    EXPECT_EQ(table->LastMoveStartTime, 10);
    // The status bodies name player 1, yet the opponent is still the mover: the unreadable time
    // stops the handling before the player is stored.
    EXPECT_EQ(table->PlayerTurnID.Value(), kOpponent);
    EXPECT_DOUBLE_EQ(cue->Alpha(), 0.0);

    // The limits themselves are fine.
    Receive("ball_logic", R"({"game_move_id":2147483647})");
    EXPECT_EQ(table->GameMoveId, 2147483647);
    Receive("status", R"({"current_player":1,"move_mode":0,)"
                      R"("last_move_start_time":-9223372036854775808,"server_current_time":1})");
    EXPECT_EQ(table->LastMoveStartTime, INT64_MIN);
}

// A bad body must neither throw out of Receive nor leave the service stuck, so a valid message
// follows and has to be applied.
TEST_F(TableServiceTest, BodiesThatAreNotObjectsAreLoggedAndSkipped) {
    baize::testing::LogCapture log;
    Receive("ball_logic", "[1]");
    Receive("ball_logic", "not json");
    EXPECT_TRUE(log.Contains("Table: ball_logic is not a JSON object"));
    Receive("ball_logic", R"({"game_move_id":12})");
    EXPECT_EQ(table->GameMoveId, 12);
    EXPECT_TRUE(log.Contains(R"(Table: ball_logic : {"game_move_id":12})"));
}

// The first layout's balls remain the starting set: id 9 is announced and imported later but does
// not replace id 0. Reconnect data is the exception, and its id 3 does take over.
TEST_F(TableServiceTest, LayoutsKeepTheFirstBallsAndImportAfterADelay) {
    std::vector<std::string> texts;
    auto p = Get<BallsPositionSignal>()->AddListener([&](std::string t) { texts.push_back(t); });
    int imported = 0;
    auto i = Get<BallsPositionImportedSignal>()->AddListener([&] { ++imported; });

    const std::string first = R"({"balls":[{"id":0}],"game_move_id":0})";
    Receive("ball_positions", first);
    EXPECT_EQ(texts, std::vector<std::string>{first});
    EXPECT_EQ(root.physics->lastLayout, first);
    // The two checks bracket the delay: after 0.06 of frame time nothing is imported, after 0.16
    // in total it is. The exact frame of the import does not matter.
    Frames(0.06);
    EXPECT_EQ(imported, 0);
    Frames(0.1);
    EXPECT_EQ(imported, 1);

    Receive("ball_positions", R"({"balls":[{"id":9}],"game_move_id":4})");
    EXPECT_EQ((*table->StartingBalls)[0]["id"], 0);
    EXPECT_EQ(table->GameMoveId, 4);
    // Without balls: announced and the move id taken, nothing imported.
    Frames(0.2);
    // The wait above lets the second layout's import finish, and the one below gives a wrong third
    // import time to show. The count of 2 therefore belongs to the two layouts that had balls,
    // against three announcements.
    Receive("ball_positions", R"({"game_move_id":5})");
    Frames(0.2);
    EXPECT_EQ(imported, 2);
    EXPECT_EQ(texts.size(), 3u);

    Receive("table_to_player_after_reconnect_data", R"({"balls":[{"id":3}],"player_side":1})");
    EXPECT_EQ((*table->StartingBalls)[0]["id"], 3);
    EXPECT_EQ(table->PlayerSide, 1);
}

// Without ball_id the message is ignored as a whole: no drag begins and no position is signalled.
// Id 0 is a valid id, so a missing one must not be read as 0.
TEST_F(TableServiceTest, OpponentCueBallPositionNeedsItsId) {
    FirstLayout();
    Status(kOpponent, 0);
    std::vector<std::string> moved;
    auto c = Get<PositionBallSignal>()->AddListener([&](int id, engine::Vector2 at, std::string t) {
        // std::to_string writes six decimals, so an x of 0.5 appears as 0.500000 in the expected
        // entry.
        moved.push_back(std::to_string(id) + " " + std::to_string(at.x) + " " + t);
    });
    Receive("ball_position", R"({"x":0.5,"y":0.25})");
    EXPECT_FALSE(drag->IsBallBeingDragged.Value());
    EXPECT_TRUE(moved.empty());
    Receive("ball_position", R"({"ball_id":0,"x":0.5,"y":0.25})");
    EXPECT_TRUE(drag->IsBallBeingDragged.Value());
    EXPECT_EQ(moved, std::vector<std::string>{"0 0.500000 "
                                              R"({"ball_id":0,"x":0.5,"y":0.25})"});
    // An aim message ends the drag.
    Receive("cue_position", R"({"game_move_id":0})");
    EXPECT_FALSE(drag->IsBallBeingDragged.Value());
}

TEST_F(TableServiceTest, RemainingMessagesReachTheirModelsAndSignals) {
    // All listeners append to one list, so a missing, extra or misplaced signal fails the single
    // comparison at the end.
    std::vector<std::string> seen;
    auto a =
        Get<LogicStatusSignal>()->AddListener([&](std::shared_ptr<const LogicStatusSignalData> d) {
            seen.push_back("logic " + std::to_string(d->GameMoveId));
        });
    auto b = Get<core::DisplayChatMessage>()->AddListener(
        [&](int id, std::string m) { seen.push_back("chat " + std::to_string(id) + " " + m); });
    auto c = Get<PlayerProfileUpdatedSignal>()->AddListener([&] { seen.push_back("profile"); });
    auto d = Get<RematchResponseSignal>()->AddListener(
        [&](std::string s) { seen.push_back("rematch " + s); });
    auto e = Get<ParseGameResultsSignal>()->AddListener(
        [&](std::shared_ptr<const json> j) { seen.push_back("results " + j->dump()); });

    Receive("game_start", R"({"player_side":1})");
    EXPECT_EQ(table->PlayerSide, 1);
    json verdict = ZeroVerdict(6);
    verdict["touching_ball_map"] = {0};
    verdict["final_can_nominate_ball_map"] = {0};
    Receive("logic_status", verdict.dump());
    // The second verdict lacks a required key and must not be announced, so "logic 6" is expected
    // once although two were received.
    verdict.erase("event");
    Receive("logic_status", verdict.dump());
    root.connection->OpponentUserID = 88;
    Receive("chat_message", R"({"sender_id":88,"message_id":"IDS_CHAT_MSG_GOOD_GAME"})");
    Receive("player_profile_updated", "{}");
    Receive("rematch", R"({"status":"accepted"})");
    Receive("results", R"({"winner":1})");
    // A name the service has no handling for adds no entry and leaves the earlier ones alone.
    Receive("unknown_message", R"({"x":1})");
    EXPECT_EQ(seen,
              (std::vector<std::string>{"logic 6", "chat 88 IDS_CHAT_MSG_GOOD_GAME", "profile",
                                        "rematch accepted", R"(results {"winner":1})"}));
}

}  // namespace
}  // namespace baize::table::testing

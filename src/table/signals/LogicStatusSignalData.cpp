/*
 * Turns a parsed JSON message into a complete status record or into nothing. FromJson passes each
 * key through a Reader, which converts values with AsInt32 and remembers the first failure. The
 * fields are filled without a check after each read, and a single test at the end decides whether
 * the record is returned.
 */
#include "table/signals/LogicStatusSignalData.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/log/Log.h"

namespace baize::table {

namespace {

using nlohmann::json;

// A JSON number that is a whole number within 32 bits.
std::optional<int> AsInt32(const json& value) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Tested first because is_number_integer is also true for unsigned values: read as a signed
    // 64-bit number, 18446744073709551615 would turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(kMax)) {
            return std::nullopt;
        }
        return static_cast<int>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < kMin || v > kMax) {
            return std::nullopt;
        }
        return static_cast<int>(v);
    }
    if (value.is_number_float()) {
        const double v = value.get<double>();
        // Accepts 3.0 and refuses 3.5, NaN and infinity. The range has to be checked before the
        // cast, since converting a double that does not fit into an int is undefined.
        if (!std::isfinite(v) || v != std::floor(v) || v < kMin || v > kMax) {
            return std::nullopt;
        }
        return static_cast<int>(v);
    }
    return std::nullopt;
}

// Reads integers from one message with a failure flag that stays set, so a caller can make many
// reads and ask once.
class Reader {
public:
    explicit Reader(const json& message) : message_(message) {}

    bool Failed() const { return failed_; }

    int Int(const char* key) {
        // After a failure later reads return 0 without looking, which keeps the log to one line
        // about the first bad key.
        if (failed_) {
            return 0;
        }
        auto it = message_.find(key);
        if (it == message_.end()) {
            return Fail(key, "is missing");
        }
        auto value = AsInt32(*it);
        // A key that is present but null, text or a boolean ends up here, not in the missing case.
        if (!value) {
            return Fail(key, "is not a 32-bit integer");
        }
        return *value;
    }

    // Element 0 of an array of integers.
    int First(const char* key) {
        if (failed_) {
            return 0;
        }
        auto it = message_.find(key);
        if (it == message_.end() || !it->is_array()) {
            return Fail(key, "is not an array");
        }
        if (it->empty()) {
            return Fail(key, "is an empty array");
        }
        // Only the first element is looked at, so [5, "x"] gives 5.
        auto value = AsInt32(it->front());
        if (!value) {
            return Fail(key, "does not start with a 32-bit integer");
        }
        return *value;
    }

private:
    // Returns 0 so that callers can write "return Fail(...)"; the 0 is a filler and means nothing
    // until Failed() has been checked.
    int Fail(const char* key, const char* what) {
        failed_ = true;
        engine::Log::Error("logic_status dropped: \"", key, "\" ", what);
        return 0;
    }

    // Held by reference, so the message must outlive the reader.
    const json& message_;
    bool failed_ = false;
};

}  // namespace

std::optional<LogicStatusSignalData> LogicStatusSignalData::FromJson(const json& message) {
    if (!message.is_object()) {
        engine::Log::Error("logic_status dropped: the message is not an object");
        return std::nullopt;
    }
    Reader read(message);
    LogicStatusSignalData data;
    // The order of the reads decides which key is logged when several are bad.
    data.GameId = read.Int("game_id");
    data.GameMoveId = read.Int("game_move_id");
    data.PlayerBalls0 = static_cast<EBallType>(read.Int("player_balls_0"));
    data.PlayerBalls1 = static_cast<EBallType>(read.Int("player_balls_1"));
    data.SelectHole = read.Int("select_hole");
    data.SelectedHoleId = read.Int("selected_hole_id");
    data.Player0Points = read.Int("points_0");
    data.Player0PointsBreak = read.Int("points_break_0");
    data.Player1Points = read.Int("points_1");
    data.Player1PointsBreak = read.Int("points_break_1");
    data.SelectedBallId = read.Int("selected_ball_id");
    // Flags arrive as numbers and are true only above zero: 1 gives true, 0 and -1 give false.
    data.SelectBall = read.Int("select_ball") > 0;
    data.PlayColorBall = read.Int("play_color_ball") > 0;
    data.LowerBall = read.Int("lower_ball_id");
    // Here any value but zero is true, so -1 gives true, unlike with the other flags.
    data.LastMoveWasSelectBall = read.Int("last_move_was_select_ball") != 0;
    data.IsWhiteInHand = read.Int("white_in_hand") > 0;
    data.EventID = read.Int("event");
    data.EventSide = read.Int("event_side");
    data.CanPushOut = read.Int("can_push_out") > 0;
    data.PushOut = read.Int("push_out") > 0;
    data.Question = read.Int("question") > 0;
    data.RepeatShortLocked = read.Int("repeat_shot_locked") > 0;
    data.FreeBall = read.Int("free_ball") > 0;
    data.TouchingBallMap = read.First("touching_ball_map");
    data.NominatedBall = read.Int("nominated_ball_id");
    data.CanNominateBallBitMask = read.First("final_can_nominate_ball_map");
    // After a failure some fields hold filler zeros, so the whole record is dropped.
    if (read.Failed()) {
        return std::nullopt;
    }
    return data;
}

}  // namespace baize::table

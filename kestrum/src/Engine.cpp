/*
 * Keeps one table and turns JSON texts and plain arguments into calls on it, and its state back
 * into JSON. InitTable must come first; without a table the other table methods give empty or
 * false answers or do nothing. Strike or StrikeRaw starts a shot, SimulateStep advances it, and
 * CaptureLogicIfDone stores the result text once the shot is no longer pending. A new strike or
 * layout first finishes a running shot, so its result is recorded before the balls change.
 * Returned texts share a single buffer, and each one replaces the last.
 */
#include "Engine.h"

#include <cmath>
#include <cstring>

namespace kestrum {

namespace {

// The same type number can differ by mode: type 5 counts as snooker unless gameMode is 1, where
// only type 4 does. DefaultBallCount follows the same split, giving type 5 either 22 or 8 balls.
bool IsSnookerGame(int gameType, int gameMode) {
    if (gameMode == 1) {
        return gameType == 4;
    }
    return gameType == 4 || gameType == 5 || gameType == 7;
}

// Online tables name the game family, the practice table the exact variant.
int DefaultBallCount(int gameType, int gameMode) {
    if (gameMode == 1) {
        switch (gameType) {
        case 2:
            return 10;
        case 4:
            return 22;
        case 5:
            return 8;
        default:
            return 16;
        }
    }
    switch (gameType) {
    case 2:
        return 10;
    case 4:
    case 5:
        return 22;
    case 6:
        return 8;
    case 7:
        return 13;
    default:
        return 16;
    }
}

// Range and whole-number checks come before the cast, since converting a double that does not fit
// an int is undefined. 3.0 passes, 3.5 fails, and on failure out keeps its old value, which lets
// callers preset a default.
bool ReadInteger(const JsonValue* v, int lo, int hi, int& out) {
    if (v == nullptr || !v->IsNumber() || v->number != std::floor(v->number) || v->number < lo ||
        v->number > hi) {
        return false;
    }
    out = static_cast<int>(v->number);
    return true;
}

bool ReadNumber(const JsonValue* v, double& out) {
    if (v == nullptr || !v->IsNumber()) {
        return false;
    }
    out = v->number;
    return true;
}

// A flag counts as set for true or a non-zero number. Absent values, null and texts, even "1",
// count as not set.
bool IsSet(const JsonValue* v) {
    return v != nullptr && ((v->IsNumber() && v->number != 0.0) ||
                            (v->type == JsonValue::Type::Bool && v->boolean));
}

// The key is written without escaping, so it must be a plain literal free of quotes and
// backslashes.
void AppendKey(std::string& out, const char* key) {
    out += '"';
    out += key;
    out += "\":";
}

}  // namespace

Engine& TheEngine() {
    static Engine engine;
    return engine;
}

// The pointer handed out stays valid until the next call that returns a text. Taking the argument
// by value matters: a caller may pass in a pointer to text_ itself, and the copy is made before
// text_ is overwritten.
const char* Engine::Return(std::string text) {
    text_ = std::move(text);
    return text_.c_str();
}

// Table type 0 gives 6.7 x 2.54 / 14, about 1.2156; the other types give about 1.2624.
double Engine::WorldScale() const {
    const double k = tableType_ == 0 ? 6.7 : 6.958;
    return k * 2.54 / 14.0;
}

void Engine::InitTable(int gameType, int tableType, int gameMode) {
    // Types other than 0, 1 and 3 are replaced by one that suits the game, so an unknown value
    // still yields a table.
    if (tableType != 0 && tableType != 1 && tableType != 3) {
        tableType = IsSnookerGame(gameType, gameMode) ? 1 : 0;
    }
    tableType_ = tableType;
    // This destroys the previous table, so pointers obtained from TableFor or CurrentTable are
    // stale afterwards.
    table_ = std::make_unique<Table>(tableType, DefaultBallCount(gameType, gameMode),
                                     DefaultParams(tableType));
    // The ball count is only a default at this point; the first layout received may still change
    // it. Clearing logic_ keeps the previous table's result from being reported for this one.
    countDecided_ = false;
    logic_.clear();
}

int Engine::BallCount() const {
    return table_ ? table_->BallCount() : 0;
}

Table* Engine::TableFor(int id) {
    if (!table_ || id < 0 || id >= table_->BallCount()) {
        return nullptr;
    }
    return table_.get();
}

// Needs an existing table. Entries carry no id, so their order is all that tells a reader which
// ball is meant, and balls off the table must keep their place in the array.
void Engine::AppendLayout(std::string& out) const {
    const std::vector<LayoutEntry> layout = table_->Layout();
    AppendKey(out, "ball_count");
    AppendNumber(out, static_cast<double>(layout.size()));
    out += ',';
    AppendKey(out, "balls");
    out += '[';
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        if (layout[i].onTable) {
            out += "{\"x\":";
            AppendNumber(out, layout[i].x);
            out += ",\"y\":";
            AppendNumber(out, layout[i].y);
            out += ",\"on_table\":1}";
        } else {
            out += "{\"under_table\":1}";
        }
    }
    out += ']';
}

const char* Engine::GetBallPositions() {
    if (!table_) {
        return Return("{\"ball_count\":0,\"balls\":[]}");
    }
    std::string out = "{";
    AppendLayout(out);
    out += '}';
    return Return(std::move(out));
}

// Changes nothing in the engine, so callers can reject bad input before touching the table. After
// a failure entries and count may be half filled and must not be used.
bool Engine::ParseLayout(const JsonValue& root, std::vector<LayoutEntry>& entries,
                         int& count) const {
    const JsonValue* balls = root.Find("balls");
    if (balls == nullptr || balls->type != JsonValue::Type::Array) {
        return false;
    }
    count = table_->BallCount();
    // Until a first layout has been applied, the count comes from ball_count or, without it, from
    // the array length. Later the table's own count holds and ball_count is ignored.
    if (!countDecided_) {
        const JsonValue* declared = root.Find("ball_count");
        if (declared != nullptr) {
            if (!ReadInteger(declared, 1, Table::kMaxBalls, count)) {
                return false;
            }
        } else {
            if (balls->items.empty() || balls->items.size() > Table::kMaxBalls) {
                return false;
            }
            count = static_cast<int>(balls->items.size());
        }
    }
    // The array need not match the count. With a count of 3, two items leave the third entry at
    // its default, while five items have the last two ignored unchecked.
    entries.assign(static_cast<std::size_t>(count), LayoutEntry{});
    for (std::size_t i = 0; i < balls->items.size() && i < entries.size(); ++i) {
        const JsonValue& entry = balls->items[i];
        if (entry.type != JsonValue::Type::Object) {
            return false;
        }
        const JsonValue* onTable = entry.Find("on_table");
        // under_table wins over on_table. With neither present the ball is taken to be on the
        // table, and x and y become mandatory.
        if (IsSet(entry.Find("under_table")) || (onTable != nullptr && !IsSet(onTable))) {
            continue;
        }
        if (!ReadNumber(entry.Find("x"), entries[i].x) ||
            !ReadNumber(entry.Find("y"), entries[i].y)) {
            return false;
        }
        entries[i].onTable = true;
    }
    return true;
}

void Engine::ApplyLayout(const std::vector<LayoutEntry>& entries, int count) {
    // The running shot has to be finished and recorded first, because the lines below may replace
    // the table that holds its record.
    if (table_->Pending()) {
        const bool was = true;
        table_->Finish();
        CaptureLogicIfDone(was);
    }
    // Resizing is possible only once per InitTable and keeps the current physics parameters. From
    // then on ParseLayout returns the table's own count, so entries and table stay the same size.
    if (!countDecided_ && count != table_->BallCount()) {
        table_ = std::make_unique<Table>(tableType_, count, table_->Params());
    }
    countDecided_ = true;
    table_->SetLayout(entries);
}

bool Engine::SetBallPositions(const char* data) {
    if (!table_ || data == nullptr) {
        return false;
    }
    JsonValue root;
    std::vector<LayoutEntry> entries;
    int count = 0;
    // Everything is parsed before anything is applied, so a faulty text leaves the balls and a
    // running shot as they were.
    if (!ParseJson(data, root) || !ParseLayout(root, entries, count)) {
        return false;
    }
    ApplyLayout(entries, count);
    return true;
}

void Engine::AppendShot(std::string& out, const Shot& s) const {
    AppendKey(out, "alpha");
    AppendNumber(out, s.alpha);
    out += ',';
    AppendKey(out, "ang");
    AppendNumber(out, s.angle);
    out += ',';
    AppendKey(out, "ball_hit_x");
    AppendNumber(out, s.x);
    out += ',';
    AppendKey(out, "ball_hit_y");
    AppendNumber(out, s.y);
    out += ',';
    AppendKey(out, "force");
    AppendNumber(out, s.force);
    out += ',';
    AppendKey(out, "spin_force");
    AppendNumber(out, s.spinForce);
    out += ',';
    AppendKey(out, "ball_id");
    AppendNumber(out, s.ballId);
}

const char* Engine::Strike(const Shot& shot, int gameId, int gameMoveId) {
    if (!table_) {
        return Return("{}");
    }
    const bool was = table_->Pending();
    table_->Finish();
    CaptureLogicIfDone(was);
    Shot s = Table::Sanitise(shot);
    // An id outside the table falls back to ball 0 instead of refusing the shot.
    if (s.ballId < 0 || s.ballId >= table_->BallCount()) {
        s.ballId = 0;
    }
    std::string out = "{";
    AppendShot(out, s);
    out += ",\"hit\":1,";
    AppendKey(out, "game_id");
    AppendNumber(out, gameId);
    out += ',';
    AppendKey(out, "game_move_id");
    AppendNumber(out, gameMoveId);
    out += ',';
    // The layout is written before the shot starts, so the text holds the starting positions. It
    // has the keys StrikeRaw reads, so passing it there sets up the same balls and shot.
    AppendLayout(out);
    out += '}';
    table_->Strike(s);
    return Return(std::move(out));
}

void Engine::StrikeRaw(const char* data) {
    if (!table_ || data == nullptr) {
        return;
    }
    JsonValue root;
    if (!ParseJson(data, root) || root.type != JsonValue::Type::Object) {
        return;
    }
    Shot s;
    if (!ReadNumber(root.Find("alpha"), s.alpha) || !ReadNumber(root.Find("ang"), s.angle) ||
        !ReadNumber(root.Find("ball_hit_x"), s.x) || !ReadNumber(root.Find("ball_hit_y"), s.y) ||
        !ReadNumber(root.Find("force"), s.force)) {
        return;
    }
    // Without spin_force the spin uses the same force as the shot; a present but non-numeric value
    // rejects the whole text.
    s.spinForce = s.force;
    if (root.Find("spin_force") != nullptr && !ReadNumber(root.Find("spin_force"), s.spinForce)) {
        return;
    }
    std::vector<LayoutEntry> entries;
    int count = 0;
    if (!ParseLayout(root, entries, count)) {
        return;
    }
    s.ballId = 0;
    if (root.Find("ball_id") != nullptr &&
        !ReadInteger(root.Find("ball_id"), 0, count - 1, s.ballId)) {
        return;
    }
    ApplyLayout(entries, count);
    table_->Strike(s);
}

// Acts only when a shot has gone from pending to finished, so callers must read Pending before
// they call Finish or Advance. It writes the table's current layout and must therefore run before
// new positions are set.
void Engine::CaptureLogicIfDone(bool wasPending) {
    if (!table_ || !wasPending || table_->Pending()) {
        return;
    }
    const ShotRecord& record = table_->Record();
    std::string out = "{";
    AppendLayout(out);
    out += ',';
    AppendKey(out, "first_hit");
    AppendNumber(out, record.firstHit);
    out += ',';
    AppendKey(out, "potted");
    out += '[';
    bool cuePotted = false;
    for (std::size_t i = 0; i < record.potted.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        out += "{\"ball_id\":";
        AppendNumber(out, record.potted[i].ballId);
        out += ",\"pocket\":";
        AppendNumber(out, record.potted[i].pocket);
        out += '}';
        // The cue ball here is whichever ball was struck: if ball 3 was struck and potted,
        // cue_ball_potted is 1.
        cuePotted = cuePotted || record.potted[i].ballId == record.shot.ballId;
    }
    out += "],";
    AppendKey(out, "cue_ball_potted");
    out += cuePotted ? '1' : '0';
    out += ',';
    AppendKey(out, "cushions_after_first_hit");
    AppendNumber(out, record.cushionsAfterFirstHit);
    if (record.hasShot) {
        out += ',';
        AppendKey(out, "shot");
        out += '{';
        AppendShot(out, record.shot);
        out += '}';
    }
    out += '}';
    logic_ = std::move(out);
}

const char* Engine::GetBallLogic() {
    if (!table_) {
        return Return("{}");
    }
    // Before any shot has finished, the answer is an empty result around the current layout. While
    // a later shot runs, the last finished result is still returned.
    if (logic_.empty()) {
        std::string out = "{";
        AppendLayout(out);
        out +=
            ",\"first_hit\":-1,\"potted\":[],\"cue_ball_potted\":0,"
            "\"cushions_after_first_hit\":0}";
        return Return(std::move(out));
    }
    return Return(logic_);
}

bool Engine::SimulateStep(int step) {
    if (!table_ || !table_->Pending()) {
        return true;
    }
    // The step is an index from the start of the shot, not an increment: step 0 aims at 1/1020 s
    // and step 1019 at 1 s. Adding 1 after the conversion to double avoids integer overflow.
    const double target = (static_cast<double>(step) + 1.0) / kStepsPerSecond;
    const bool done = table_->Advance(target);
    CaptureLogicIfDone(true);
    return done;
}

void Engine::StopSimulation() {
    if (!table_) {
        return;
    }
    const bool was = table_->Pending();
    table_->Finish();
    CaptureLogicIfDone(was);
}

const char* Engine::AddExternalParams(const char* data, int gameId, int gameMoveId) {
    JsonValue root;
    // Null input is treated as an empty object, so the result holds just the two ids.
    if (data == nullptr) {
        root.type = JsonValue::Type::Object;
    } else if (!ParseJson(data, root) || root.type != JsonValue::Type::Object) {
        // Not ours to repair: hand it back as it came.
        return Return(data);
    }
    auto stamp = [&root](const char* key, int value) {
        JsonValue number;
        number.type = JsonValue::Type::Number;
        number.number = value;
        bool placed = false;
        // The first occurrence is overwritten in place and later duplicates are removed; a missing
        // key goes at the end. With id 7, game_id values 1 and 3 in one object become a single 7
        // where the 1 stood. After an erase i stays put, because the next member has moved into
        // that slot.
        for (std::size_t i = 0; i < root.members.size();) {
            if (root.members[i].first == key) {
                if (!placed) {
                    root.members[i].second = number;
                    placed = true;
                    ++i;
                } else {
                    root.members.erase(root.members.begin() + static_cast<std::ptrdiff_t>(i));
                }
            } else {
                ++i;
            }
        }
        if (!placed) {
            root.members.push_back(JsonMember{key, number});
        }
    };
    stamp("game_id", gameId);
    stamp("game_move_id", gameMoveId);
    std::string out;
    AppendJson(out, root);
    return Return(std::move(out));
}

const char* Engine::BallSetPosition(int id, double x, double y) {
    Table* table = TableFor(id);
    if (table == nullptr) {
        return Return("{}");
    }
    if (std::isfinite(x) && std::isfinite(y)) {
        table->PlaceBall(id, x, y);
    }
    // The coordinates are read back from the table, so the reply shows where the ball really is,
    // even when a non-finite request was ignored.
    std::string out = "{\"ball_id\":";
    AppendNumber(out, id);
    out += ",\"x\":";
    AppendNumber(out, table->X(id));
    out += ",\"y\":";
    AppendNumber(out, table->Y(id));
    out += '}';
    return Return(std::move(out));
}

bool Engine::BallSetPositionRaw(const char* data) {
    if (!table_ || data == nullptr) {
        return false;
    }
    JsonValue root;
    int id = 0;
    double x = 0.0;
    double y = 0.0;
    // No finiteness check is needed as in BallSetPosition, since ParseJson already refuses numbers
    // that are not finite.
    if (!ParseJson(data, root) ||
        !ReadInteger(root.Find("ball_id"), 0, table_->BallCount() - 1, id) ||
        !ReadNumber(root.Find("x"), x) || !ReadNumber(root.Find("y"), y)) {
        return false;
    }
    table_->PlaceBall(id, x, y);
    return true;
}

bool Engine::MoveBallToTable(int id) {
    Table* table = TableFor(id);
    return table != nullptr && table->ReturnToTable(id);
}

}  // namespace kestrum

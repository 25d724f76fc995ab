// Parse and print of typical game messages: our JSON value class against nlohmann's ordered
// JSON on the same texts; and the worst case, the largest accepted text of the smallest values,
// with the peak of heap memory a parse takes.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "net/json/JSON.h"

// Every allocation of the process is counted, so a benchmark can read the peak of live heap
// bytes over one parse.
namespace {

// Times JSON parsing and printing over generated texts and records how much heap a parse needs.
// The global new and delete operators are replaced so that two atomic counters follow the live
// bytes and their highest value, and a PeakMeter placed around a parse reads the difference. The
// texts are built once, on first use, from a fixed random sequence, and each benchmark picks one
// by its index argument. A second set of texts, filled up to the parser's own limits, drives the
// worst-case benchmark.
std::atomic<std::int64_t> g_live{0};
// Highest value of g_live since a PeakMeter last reset it, not since the start of the process.
std::atomic<std::int64_t> g_peak{0};

// Adds a new block to the live total and raises the peak if needed. It counts the usable size, not
// the requested one, because Uncounted has only the pointer to go by and must subtract exactly
// what was added here. A null pointer becomes bad_alloc, since a throwing operator new may not
// return null.
void* Counted(void* p) {
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    const auto live = g_live += static_cast<std::int64_t>(malloc_usable_size(p));
    std::int64_t peak = g_peak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak with the current value, so the empty body is enough. The loop
    // ends when this thread has stored its total or another thread has stored one at least as
    // high.
    while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
    }
    return p;
}

// Deleting null is allowed, so it is passed over without touching the counter. The size must be
// read before the block is freed.
void Uncounted(void* p) noexcept {
    if (p != nullptr) {
        g_live -= static_cast<std::int64_t>(malloc_usable_size(p));
        std::free(p);
    }
}

// aligned_alloc expects a size that is a multiple of the alignment, so the size is rounded up: 100
// bytes at alignment 64 become 163 / 64 * 64 = 128. Such a block is released with plain free,
// which lets the aligned deletes share Uncounted.
void* Aligned(std::size_t size, std::align_val_t align) {
    const auto a = static_cast<std::size_t>(align);
    return Counted(std::aligned_alloc(a, (size + a - 1) / a * a));
}

}  // namespace

void* operator new(std::size_t size) {
    // malloc(0) may return null, which Counted would take for a failed allocation, so an empty
    // request asks for one byte.
    return Counted(std::malloc(size == 0 ? 1 : size));
}
void* operator new[](std::size_t size) {
    return Counted(std::malloc(size == 0 ? 1 : size));
}
void* operator new(std::size_t size, std::align_val_t align) {
    return Aligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return Aligned(size, align);
}
// Every form of delete replaced here ends in Uncounted, to match the malloc and aligned_alloc
// behind the new operators. A form left to the library could free memory without lowering g_live.
void operator delete(void* p) noexcept {
    Uncounted(p);
}
void operator delete[](void* p) noexcept {
    Uncounted(p);
}
// The size argument is ignored: it is the requested size, while the counter was raised by the
// usable size.
void operator delete(void* p, std::size_t) noexcept {
    Uncounted(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Uncounted(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Uncounted(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Uncounted(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Uncounted(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Uncounted(p);
}

namespace {

using baize::net::JSON;

// Peak of live heap bytes above the level at construction, while it lives.
class PeakMeter {
public:
    // Setting the peak back to the current level discards peaks from earlier work. As g_peak is
    // shared, a second meter started while this one lives would reset its reading too, so only one
    // may be in use at a time.
    PeakMeter() : base_(g_live.load()) { g_peak = base_; }
    // The unit is a million bytes: a base of 5,000,000 and a peak of 12,000,000 give 7.0.
    double Megabytes() const { return static_cast<double>(g_peak.load() - base_) / 1e6; }

private:
    std::int64_t base_;
};

// Deterministic pseudo-random numbers so every run sees the same corpus.
class Numbers {
public:
    // A linear congruential step that relies on unsigned wrap-around modulo 2^32. The low eight
    // bits are dropped because they repeat with short periods in such a generator, which leaves
    // values below 2^24.
    std::uint32_t Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    // Gives 0 to below - 1. The argument must be positive, as zero would divide by zero.
    int Int(int below) { return static_cast<int>(Next() % static_cast<std::uint32_t>(below)); }
    // Gives multiples of 0.00001 from 0 to 0.99999, never 1.
    float Fraction() { return static_cast<float>(Next() % 100000u) / 100000.0f; }

private:
    // Each text builder creates its own Numbers and so starts from this same seed; changing one
    // text does not alter the others.
    std::uint32_t state_ = 12345;
};

const char* const kGames[] = {"pool8", "pool8uk", "pool9", "pool14", "snooker"};

// Takes the generator by reference so that successive tables continue one sequence and differ from
// each other.
JSON TableConfig(Numbers& numbers) {
    JSON table;
    // Since C++17 a chained call is evaluated before the arguments of the next one, so the draws
    // happen in the order written. Adding or moving a field that draws a number changes the values
    // that follow it.
    table.AddField("subtype", numbers.Int(3))
        .AddField("prize", 100 * (1 + numbers.Int(500)))
        .AddField("rank", numbers.Int(10))
        .AddField("turn", 10 + numbers.Int(30))
        .AddField("cost", 50 * (1 + numbers.Int(500)))
        .AddField("time", 600)
        .AddField("tricks_allowed", numbers.Int(2))
        .AddField("pocket_declaration", numbers.Int(3))
        .AddField("show_ruler", numbers.Int(2))
        .AddField("xp_needed", numbers.Int(20000));
    return table;
}

// The configuration document: levels, ranked and cup tables, shop catalogue, achievements.
std::string LoadConfig() {
    Numbers numbers;
    JSON config;
    JSON levels;
    for (const char* game : kGames) {
        JSON perLevel;
        for (int level = 0; level < 100; ++level) {
            JSON entry;
            // The value grows with the square of the level, from 0 up to 99 * 99 * 37 = 362637, so
            // the numbers differ in length.
            entry.AddField("xp_req", level * level * 37);
            perLevel.AddField(std::to_string(level), std::move(entry));
        }
        levels.AddField(game, std::move(perLevel));
    }
    config.AddField("xp_level_config", std::move(levels));

    JSON tablesByGame;
    JSON cupsByGame;
    for (const char* game : kGames) {
        JSON stakes;
        JSON cups;
        for (int stake = 1; stake <= 24; ++stake) {
            stakes.AddField(std::to_string(stake), TableConfig(numbers));
            // Cup tables exist only for the first eight stakes, under the keys 101 to 108. They
            // draw from the same sequence between the ordinary tables, which makes 32 tables for a
            // game and 160 in all.
            if (stake <= 8) {
                cups.AddField(std::to_string(100 + stake), TableConfig(numbers));
            }
        }
        tablesByGame.AddField(game, std::move(stakes));
        cupsByGame.AddField(game, std::move(cups));
    }
    JSON poolTables;
    // The tables go in through Add, without a key, so they sit one level deeper than the cups,
    // which are stored under a name.
    poolTables.Add(std::move(tablesByGame));
    config.AddField("pool_tables", std::move(poolTables));
    JSON tournaments;
    tournaments.AddField("cup", std::move(cupsByGame));
    config.AddField("tournaments", std::move(tournaments));

    JSON cues;
    for (int id = 0; id < 80; ++id) {
        JSON cue;
        cue.AddField("id", "cue_" + std::to_string(id))
            .AddField("name", "IDS_CUE_NAME_" + std::to_string(id))
            .AddField("price", 1000 * numbers.Int(200))
            .AddField("currency", numbers.Int(2) == 0 ? "coins" : "gift_points")
            .AddField("power", numbers.Fraction())
            .AddField("spin", numbers.Fraction())
            .AddField("aim", numbers.Fraction())
            .AddField("level_required", numbers.Int(60))
            .AddField("is_new", numbers.Int(2) == 1);
        cues.Add(std::move(cue));
    }
    config.AddField("shop_cues", std::move(cues));

    JSON achievements;
    for (int id = 0; id < 120; ++id) {
        JSON achievement;
        JSON steps;
        for (int step = 0; step < 5; ++step) {
            // The factor is drawn anew for each step, so the values lie between 10 and 1000 but
            // need not rise: a first factor of 20 gives 200, and a second factor of 1 gives 20.
            steps.Add(10 * (step + 1) * (1 + numbers.Int(20)));
        }
        // The modulus is the length of kGames, so the 120 entries are spread evenly, 24 to a game.
        achievement.AddField("id", "ACH_" + std::to_string(id))
            .AddField("game_id", kGames[id % 5])
            .AddField("levels", std::move(steps))
            .AddField("reward", 250 * (1 + numbers.Int(8)))
            .AddField("description", "IDS_ACHIEVEMENT_DESCRIPTION_" + std::to_string(id));
        achievements.Add(std::move(achievement));
    }
    config.AddField("achievements", std::move(achievements));

    JSON features;
    for (const char* name : {"scratch_cards", "special_offers", "instant_concede", "cups",
                             "friends_challenge", "daily_bonus", "laser_sight", "rematch"}) {
        features.AddField(name, numbers.Int(2));
    }
    config.AddField("features", std::move(features));
    JSON scratch;
    JSON items;
    for (int i = 0; i < 12; ++i) {
        JSON item;
        item.AddField("quantity", 100 * (i + 1));
        items.Add(std::move(item));
    }
    scratch.AddField("version", 3).AddField("items", std::move(items));
    config.AddField("scratch_cards", std::move(scratch));
    config.AddField("coins_bonus_delay", 1800)
        .AddField("coins_bonus_value", 500)
        .AddField("mobile_migration_gold_prize", 25);
    return config.Print();
}

// The player's game state: player info, cues, per-game statistics, settings and the rest.
std::string GameStateLoad() {
    Numbers numbers;
    JSON state;
    JSON info;
    JSON tableItems;
    tableItems.AddField("active_cloth", "cloth_green")
        .AddField("active_frame", "frame_oak")
        .AddField("active_print", "print_none")
        .AddField("active_set", "set_classic");
    info.AddField("active_cue", "cue_12")
        .AddField("active_table_items", std::move(tableItems))
        .AddField("coins", 1250000)
        .AddField("gift_points", 340)
        .AddField("scratch_cards_amount", 4)
        .AddField("tricks", 17)
        .AddField("balls_potted", 48211)
        .AddField("highest_break", 147)
        .AddField("total_play_time", 918273)
        .AddField("total_won_coins", 88000000)
        .AddField("last_coins_bonus_awarded_timestamp", 1700000123)
        .AddField("games_played", 3120)
        .AddField("last_progressive_bonus_awarded_timestamp", 1700000456);
    state.AddField("player_info", std::move(info));
    JSON ownedCues;
    for (int id = 0; id < 30; ++id) {
        ownedCues.Add("cue_" + std::to_string(id));
    }
    state.AddField("player_cues", std::move(ownedCues));
    JSON ownedItems;
    for (int id = 0; id < 20; ++id) {
        ownedItems.Add("item_" + std::to_string(id));
    }
    state.AddField("player_table_items", std::move(ownedItems));
    JSON social;
    // The quotes inside the nick make the printer escape them and the parser undo the escapes, a
    // path that plain texts do not exercise.
    social.AddField("country", "PL").AddField("nick", "Player \"One\"");
    state.AddField("social", std::move(social));

    JSON games;
    for (const char* game : kGames) {
        JSON entry;
        JSON tables;
        // The stride is drawn on each pass and is 1 or 2, so a game lists between 12 and 24
        // stakes.
        for (int stake = 1; stake <= 24; stake += 1 + numbers.Int(2)) {
            tables.Add(stake);
        }
        JSON earned;
        for (int a = 0; a < 25; ++a) {
            JSON achievement;
            achievement.AddField("id", "ACH_" + std::to_string(a))
                .AddField("level", numbers.Int(5))
                .AddField("progress", numbers.Int(1000));
            earned.Add(std::move(achievement));
        }
        JSON stats;
        // Games won stay below 5000 while games played start at 5000, so the wins never exceed the
        // games. The tournament counts keep the same rule around 100.
        stats.AddField("games_won", numbers.Int(5000))
            .AddField("games_played", 5000 + numbers.Int(5000))
            .AddField("tournaments_won", numbers.Int(100))
            .AddField("tournaments_played", 100 + numbers.Int(100))
            .AddField("daily_won_coins", numbers.Int(100000));
        entry.AddField("game_id", game)
            .AddField("xp", numbers.Int(400000))
            .AddField("level", numbers.Int(99))
            .AddField("locked", false)
            .AddField("tables_available", std::move(tables))
            .AddField("user_achievements", std::move(earned))
            .AddField("stats", std::move(stats));
        games.Add(std::move(entry));
    }
    state.AddField("games", std::move(games));

    JSON settings;
    for (const char* name : {"chat_enabled", "music_enabled", "sound_enabled",
                             "auto_reconnect_enabled", "left_hand", "web_aiming"}) {
        settings.AddField(name, numbers.Int(2));
    }
    state.AddField("settings", std::move(settings));
    JSON overrides;
    overrides.AddField("scratch_cards", 1).AddField("special_offers", 0);
    state.AddField("features_override", std::move(overrides));
    JSON extras;
    extras.AddField("mobile_migration_prize_rewarded", 1)
        .AddField("should_show_warmup_bonus", 0)
        .AddField("first_match_prize", 250)
        .AddField("choosed_aim", 1);
    state.AddField("extras", std::move(extras));
    JSON personalised;
    for (int id = 0; id < 30; ++id) {
        JSON cue;
        cue.AddField("id", "cue_" + std::to_string(id))
            .AddField("power", numbers.Fraction())
            .AddField("spin", numbers.Fraction())
            .AddField("aim", numbers.Fraction())
            .AddField("lvl", numbers.Int(10));
        personalised.Add(std::move(cue));
    }
    state.AddField("personalized_cues", std::move(personalised));
    JSON invitations;
    for (int i = 0; i < 3; ++i) {
        JSON invitation;
        invitation.AddField("external", i % 2)
            .AddField("user_id", 100000 + i)
            .AddField("game_id", "pool8")
            .AddField("display_name", "Friend " + std::to_string(i))
            .AddField("stake", 5);
        invitations.Add(std::move(invitation));
    }
    state.AddField("active_invitations", std::move(invitations));
    state.AddField("server_timestamp", 1700001234);
    return state.Print();
}

// A table message: the shot and the resting balls with physics coordinates.
std::string TableShot() {
    Numbers numbers;
    JSON message;
    JSON shot;
    // Scaling the fraction gives an angle from 0 to just under a full turn in radians, and
    // subtracting 0.5 centres the spins on zero.
    shot.AddField("angle", numbers.Fraction() * 6.2831853f)
        .AddField("force", numbers.Fraction())
        .AddField("spin_x", numbers.Fraction() - 0.5f)
        .AddField("spin_y", numbers.Fraction() - 0.5f)
        .AddField("power_shot", false);
    JSON balls;
    for (int id = 0; id < 16; ++id) {
        JSON ball;
        // The coordinates are centred on zero, x within 1.27 and y within 0.635 either way. They
        // make this text heavy in fractional numbers, unlike the mostly whole numbers of the
        // configuration.
        ball.AddField("id", id)
            .AddField("x", numbers.Fraction() * 2.54f - 1.27f)
            .AddField("y", numbers.Fraction() * 1.27f - 0.635f)
            .AddField("pocketed", numbers.Int(4) == 0);
        balls.Add(std::move(ball));
    }
    message.AddField("game_id", 5551234)
        .AddField("move_id", 42)
        .AddField("player_id", 123456)
        .AddField("shot", std::move(shot))
        .AddField("balls", std::move(balls));
    return message.Print();
}

// Uses no random numbers. It is the shortest text of the corpus, so the fixed cost of a parse or
// print weighs most here.
std::string TableTurn() {
    JSON message;
    message.AddField("game_id", 5551234)
        .AddField("move_id", 43)
        .AddField("turn", 123457)
        .AddField("time_left", 27)
        .AddField("foul", false)
        .AddField("ball_in_hand", true)
        .AddField("message", "IDS_FOUL_WRONG_BALL");
    return message.Print();
}

// The static is built on the first call and lives until the process ends, so references into it
// stay valid. The order of entries is the meaning of the benchmark argument: a new entry also
// needs a wider DenseRange at the registrations below.
const std::vector<std::pair<const char*, std::string>>& Corpus() {
    static const std::vector<std::pair<const char*, std::string>> corpus = {
        {"load_config", LoadConfig()},
        {"game_state_load", GameStateLoad()},
        {"table_shot", TableShot()},
        {"table_turn", TableTurn()},
    };
    return corpus;
}

// The index is not checked, so the registered range must stay within the corpus. In the parse
// benchmark this call comes before any meter starts, which keeps the building of the texts out of
// the measured peak.
const std::string& Text(const benchmark::State& state) {
    return Corpus()[static_cast<std::size_t>(state.range(0))].second;
}

// Called after the timing loop, because the total is iterations times text size: 1000 passes over
// 400 bytes count as 400,000 bytes.
void Label(benchmark::State& state) {
    const auto& entry = Corpus()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(entry.first);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(entry.second.size()));
}

void BM_ParseOurs(benchmark::State& state) {
    const std::string& text = Text(state);
    double peak = 0.0;
    for (auto _ : state) {
        // The meter is created before the value, so its base excludes the parse, and it is read
        // while the value is still alive. The peak therefore covers the finished value as well as
        // temporary memory used on the way.
        const PeakMeter meter;
        JSON value(text);
        benchmark::DoNotOptimize(value);
        peak = std::max(peak, meter.Megabytes());
    }
    Label(state);
    state.counters["peak_MB"] = peak;
}

void BM_ParseNlohmann(benchmark::State& state) {
    const std::string& text = Text(state);
    for (auto _ : state) {
        // The value is destroyed inside the iteration, so its release is timed as well, just as in
        // BM_ParseOurs. Both parsers also bear the cost of the counting allocator.
        auto value = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(value);
    }
    Label(state);
}

void BM_PrintOurs(benchmark::State& state) {
    // Parsing happens once, outside the loop, so only the printing and the lifetime of the
    // resulting string are timed.
    const JSON value(Text(state));
    for (auto _ : state) {
        std::string printed = value.Print();
        benchmark::DoNotOptimize(printed);
    }
    Label(state);
}

void BM_PrintNlohmann(benchmark::State& state) {
    const auto value = nlohmann::ordered_json::parse(Text(state));
    for (auto _ : state) {
        // dump without arguments writes compact text with no indentation.
        std::string printed = value.dump();
        benchmark::DoNotOptimize(printed);
    }
    Label(state);
}

// The largest texts the parser reads, filled with the cheapest values to write (each value
// costs a node, so these take the most memory per byte), and the costliest texts it accepts:
// as many values as it takes, each with texts long enough to need memory of their own.
const std::vector<std::pair<const char*, std::string>>& WorstCases() {
    static const std::vector<std::pair<const char*, std::string>> cases = [] {
        // Repeats an item with commas until the item count or the byte limit is reached. The size
        // test looks ahead by one whole entry, so the text stays below kMaxParseBytes.
        const auto fill = [](const char* open, const std::string& item, const char* close,
                             std::size_t maxItems) {
            std::string text = open;
            const std::string entry = item + ",";
            for (std::size_t n = 0;
                 n < maxItems && text.size() + entry.size() + 1 < JSON::kMaxParseBytes; ++n) {
                text += entry;
            }
            // Every entry ends in a comma, so the last one is overwritten with the closing
            // bracket: three zeros give "[0,0,0," and then "[0,0,0]". At least one entry must have
            // been added, or the opening bracket itself would be replaced.
            text.back() = *close;
            return text;
        };
        // Used as an item count this never takes effect: an entry is at least two bytes long, so
        // the byte limit stops the filling first.
        const std::size_t all = JSON::kMaxParseBytes;
        const std::size_t limit = JSON::kMaxParseValues;
        const std::string longText = "\"" + std::string(30, 'x') + "\"";
        // Sixteen characters are one more than libstdc++ keeps inside a std::string, so a key or
        // value stored as one needs a heap block.
        const std::string longField =
            "\"" + std::string(16, 'k') + "\":\"" + std::string(16, 'v') + "\"";
        std::vector<std::pair<const char*, std::string>> out;
        // The size in these labels is fixed text, while the real length follows kMaxParseBytes;
        // the labels need changing along with that constant.
        out.emplace_back("8MiB_numbers", fill("[", "0", "]", all));
        out.emplace_back("8MiB_empty_arrays", fill("[", "[]", "]", all));
        out.emplace_back("8MiB_empty_texts", fill("[", "\"\"", "]", all));
        out.emplace_back("8MiB_fields", fill("{", "\"\":0", "}", all));
        // Each row takes 22 bytes with its comma and holds ten numbers plus the array itself, so
        // it costs two bytes a value, the same as the flat list of zeros, but adds nesting.
        out.emplace_back("8MiB_rows_of_ten", fill("[", "[0,0,0,0,0,0,0,0,0,0]", "]", all));
        out.emplace_back("limit_numbers", fill("[", "0", "]", limit));
        out.emplace_back("limit_long_texts", fill("[", longText, "]", limit));
        out.emplace_back("limit_long_fields", fill("{", longField, "}", limit));
        return out;
    }();
    return cases;
}

void BM_ParseWorstCase(benchmark::State& state) {
    const auto& entry = WorstCases()[static_cast<std::size_t>(state.range(0))];
    double peak = 0.0;
    int count = 0;
    // Logging is off only around the loop, so that writing warnings is not timed, and is switched
    // on again for the benchmarks that follow.
    baize::engine::Log::SetEnabled(false);  // the refusal warnings
    for (auto _ : state) {
        const PeakMeter meter;
        JSON value(entry.second);
        benchmark::DoNotOptimize(value);
        // Reported as a counter, so the result shows how many items the parsed value held beside
        // the time it took.
        count = value.Count();
        peak = std::max(peak, meter.Megabytes());
    }
    baize::engine::Log::SetEnabled(true);
    state.SetLabel(entry.first);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(entry.second.size()));
    state.counters["peak_MB"] = peak;
    state.counters["items"] = count;
}

// DenseRange includes both ends, so 0 to 3 covers the four corpus texts and 0 to 7 the eight worst
// cases.
BENCHMARK(BM_ParseOurs)->DenseRange(0, 3);
BENCHMARK(BM_ParseWorstCase)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseNlohmann)->DenseRange(0, 3);
BENCHMARK(BM_PrintOurs)->DenseRange(0, 3);
BENCHMARK(BM_PrintNlohmann)->DenseRange(0, 3);

}  // namespace

BENCHMARK_MAIN();

// The game-state load and the configuration parse at the size of a long-standing account: 200
// personalised cues against a catalogue of 200, five games of 30 achievements, 50 pending
// invitations and a configuration of about 300 KB. Each of the five game-state steps runs at
// the end of its own frame, so each must fit well inside one.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/time/IRoutineRunner.h"
#include "core/models/BonusConfigModel.h"
#include "core/models/DailyBonusModel.h"
#include "core/models/FeaturesAvailabilityModel.h"
#include "core/models/ILobbyInvitationQueue.h"
#include "core/models/InventorySignals.h"
#include "core/models/PlayerFriendsModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/ServerTimeModel.h"
#include "core/services/IPlayerService.h"
#include "core/shop/ShopModel.h"
#include "core/signals/MatchmakingSignals.h"
#include "core/signals/ParsedResultSignals.h"
#include "core/signals/ServerReplySignals.h"
#include "core/signals/SessionSignals.h"
#include "core/state/AppStateModel.h"
#include "core/state/ChangeStateSignal.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "inject/Context.h"
#include "net/json/JSON.h"
#include "session/GamestateParsersRegistration.h"
#include "session/OnLoadConfigMessageCommand.h"
#include "session/OnLoadGamestateMessageCommand.h"
#include "shell/settings/SettingsModel.h"

namespace {

using namespace baize;
using Json = nlohmann::ordered_json;

// The same names serve as keys of the configuration and as game ids in both documents. LoadConfig
// indexes this array with id % 5, so a change in its length has to be made there too.
const char* const kGames[] = {"pool8", "pool8uk", "pool9", "pool14", "snooker"};

// A small linear congruential generator with a fixed seed. Each document builder makes its own, so
// every run produces the same texts and timings can be compared between builds.
class Numbers {
public:
    // Gives 0 to below - 1; below must be above zero, as it is the divisor. The state wraps at 32
    // bits, and the shift drops the low bits, which repeat soonest in such a generator. The first
    // step from 4242 leads to 3779851977, shifted 14765046, so Int(400000) gives 365046, the xp of
    // pool8 in GameState.
    int Int(int below) {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(below));
    }
    // Ranges from 0 to 0.99999 in steps of 0.00001, so it does not reach 1.
    double Fraction() { return Int(100000) / 100000.0; }

private:
    std::uint32_t state_ = 4242;
};

// The game state, the configuration and the shop catalogue in Load all take their cue ids from
// here, which is what makes them match. CueId(3) is "CUE_103".
std::string CueId(int i) {
    return "CUE_" + std::to_string(100 + i);
}

// Builds the document as a tree and returns its text, because the command under test takes text as
// its payload. The order of the calls to n decides the values, so a new call in the middle changes
// those after it.
std::string GameState() {
    Numbers n;
    Json state;
    state["player_info"] = {{"active_cue", CueId(3)},
                            {"active_table_items",
                             {{"active_cloth", "cloth_7"},
                              {"active_frame", "frame_2"},
                              {"active_print", "print_4"},
                              {"active_set", "set_1"}}},
                            {"coins", 1250000},
                            {"gift_points", 340},
                            {"scratch_cards_amount", 4},
                            {"tricks", 17},
                            {"balls_potted", 48211},
                            {"highest_break", 147},
                            {"total_play_time", 918273},
                            {"total_won_coins", 88000000},
                            {"last_coins_bonus_awarded_timestamp", 1700000123},
                            {"games_played", 3120},
                            {"last_progressive_bonus_awarded_timestamp", 1700000456}};
    for (int i = 0; i < 200; ++i) {
        // push_back turns a key that does not exist yet into an array, here and in the loops
        // below. With no rounds the key would be missing, not an empty list.
        state["player_cues"].push_back(CueId(i));
    }
    for (int i = 0; i < 30; ++i) {
        state["player_table_items"].push_back("item_" + std::to_string(i));
    }
    state["social"] = {{"country", "PL"}};
    // Each game gets 24 stakes and 30 achievements, so the whole document holds 150 achievement
    // entries.
    for (const char* game : kGames) {
        Json entry = {
            {"game_id", game}, {"xp", n.Int(400000)}, {"level", n.Int(99)}, {"locked", false}};
        for (int stake = 1; stake <= 24; ++stake) {
            entry["tables_available"].push_back(stake);
        }
        for (int a = 0; a < 30; ++a) {
            entry["user_achievements"].push_back(
                {{"id", a}, {"level", n.Int(5)}, {"progress", n.Int(1000)}});
        }
        // games_won stays below 5000 and games_played starts at 5000, so a player has not won more
        // games than were played. The tournament figures are drawn independently and have no such
        // tie.
        entry["stats"] = {{"games_won", n.Int(5000)},
                          {"games_played", 5000 + n.Int(5000)},
                          {"tournaments_won", n.Int(100)},
                          {"tournaments_played", n.Int(200)},
                          {"daily_won_coins", n.Int(100000)}};
        state["games"].push_back(entry);
    }
    state["settings"] = {{"chat_enabled", 1},           {"music_enabled", 0}, {"sound_enabled", 1},
                         {"auto_reconnect_enabled", 1}, {"left_hand", 0},     {"web_aiming", 0}};
    state["features_override"] = {
        {"scratch_cards", 1}, {"special_offers", 0}, {"instant_concede", 1}, {"shop_tooltip", 0}};
    state["current_game"] = {
        {"location_id", "table-77"},
        {"game_mode", 0},
        {"location_data", {{"opponent_id", 991}, {"game_id", "snooker"}, {"table_id", 6}}}};
    state["extras"] = {{"mobile_migration_prize_rewarded", 1},
                       {"should_show_warmup_bonus", 0},
                       {"first_match_prize", 250},
                       {"choosed_aim", 1}};
    for (int i = 0; i < 200; ++i) {
        // These are the ids of player_cues again, and Load puts the same 200 into the shop, so
        // each personalised cue has its catalogue entry.
        state["personalized_cues"].push_back({{"id", CueId(i)},
                                              {"power", n.Fraction()},
                                              {"spin", n.Fraction()},
                                              {"aim", n.Fraction()},
                                              {"lvl", 1 + n.Int(10)}});
    }
    for (int i = 0; i < 50; ++i) {
        // The backslashes in the image address are part of the value: dump writes each as two, and
        // a parser gets them back as single ones in front of the slashes.
        state["active_invitations"].push_back(
            {{"external", 1},
             {"oponent_id", 5000 + i},
             {"opponent_uid", "fb" + std::to_string(i)},
             {"opponent_name", "Friend " + std::to_string(i)},
             {"opponent_img_url", "https:\\/\\/img\\/" + std::to_string(i)},
             {"game_id", "snooker"},
             {"invitation_id", "inv-" + std::to_string(i)}});
    }
    state["server_timestamp"] = 1700001234;
    return state.dump();
}

// A configuration with the top-level keys its parsers read, grown to about 300 KB.
std::string LoadConfig() {
    // Starts from the same seed as GameState, but the values drawn do not depend on whether that
    // function has run.
    Numbers n;
    Json config;
    for (const char* game : kGames) {
        for (int level = 0; level < 100; ++level) {
            // Grows with the square of the level: 0, 37, 148 and so on up to 362637 for level 99,
            // so the list is in rising order.
            config["xp_level_config"][game].push_back(level * level * 37);
        }
    }
    // Captures n by reference, so each call draws new numbers and no two tables share one state of
    // the generator. Prizes run from 100 to 50000, costs from 0 to 24950.
    auto table = [&] {
        return Json{{"subtype", n.Int(3)},        {"prize", 100 * (1 + n.Int(500))},
                    {"rank", n.Int(10)},          {"turn", 10 + n.Int(30)},
                    {"cost", 50 * n.Int(500)},    {"time", 600},
                    {"tricks_allowed", n.Int(2)}, {"pocket_declaration", n.Int(3)},
                    {"show_ruler", n.Int(2)},     {"xp_needed", n.Int(20000)}};
    };
    for (const char* game : kGames) {
        for (int stake = 1; stake <= 30; ++stake) {
            // 150 pool tables and 150 cup tables in all. The stakes are object keys and therefore
            // text: "1" to "30" here, "101" to "130" for the tournaments.
            config["pool_tables"][game][std::to_string(stake)] = table();
            config["tournaments"]["cup"][game][std::to_string(100 + stake)] = table();
        }
    }
    config["scratch_cards"]["version"] = 3;
    for (int i = 0; i < 12; ++i) {
        config["scratch_cards"]["items"].push_back({{"quantity", 100 * (i + 1)}});
    }
    for (int id = 0; id < 400; ++id) {
        // id % 5 deals the 400 achievements out evenly, 80 to each game. Rewards lie between 250
        // and 2000 in steps of 250.
        config["achievements_data"].push_back(
            {{"id", id},
             {"game_id", kGames[id % 5]},
             {"levels", {10, 50, 100, 500, 1000}},
             {"reward", 250 * (1 + n.Int(8))},
             {"description", "IDS_ACHIEVEMENT_DESCRIPTION_" + std::to_string(id)}});
    }
    config["coins_bonus_delay"] = 1800;
    config["coins_bonus_value"] = 500;
    config["mobile_migration_gold_prize"] = 25;
    for (const char* name :
         {"scratch_cards", "special_offers", "instant_concede", "progressive_bonus",
          "guest_convert_proposal", "shop_tooltip", "snooker_six"}) {
        // Each switch is drawn as 0 or 1, the same form as in the features_override of the game
        // state.
        config["features"][name] = n.Int(2);
    }
    for (int id = 0; id < 400; ++id) {
        // 400 cues, from "CUE_100" to "CUE_499". A draw of 0 picks the rarer case, so about one
        // cue in four is promoted and one in three is national; the others get an empty status and
        // "pro".
        config["cue_items"].push_back({{"id", CueId(id)},
                                       {"currency", n.Int(2) ? "coins" : "gift_points"},
                                       {"price", 100 * n.Int(300)},
                                       {"power_bonus", n.Fraction()},
                                       {"spin_bonus", n.Fraction()},
                                       {"ruler_bonus", n.Fraction()},
                                       {"status", n.Int(4) ? "" : "promoted"},
                                       {"extras", n.Int(3) ? "pro" : "national"}});
    }
    for (int id = 0; id < 60; ++id) {
        // Just one item is preselected, id 3, and just one is marked as best value, id 5. Every
        // third item, starting with id 0, gives gift points and the others coins.
        config["payments_items"].push_back({{"id", id},
                                            {"item", "coins_item_" + std::to_string(id)},
                                            {"item_in_game", id % 3 ? "coins" : "gift_points"},
                                            {"value", 0.99 + id},
                                            {"quantity", 1000 * (id + 1)},
                                            {"was_value", 100 * id},
                                            {"currency", "DUK"},
                                            {"preselect", id == 3 ? 1 : 0},
                                            {"best_value", id == 5 ? 1 : 0}});
    }
    for (int id = 0; id < 90; ++id) {
        config["table_items"].push_back({{"id", "item_" + std::to_string(id)},
                                         {"type", id % 3 == 0 ? "frame"
                                                  : id % 3    ? "cloth"
                                                              : "print"},
                                         {"price", 100 * id},
                                         {"order_value", id},
                                         {"currency", "coins"}});
    }
    config["progressive_bonus"] = {{"bonus_interval_duration", 86400}};
    // Pads with more catalogue until the text is about 300 KB.
    for (int id = 400; config.dump().size() < 300 * 1024; ++id) {
        // Ids go on from 400, after the last of the first batch, so none occurs twice. The whole
        // document is written out before each round to measure it, which is slow but happens
        // outside the timed loops. The text ends at 307200 bytes or more, at most one entry past
        // the limit if padding was needed; a document already that large gets no padding.
        config["cue_items"].push_back({{"id", CueId(id)},
                                       {"currency", "coins"},
                                       {"price", 100 * n.Int(300)},
                                       {"power_bonus", n.Fraction()},
                                       {"spin_bonus", n.Fraction()},
                                       {"ruler_bonus", n.Fraction()}});
    }
    return config.dump();
}

// Stands in for the player service with empty methods, so a call made by a command costs next to
// nothing and sends no request. A method added to the interface as pure virtual needs an empty
// body here as well.
class NoUploads : public core::IPlayerService {
public:
    void SetSettings(bool, bool, bool, bool, bool, bool) override {}
    void LoadGamestate() override {}
    void LoadConfig() override {}
    void LoadGameState(int, const std::string&) override {}
    void LoadPlayerProfile(int) override {}
    void StartSession() override {}
    void SetSocialInfo(const std::string&, const std::string&, const std::string&,
                       const std::string&) override {}
    void LoadGamesInfo() override {}
    void GetFriendRankings(const std::string&) override {}
    void SubscribeToTournament(const std::string&, const std::string&, const std::string&, int, int,
                               const std::string&) override {}
    void LoadDailyBonus() override {}
    void CollectProgressiveBonus() override {}
    void GetSpecialOffer(const shop::GetSpecialOfferData&) override {}
    void ClaimSpecialOffer(int) override {}
    void SetChooseAim() override {}
};

// Keeps what an invitation's notification reads of its entry.
class InvitationCopies : public core::ILobbyInvitationQueue {
public:
    void EnqueueInvitation(const net::JSON& invitation) override {
        copies.push_back(invitation);
        // Rounds repeat without end, so the list is emptied when it passes 1000 entries. At 50
        // invitations a round that is the first one of round 21. clear() destroys the entries, and
        // that cost falls into the timed part, but the vector's storage is kept.
        if (copies.size() > 1000) {
            copies.clear();
        }
    }
    std::vector<net::JSON> copies;
};

// A context with just the signals, models and services the measured commands work with, in place
// of the whole client.
class Root final : public inject::Context {
public:
    // engine_ is set before Start() is called; the order matters because MapBindings reads engine_
    // for the scheduler and the tweens.
    explicit Root(engine::Engine& engine) : engine_(engine) { Start(); }

protected:
    void MapBindings() override {
        auto& injector = GetInjector();
        injector.BindValue<engine::RoutineScheduler>(engine_.Routines());
        injector.BindValue<engine::TweenManager>(engine_.Tweens());
        // Each signal is bound as a singleton, so whoever asks this injector for one gets the same
        // object and a dispatch reaches the listeners added elsewhere.
        Signals<core::ChangeStateSignal, core::GamechipsCountChangedSignal,
                core::GoldCountChangedSignal, core::ScratchCardsCountChangedSignal,
                core::PowerUpsCountChangedSignal, core::GameStateResultSignal,
                core::GameConfigResultSignal, core::GamesInfoResultSignal,
                core::OnLoadConfigMessageSignal, core::OnLoadGamestateMessageSignal,
                core::OnGamestateGameResultsSignal, core::OnLoadGamesInfoMessageSignal,
                core::OnFriendsTotalWinnigsSignal, core::OnOnlineFriendsSignal,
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
        // The service and the invitation queue are bound by their interfaces, so the code that
        // asks for them works with the doubles above without knowing it.
        injector.BindValue<core::IPlayerService>(std::make_shared<NoUploads>());
        injector.BindSingleton<shell::SettingsModel>();
        injector.BindValue<core::ILobbyInvitationQueue>(std::make_shared<InvitationCopies>());
        // The steps are called directly here; no routine is started.
        injector.BindValue<common::IRoutineRunner>(std::shared_ptr<common::IRoutineRunner>());
        // Comes after the signals, models and services, so a binding that looks one of them up at
        // once finds it.
        session::BindPlayerParserCommands(GetCommandBinder());
    }

private:
    // Folds over the comma operator: one BindSingleton call per listed type, from left to right. A
    // further signal only needs its name in the list.
    template <class... S>
    void Signals() {
        (GetInjector().BindSingleton<S>(), ...);
    }
    // A reference, not a copy. The engine has to outlive the context, so it is declared ahead of
    // Root in Load and in BM_ConfigHandOn.
    engine::Engine& engine_;
};

// One game-state command with its document parsed, and a catalogue of 200 cues.
struct Load {
    // The order of the members counts. Root is built from engine, and destruction runs backwards:
    // the text, then this owner of the command, then the context, and the engine last.
    engine::Engine engine;
    Root root{engine};
    std::shared_ptr<session::OnLoadGamestateMessageCommand> command;
    std::string text = GameState();

    Load() {
        // Logging stays off for as long as a Load exists, so that log output does not enter the
        // timings. The destructor turns it on again whatever the setting was before.
        engine::Log::SetEnabled(false);
        auto shop = root.GetInjector().Get<core::ShopModel>();
        for (int i = 0; i < 200; ++i) {
            auto cue = std::make_shared<shop::ShopCueItemVO>();
            // Only the id is filled in, which is enough to match the personalised cues; the other
            // fields keep their defaults.
            cue->Id = CueId(i);
            shop->cueShopItemsModel.Add(cue);
        }
        command = std::make_shared<session::OnLoadGamestateMessageCommand>();
        // The command is made by hand and not by the injector, so its dependencies have to be
        // filled in before any step is called.
        root.GetInjector().Inject(*command);
        command->SetPayload(text);
        // Run once here so that the later steps find the document already read. A benchmark of a
        // later step therefore does not include the parsing.
        command->ParseFeaturesAndSettings();
    }
    ~Load() { engine::Log::SetEnabled(true); }
};

// The end of the first frame: the text read into a tree.
void BM_ConfigParse(benchmark::State& state) {
    // Built once, ahead of the loop, so the cost of making the text is not part of the result.
    const std::string text = LoadConfig();
    for (auto _ : state) {
        auto tree = session::OnLoadConfigMessageCommand::ReadConfig(text);
        benchmark::DoNotOptimize(tree);
        // Freeing a tree of this size takes time of its own, so the clock stops for it;
        // BM_ConfigHandOn measures that part instead.
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
    state.counters["KB"] = static_cast<double>(text.size()) / 1024.0;
    // Each pass reads the whole text, so the bytes are its size times the number of passes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The end of the next frame: the tree handed on (no parsers bound here) and let go.
void BM_ConfigHandOn(benchmark::State& state) {
    engine::Engine engine;
    Root root{engine};
    auto signal = root.GetInjector().Get<core::GameConfigResultSignal>();
    const std::string text = LoadConfig();
    for (auto _ : state) {
        // Every round needs a new tree, because the last one was let go at the end of the round
        // before. Reading it is left out of the time.
        state.PauseTiming();
        auto tree = session::OnLoadConfigMessageCommand::ReadConfig(text);
        state.ResumeTiming();
        signal->Dispatch(tree);
        // Stays inside the timed part on purpose: the tree is freed here, provided nothing else
        // still holds it, and that is much of what this frame has to do.
        tree.reset();
    }
}

// The constructor of Load has already run this step once, so the loop measures it on models that
// hold the values. The text is the same in each round.
void BM_Step2_ParseFeaturesAndSettings(benchmark::State& state) {
    Load load;
    for (auto _ : state) {
        load.command->ParseFeaturesAndSettings();
    }
    state.counters["KB"] = static_cast<double>(load.text.size()) / 1024.0;
}

void BM_Step3_PlayerInfo(benchmark::State& state) {
    Load load;
    for (auto _ : state) {
        // All rounds share one Load, so from the second round on the same values are written over
        // themselves.
        load.command->DispatchPlayerInfo();
    }
}

void BM_Step4_ReconnectData(benchmark::State& state) {
    Load load;
    // The model is a singleton of this context, so the flag cleared in the loop is on the object
    // the command was given. The lookup stays outside the loop and is not measured.
    auto player = load.root.GetInjector().Get<core::PlayerGamestateModel>();
    for (auto _ : state) {
        player->reconnected = false;  // each round makes the offer
        load.command->ParseReconnectData();
    }
}

void BM_Step5_ExtrasCuesInvitations(benchmark::State& state) {
    Load load;
    // Any invitations handed over in a round end up in InvitationCopies, whose limit keeps memory
    // from growing with the number of rounds.
    for (auto _ : state) {
        load.command->ParseExtrasCuesAndInvitations();
    }
}

void BM_Step6_Result(benchmark::State& state) {
    Load load;
    for (auto _ : state) {
        load.command->DispatchResult();
    }
}

// Microseconds make the figures easy to hold against a frame, which lasts about 16667 of them at
// 60 Hz.
BENCHMARK(BM_ConfigParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConfigHandOn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step2_ParseFeaturesAndSettings)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step3_PlayerInfo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step4_ReconnectData)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step5_ExtrasCuesInvitations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step6_Result)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

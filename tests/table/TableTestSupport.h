/*
 * Lets table code run without a native physics library, asset files or audible sound. Building a
 * TableRoot binds the fakes and models into a started root context; OpenTable then picks the game,
 * creates the view and has it build its own context. Tests keep hold of the same instances through
 * public members: they script balls and step results in FakePhysicsLibrary before running frames,
 * and read its call log and PlayedSounds afterwards. Replacing one of those shared pointers after
 * construction does not rebind it, so change the object it points to instead.
 */
#pragma once

// Shared by the table's test folders: a scripted physics library, packaged texts in memory, and
// a root context with what the table takes from the root.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/assets/BilliardsAssetManager.h"
#include "core/assets/IAssetsRepository.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/signals/WindowSignals.h"
#include "engine/audio/SilentSoundPool.h"
#include "engine/loop/Engine.h"
#include "inject/Context.h"
#include "inject/Injector.h"
#include "shell/settings/SettingsModel.h"
#include "shell/sound/SoundSystem.h"
#include "shell/sound/SoundTemplates.h"
#include "shell/windows/WindowManagerModel.h"
#include "table/context/SinglePlayerConfigurator.h"
#include "table/context/TableContextView.h"
#include "table/context/TableModeConfigurators.h"
#include "table/physics/IPhysicsLibrary.h"
#include "table/physics/PhysicsLibraryErrors.h"

namespace baize::table::support {

// A physics library whose balls the test sets by hand. Every call is logged by name (ball calls
// with their id), so tests can check what was asked and in which order.
class FakePhysicsLibrary : public IPhysicsLibrary {
public:
    // The defaults describe a ball still in play at the origin, with no hits counted. Queries
    // return these fields as they are; the fake derives none of them from another, so a test that
    // pots a ball sets each flag it needs.
    struct Ball {
        double x = 0.0;
        double y = 0.0;
        double size = 0.0225;
        bool out = false;
        bool underTable = false;
        bool eliminated = false;
        bool inHoleArea = false;
        bool inHoleAreaBottom = false;
        int hitBallCount = 0;
        int hitBandCount = 0;
        double impulse = 0.0;
        double orientation = 1.0;
        // When set, component (i, j) of the orientation instead of `orientation` everywhere.
        std::optional<std::array<std::array<double, 3>, 3>> matrix;
    };
    // Filled by position in strike(), so the fields must stay in the order of its parameters: six
    // doubles, then three ints.
    struct StrikeArgs {
        double alpha, angle, x, y, force, spinForce;
        int ballId, gameId, gameMoveId;
    };

    // The index is the ball id, so ids run from 0 to size minus one.
    std::vector<Ball> balls;
    std::vector<std::string> calls;
    std::vector<int> steps;
    // Decides each step's result (true: the balls rest); runs forever by default.
    std::function<bool(int step)> onStep;
    // Runs after a step, before its result is returned (to change balls mid-frame).
    std::function<void(int step)> afterStep;
    // Places a ball from a raw position text, as the library would.
    std::function<void(std::string_view raw)> onRawPosition;
    // Returned by strike() as it is; reset it to nullopt to act out a strike that yields no text.
    std::optional<std::string> strikeText = std::string(R"({"hit":1})");
    std::optional<StrikeArgs> lastStrike;
    // Written by set_ball_positions and handed back by get_ball_positions, so a layout makes a
    // round trip unchanged. It is not parsed: the entries in balls stay where they were.
    std::optional<std::string> lastLayout;
    std::optional<std::string> lastRawStrike;
    std::optional<std::string> lastRawPosition;
    std::vector<int> initTable;
    // As a library without the entry points: strikes and steps raise.
    bool missingEntryPoints = false;

    // Replaces the whole list, so set the count before placing balls: positions and flags given
    // earlier are lost, and references taken from At() must not be used afterwards.
    void SetBallCount(int count) { balls.assign(static_cast<size_t>(count), Ball{}); }
    // Throws std::out_of_range for an id without a ball; a negative id turns into a huge index and
    // throws too. Unlike Log(), it leaves the call log alone, so tests can set up and inspect
    // balls freely.
    Ball& At(int id) { return balls.at(static_cast<size_t>(id)); }
    void ClearCalls() { calls.clear(); }
    // Compares whole entries. A ball call needs its id, as in Count("is_out 3"); Count("is_out")
    // is 0 however often balls were asked.
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& call : calls) {
            n += call == name ? 1 : 0;
        }
        return n;
    }

    void init_table(int game_type, int table_type, int game_mode) override {
        calls.push_back("init_table");
        initTable = {game_type, table_type, game_mode};
    }
    int GetBallsCount() override {
        calls.push_back("GetBallsCount");
        return static_cast<int>(balls.size());
    }
    std::optional<std::string> get_ball_positions() override {
        calls.push_back("get_ball_positions");
        return lastLayout;
    }
    std::optional<std::string> get_ball_logic() override {
        calls.push_back("get_ball_logic");
        // A fixed answer, whatever the balls' hit counts say.
        return std::string(R"({"first_hit":-1})");
    }
    std::optional<std::string> strike(double alpha, double angle, double x, double y, double force,
                                      double spin_force, int ball_id, int game_id,
                                      int game_move_id) override {
        calls.push_back("strike");
        // Comes after the log entry and before lastStrike, so a strike that raises is still
        // counted but leaves the previous arguments in place.
        Require("strike");
        lastStrike =
            StrikeArgs{alpha, angle, x, y, force, spin_force, ball_id, game_id, game_move_id};
        return strikeText;
    }
    void strike_raw(std::optional<std::string_view> data) override {
        calls.push_back("strike_raw");
        // Copies the text, since a string_view does not keep its characters alive after the call.
        // A null argument is kept as nullopt, distinct from an empty text. Unlike strike(), this
        // works even with missingEntryPoints set.
        lastRawStrike = data ? std::optional<std::string>(std::string(*data)) : std::nullopt;
    }
    bool simulate_step(int step) override {
        calls.push_back("simulate_step");
        Require("simulate_step");
        // Reached only when the entry point is present, so after a raising step calls has grown
        // and steps has not.
        steps.push_back(step);
        // The result is fixed before afterStep runs: balls moved there are seen by the reads that
        // follow this step, but cannot change whether this step reports rest.
        const bool done = onStep ? onStep(step) : false;
        if (afterStep) {
            afterStep(step);
        }
        return done;
    }
    void stop_simulation() override { calls.push_back("stop_simulation"); }
    int set_ball_positions(std::optional<std::string_view> data) override {
        calls.push_back("set_ball_positions");
        lastLayout = data ? std::optional<std::string>(std::string(*data)) : std::nullopt;
        return 1;
    }
    // Answers without a log entry, so tests cannot count this call.
    double get_world_scale() override { return 1.0; }
    std::optional<std::string> add_external_params(std::optional<std::string_view> data, int,
                                                   int) override {
        calls.push_back("add_external_params");
        // Gives the text back with nothing added; the two integers are ignored.
        return data ? std::optional<std::string>(std::string(*data)) : std::nullopt;
    }

    std::optional<std::string> ball_set_position(int ballId, double positionX,
                                                 double positionY) override {
        Log("ball_set_position", ballId);
        // At() has already been checked by Log(), so an unknown id throws before either coordinate
        // changes.
        At(ballId).x = positionX;
        At(ballId).y = positionY;
        // For ball 3 the text is {"ball_id":3}; it carries no position.
        return R"({"ball_id":)" + std::to_string(ballId) + "}";
    }
    int ball_set_position_raw(std::optional<std::string_view> data) override {
        calls.push_back("ball_set_position_raw");
        lastRawPosition = data ? std::optional<std::string>(std::string(*data)) : std::nullopt;
        // The fake does not read the raw text itself. Without onRawPosition the balls stay put and
        // only lastRawPosition shows the call.
        if (onRawPosition && data) {
            onRawPosition(*data);
        }
        return 1;
    }
    double ball_get_x(int id) override { return Log("ball_get_x", id).x; }
    double ball_get_y(int id) override { return Log("ball_get_y", id).y; }
    bool is_out(int id) override { return Log("is_out", id).out; }
    bool is_under_table(int id) override { return Log("is_under_table", id).underTable; }
    bool is_eliminated(int id) override { return Log("is_eliminated", id).eliminated; }
    bool is_in_hole_area(int id) override { return Log("is_in_hole_area", id).inHoleArea; }
    bool is_in_hole_area_bottom(int id) override {
        return Log("is_in_hole_area_bottom", id).inHoleAreaBottom;
    }
    void update_rotation(int id) override { Log("update_rotation", id); }
    double get_orientation_component(int id, int i, int j) override {
        const Ball& ball = Log("get_orientation_component", id);
        // With a matrix set, i and j must be 0 to 2, as the array access is unchecked. Without
        // one, all nine components are equal, so the result is no real rotation; set matrix where
        // a test depends on the axes.
        return ball.matrix ? (*ball.matrix)[static_cast<size_t>(i)][static_cast<size_t>(j)]
                           : ball.orientation;
    }
    double move_ball_to_table(int id) override {
        // Clears only the eliminated flag. Position, out and underTable keep their values, so a
        // test that expects the ball back in play resets those itself, for example from afterStep.
        Log("move_ball_to_table", id).eliminated = false;
        return 1.0;
    }
    int ball_get_hit_ball_count(int id) override {
        return Log("ball_get_hit_ball_count", id).hitBallCount;
    }
    double ball_get_size(int id) override { return Log("ball_get_size", id).size; }
    int ball_get_hit_band_count(int id) override {
        return Log("ball_get_hit_band_count", id).hitBandCount;
    }
    double ball_get_collision_impulse(int id) override {
        return Log("ball_get_collision_impulse", id).impulse;
    }

private:
    // Called by strike and simulate_step alone; the other entry points keep working when
    // missingEntryPoints is set.
    void Require(const char* name) const {
        if (missingEntryPoints) {
            throw PhysicsEntryPointNotFoundError(std::string("no entry point named ") + name);
        }
    }
    // Writes the entry before looking the ball up, so a call with a bad id shows in the log even
    // though At() then throws. The entry is the name, a space and the id, such as "ball_get_x 0".
    // The returned reference is the stored ball, which lets move_ball_to_table change it.
    Ball& Log(const char* name, int id) {
        calls.push_back(std::string(name) + " " + std::to_string(id));
        return At(id);
    }
};

// Packaged texts by resource path.
class MemoryAssets : public core::IAssetsRepository {
public:
    std::map<std::string, std::string> texts;

    // Looks at the name only, so it can be true for a name that GetAsset refuses because another
    // asset type was asked for.
    bool AssetExists(const std::string& name) override { return texts.count(name) != 0; }
    std::shared_ptr<core::Asset> GetAsset(const std::string& name,
                                          const core::AssetType& type) override {
        auto it = texts.find(name);
        // Only text requests can succeed. A request for a sprite or a clip gets null even when the
        // name is in texts.
        if (it == texts.end() || type.id != typeid(core::TextAsset)) {
            return nullptr;
        }
        return std::make_shared<core::TextAsset>(name, it->second);
    }
    void GetAssetAsync(const std::string& name, const core::AssetType& type,
                       core::AssetCallback success, std::function<void()> failure) override {
        // Answers before returning, so callers see their callback run inside the request. Exactly
        // one of the two runs, except that a missing asset with an empty failure callback passes
        // silently. The success callback must not be empty.
        if (auto asset = GetAsset(name, type)) {
            success(asset);
        } else if (failure) {
            failure();
        }
    }
};

// An engine and a root context holding what a table context takes from the root: the player,
// the table to join, the window stack, the sound system (on a silent player that records what it
// plays), the table-input signals, the assets, the physics library and the modes.
class TableRoot {
public:
    static constexpr int kLocalPlayerId = 77;

    // Order matters here: the values are bound first, then the settings are injected, and the
    // sound system is injected and initialised last, once its clips and sound pool are bound.
    TableRoot() {
        root = std::make_unique<inject::Context>();
        root->Start();
        auto& injector = root->GetInjector();
        using inject::Scope;
        // Bound by reference, so the injector does not own the engine, which has to outlive the
        // context.
        injector.BindValue<engine::Engine>(engine, Scope::CrossContext);
        injector.BindValue<engine::TweenManager>(engine.Tweens(), Scope::CrossContext);
        injector.BindSingleton<shell::WindowManagerModel>(Scope::CrossContext);
        player->PlayerGamestate().PlayerSocialModel()->ID = kLocalPlayerId;
        injector.BindValue<core::PlayerGamestateModel>(player, Scope::CrossContext);
        injector.BindValue<core::TableConnectionModel>(connection, Scope::CrossContext);
        injector.BindSingleton<core::DisableTableInputSignal>(Scope::CrossContext);
        injector.BindSingleton<core::EnableTableInputSignal>(Scope::CrossContext);
        injector.BindValue<core::IAssetsRepository>(assets, Scope::CrossContext);
        injector.BindValue<IPhysicsLibrary>(physics, Scope::CrossContext);
        // Single player is the only mode registered. A test that opens a table in another mode
        // first adds its configurators through modes, which is the same object the injector hands
        // out.
        modes->Register(TypeOfGame::SINGLEPLAYER, [](const core::TableConnectionModel&,
                                                     TableModeConfigurators::Configurators& list) {
            list.push_back(std::make_shared<SinglePlayerConfigurator>());
        });
        injector.BindValue<TableModeConfigurators>(modes, Scope::CrossContext);

        injector.BindValue<shell::SettingsModel>(settings, Scope::CrossContext);
        injector.BindValue<core::BilliardsAssetManager>(clips, Scope::CrossContext);
        injector.BindValue<engine::SoundPool>(soundPool, Scope::CrossContext);
        injector.Inject(*settings);
        // Registers each known sound under one name in both dictionaries. The ids in the second
        // one are what PlayedSounds() uses to turn a record back into a name. The clip assets have
        // an empty second argument, and no audio file is supplied here.
        for (const char* name : shell::SoundTemplates::kSoundNames) {
            const engine::SoundId id = soundPool->Load(std::string("Sounds/") + name + ".mp3");
            soundPool->SetLength(id, 1.0f);
            clips->audioClipsDictionary[name] = std::make_shared<core::AudioClipAsset>(name, "");
            clips->androidAudioClipsDictionary[name] = id;
        }
        // The component belongs to its scene object; sounds is just a pointer to it and dangles
        // once the scene is destroyed.
        sounds =
            &engine.GetScene().CreateObject("GlobalServices").AddComponent<shell::SoundSystem>();
        sounds->InjectWith(injector);
        sounds->Init();
        injector.BindValue<shell::SoundSystem>(*sounds, Scope::CrossContext);
    }

    // What the sound system played so far, by sound name; volume and pan read back from the two
    // channels it plays on.
    struct Played {
        std::string name;
        float volume;
        float pan;
    };
    // Undoes the split into left and right. With left 0.25 and right 0.75 the sum is 1.0, so
    // volume is 0.5 and pan is 0.5, towards the right. Equal channels give pan 0, and right alone
    // gives 1.
    std::vector<Played> PlayedSounds() const {
        std::vector<Played> out;
        for (const auto& record : soundPool->Played()) {
            // Searches the dictionary by value, as it is keyed by name. A record whose id is not
            // in it is left out of the result.
            for (const auto& [name, id] : clips->androidAudioClipsDictionary) {
                if (id == record.sound) {
                    // A silent record has a sum of 0 and gets pan 0 instead of a division by zero.
                    const float sum = record.left + record.right;
                    out.push_back(
                        {name, sum / 2.0f, sum > 0.0f ? (record.right - record.left) / sum : 0.0f});
                }
            }
        }
        return out;
    }

    // Table scenes end before the root does.
    ~TableRoot() { engine.GetScene().DestroyAll(); }

    inject::Injector& Injector() { return root->GetInjector(); }

    // A table scene of the game and mode, its context created as the lobby creates it.
    TableContextView& OpenTable(core::RealGameTypes game,
                                TypeOfGame mode = TypeOfGame::SINGLEPLAYER) {
        // Set before the context is created, so that its setup already sees the game. The
        // connection is shared by the whole root: opening a second table changes the game that the
        // first one reads from it.
        connection->GameType = game;
        auto& view = engine.GetScene().CreateObject("Table").AddComponent<TableContextView>(mode);
        // The view needs its injected members before CreateContext() runs, as the context is built
        // from the view.
        Injector().Inject(view);
        view.CreateContext();
        return view;
    }

    // The table context's injector of a view.
    static inject::Injector& TableInjector(TableContextView& view) {
        // Valid only after CreateContext(), which OpenTable() has already called for the views it
        // returns.
        return view.GetContext()->GetInjector();
    }

    // Members are destroyed in reverse order, so the engine, declared first, outlives the context
    // and the models bound to it.
    engine::Engine engine;
    std::shared_ptr<core::PlayerGamestateModel> player =
        std::make_shared<core::PlayerGamestateModel>();
    std::shared_ptr<core::TableConnectionModel> connection =
        std::make_shared<core::TableConnectionModel>();
    std::shared_ptr<MemoryAssets> assets = std::make_shared<MemoryAssets>();
    std::shared_ptr<FakePhysicsLibrary> physics = std::make_shared<FakePhysicsLibrary>();
    std::shared_ptr<TableModeConfigurators> modes = std::make_shared<TableModeConfigurators>();
    std::shared_ptr<shell::SettingsModel> settings = std::make_shared<shell::SettingsModel>();
    std::shared_ptr<core::BilliardsAssetManager> clips =
        std::make_shared<core::BilliardsAssetManager>();
    std::shared_ptr<engine::SilentSoundPool> soundPool =
        std::make_shared<engine::SilentSoundPool>();
    shell::SoundSystem* sounds = nullptr;
    // Declared last and so destroyed first, while the objects bound in it still exist.
    std::unique_ptr<inject::Context> root;
};

}  // namespace baize::table::support

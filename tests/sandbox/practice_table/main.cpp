// The practice table on its own: the client composed as `baize` composes it, without the login
// road, taken to the practice of one game and run headless or in a window. Prints one line with
// the table's state at exit.
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ClientStart.h"
#include "core/models/TableConnectionModel.h"
#include "core/signals/AppFlowSignals.h"
#include "core/state/AppStateModel.h"
#include "core/state/AppTransitions.h"
#include "core/types/GameTypesHelper.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/HeadlessRun.h"
#include "engine/app/InputScript.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "inject/Context.h"
#include "inject/Injector.h"
#include "table/balls/BallsCollection.h"
#include "table/context/TableContextView.h"
#include "table/models/CueModel.h"
#include "table/models/InputEnabledModel.h"
#include "table/models/StateInTable.h"
#include "table/practice/SingleplayerTableScene.h"
#include "table/scene/TableSceneOpener.h"
#include "table/signals/TableSignals.h"

namespace {

using namespace baize;

// The step handed to each frame while waiting for the table; the run after that takes its timing
// from HeadlessRunOptions.
constexpr double kFrame = 1.0 / 60.0;
// Seconds of wall-clock time, not of engine time.
constexpr double kOpenTimeout = 30.0;

// One shot from the command line. `at` counts seconds from the opening of the table, not from the
// start of the program; `alpha` and `force` go to the CueModel unchanged.
struct Shot {
    double at;
    double alpha;
    double force;
};

struct Options {
    std::string game = "pool8";
    std::vector<Shot> shots;
    std::vector<std::string> rest;  // for the client's own parser
};

double Number(const std::string& text, const char* what) {
    size_t used = 0;
    double value = 0.0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // std::stod stops at the first character it cannot use, so the count of used characters
    // exposes trailing text: "1.5" uses 3 of 3, while "1.5x" uses 3 of 4 and is rejected.
    if (used != text.size()) {
        throw std::invalid_argument(std::string("not a number for ") + what + ": " + text);
    }
    return value;
}

// Picks out --game and --shot and leaves the other arguments, in their order, for
// engine::CommandLine, so an option unknown here is not an error at this point. A repeated --game
// replaces the earlier one, while each --shot adds a shot.
Options Parse(const std::vector<std::string>& arguments) {
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--game") {
            if (i + 1 >= arguments.size()) {
                throw std::invalid_argument("--game needs a game id");
            }
            options.game = arguments[++i];
            // Checked here so that a mistyped id ends the program before the client is built.
            if (core::GameTypesHelper::GetTypeEnum(options.game) == core::GameTypes::Undefined) {
                throw std::invalid_argument("unknown game id: " + options.game);
            }
        } else if (a == "--shot") {
            // Three values must follow the option. With "--shot 1 2" alone, i is 0 and the size is
            // 3, so 0 + 3 >= 3 and it is refused before anything past the end is read.
            if (i + 3 >= arguments.size()) {
                throw std::invalid_argument("--shot needs SECONDS ALPHA FORCE");
            }
            Shot shot{Number(arguments[i + 1], "--shot SECONDS"),
                      Number(arguments[i + 2], "--shot ALPHA"),
                      Number(arguments[i + 3], "--shot FORCE")};
            // Leaves i on the last value; the loop's own increment then moves to the next option.
            i += 3;
            options.shots.push_back(shot);
        } else {
            options.rest.push_back(a);
        }
    }
    return options;
}

// There is no default label, so a compiler that checks switches over enums can point out an
// enumerator without a case. A value outside the four gives "?".
const char* StateName(table::TableStates state) {
    switch (state) {
    case table::TableStates::Move:
        return "Move";
    case table::TableStates::CueAnimation:
        return "CueAnimation";
    case table::TableStates::Simulation:
        return "Simulation";
    case table::TableStates::Drag:
        return "Drag";
    }
    return "?";
}

// Opens the practice table once the client reached the login, then plays the shots at their
// run times. Everything it reads is gone with the table, so the summary is kept up to date.
class PracticeDriver {
public:
    PracticeDriver(engine::Engine& engine, Options options)
        : engine_(engine), options_(std::move(options)) {}

    bool Opened() const { return view_.Get() != nullptr; }

    // One frame of waiting for the login state; opens the table when it comes.
    void TryOpen() {
        // Called once per frame until the table is open, so each early return below means "try
        // again next frame".
        inject::Context* root = inject::Context::FirstContext();
        if (!root) {
            return;
        }
        auto& injector = root->GetInjector();
        // The signal may not be bound yet, hence TryGet, repeated until a listener is connected.
        // The connected check keeps it to one listener, and `loaded_` remembers the signal after
        // it has fired.
        if (!loadedListener_.Connected()) {
            if (auto loaded = injector.TryGet<core::LoadingFinishedSignal>()) {
                loadedListener_ = loaded->AddListener([this] { loaded_ = true; });
            }
        }
        auto appState = injector.TryGet<core::AppStateModel>();
        // The table needs the global services the loader creates.
        if (!loaded_ || !appState || appState->FSM().CurrentState() != core::AppStates::LOGIN) {
            return;
        }
        using T = core::AppTransitions;
        const core::GameTypes game = core::GameTypesHelper::GetTypeEnum(options_.game);
        // Takes the state machine from LOGIN through the lobby and the game selection to training.
        // The current game is set before SELECT_GAME, so that transition already finds the chosen
        // game.
        appState->FSM().ChangeState(T::GO_TO_LOBBY);
        appState->SetCurrentGame(game);
        appState->FSM().ChangeState(T::SELECT_GAME);
        appState->FSM().ChangeState(T::BEGIN_TRAINING);
        // A missing template or a table that fails to open would not mend itself on a later frame,
        // so both throw; the exception leaves Run and makes main return 2.
        const auto* scene = engine_.Templates().Find(table::SingleplayerTableScene::kTemplate);
        if (!scene) {
            throw std::runtime_error("the practice template is not registered");
        }
        // Set before Open, so the game type is already in place while the table is being built.
        injector.Get<core::TableConnectionModel>()->GameType =
            core::GameTypesHelper::ConvertToRealGameType(game);
        table::TableContextView* view = table::TableSceneOpener::Open(*scene, injector);
        if (!view) {
            throw std::runtime_error("the practice table did not open");
        }
        // From here Opened() is true, which ends the waiting loop in Run and lets Step begin its
        // clock.
        view_ = engine::Ref<table::TableContextView>(*view);
        // The table has a context of its own, and its cue, balls and signals come from that
        // injector, not from the root's. The balls are bound under a name.
        auto& table = view->GetContext()->GetInjector();
        cue_ = table.Get<table::CueModel>();
        state_ = table.Get<table::StateInTable>();
        input_ = table.Get<table::InputEnabledModel>();
        balls_ = table.Get<table::BallsCollection>(table::BallsCollection::kName);
        shoot_ = table.Get<table::MakeShootSignal>();
        // Counts the table's own signal and not the dispatches made in Step, so the summary
        // reports shots the table announced.
        shotListener_ = table.Get<table::AfterShootSignal>()->AddListener([this] { ++shots_; });
    }

    // After each frame of the run.
    void Step(double seconds) {
        // Before the table opens this keeps the run time at zero; once the table is gone it leaves
        // the last summary untouched.
        if (!view_.Get()) {
            return;
        }
        runTime_ += seconds;
        // Plays what has fallen due, in command-line order, several in one frame if need be. Only
        // the next shot is looked at, so one listed after a later shot waits for it: with times 5
        // and 2, both are played at 5 s.
        while (next_ < options_.shots.size() && options_.shots[next_].at <= runTime_) {
            const Shot& shot = options_.shots[next_++];
            // Alpha and force must be on the cue before the dispatch, since the signal carries
            // neither.
            cue_->SetAlpha(shot.alpha);
            cue_->Force.SetValue(shot.force);
            shoot_->Dispatch();
        }
        summary_ = "practice table " + options_.game + ": balls " +
                   std::to_string(balls_->Balls().size()) + ", shots " + std::to_string(shots_) +
                   ", state " + StateName(state_->TableState) + ", input " +
                   (input_->IsEnabled() ? "on" : "off") + ", alpha " + Format(cue_->Alpha());
    }

    // Empty until the first Step after the table opened.
    const std::string& Summary() const { return summary_; }

private:
    static std::string Format(double value) {
        char text[32];
        // Six significant digits without trailing zeros: 1.5707963 prints as 1.5708.
        std::snprintf(text, sizeof text, "%.6g", value);
        return text;
    }

    engine::Engine& engine_;
    Options options_;
    engine::Ref<table::TableContextView> view_;
    std::shared_ptr<table::CueModel> cue_;
    std::shared_ptr<table::StateInTable> state_;
    std::shared_ptr<table::InputEnabledModel> input_;
    std::shared_ptr<table::BallsCollection> balls_;
    std::shared_ptr<table::MakeShootSignal> shoot_;
    engine::Connection shotListener_;
    engine::Connection loadedListener_;
    bool loaded_ = false;
    size_t next_ = 0;
    int shots_ = 0;
    double runTime_ = 0.0;
    std::string summary_;
};

// Feeds each frame's real time to the driver.
class DriverStep : public engine::Cloneable<DriverStep> {
public:
    // Not owned: it points to a local of Run, and a null pointer makes Update do nothing.
    PracticeDriver* driver = nullptr;

protected:
    void Update() override {
        if (driver) {
            // Unscaled time keeps the shots on schedule when the engine's time scale changes.
            driver->Step(GetEngine().GetTime().UnscaledDeltaTime());
        }
    }
};

// Returns 0 after a completed run and 1 when the table does not open or the run reports an error;
// exceptions pass on to main.
int Run(const Options& options, const engine::CommandLine& line) {
    // Without a display the run falls back to headless instead of failing.
    const bool window = !line.headless && engine::HasDisplay();
    engine::InputScript script;
    if (!line.script.empty()) {
        script = engine::InputScript::Load(line.script);
    }
    engine::ApplicationOptions appOptions;
    if (window) {
        appOptions.display = engine::ApplicationOptions::Display::Window;
        appOptions.realSound = true;
    } else {
        // A screenshot needs a rendered picture, so only a headless run without one can do with no
        // display at all.
        appOptions.display = line.screenshot.empty()
                                 ? engine::ApplicationOptions::Display::None
                                 : engine::ApplicationOptions::Display::Offscreen;
    }
    app::ClientStart start(std::nullopt, app::ClientStart::Road::WithoutLogin);
    engine::Application app(appOptions);
    start(app);
    // Declared after the application because it keeps a reference to its engine, so it is also
    // destroyed first.
    PracticeDriver driver(app.GetEngine(), options);
    app.GetEngine().GetScene().CreateObject("PracticeTableRun").AddComponent<DriverStep>().driver =
        &driver;

    // Up to the opened table, on frames of real time at most 30 s long in all.
    const auto began = std::chrono::steady_clock::now();
    while (!driver.Opened()) {
        const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - began;
        if (waited.count() > kOpenTimeout || app.GetEngine().QuitRequested()) {
            std::fprintf(stderr, "practice_table: no table after %.0f s\n", kOpenTimeout);
            return 1;
        }
        // The frame comes before the attempt, so TryOpen sees the state that frame left behind.
        app.RunFrame(kFrame);
        driver.TryOpen();
    }

    // The run proper, from the opened table; the shots fall due on its clock.
    engine::HeadlessRunOptions run;
    run.frames = line.frames;
    run.seconds = line.seconds;
    run.screenshot = line.screenshot;
    // A window implies real time, even when the command line does not ask for it.
    run.realtime = line.realtime || window;
    const engine::HeadlessRunResult result = engine::HeadlessRun::Run(app, std::move(script), run);
    if (!result.Ok()) {
        std::fprintf(stderr, "practice_table: %s\n", result.error.c_str());
        return 1;
    }
    std::printf("%s\n", driver.Summary().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // This parse comes first, so a bad --shot or --game is reported even when --help is also
        // given.
        const Options options = Parse(std::vector<std::string>(argv + 1, argv + argc));
        const engine::CommandLine line = engine::CommandLine::Parse(options.rest);
        if (line.help || line.version) {
            std::printf(
                "Usage: practice_table [baize's run options] [--game ID] "
                "[--shot SECONDS ALPHA FORCE]...\n");
            return 0;
        }
        return Run(options, line);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "practice_table: %s\n", e.what());
        return 2;
    }
}
